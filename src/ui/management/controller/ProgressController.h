#pragma once
// Applies the career-progress locks and the view-only lock to every squad
// label on the screen. Each lock is its own blocking reason, so clearing one
// never undoes the other.
#include <vector>

#include "foundation/updates/SceneSingleton.h"

class INewSquadLabel;
class ProgressData;

class ProgressController : public SceneSingleton<ProgressController> {
public:
    std::vector<INewSquadLabel*> listLabel;
    bool viewOnlny = false;

    void AddNewLabel(INewSquadLabel* label);
    void RemoveFromList(INewSquadLabel* label);
    void LockSquadFeaturesByProgress(INewSquadLabel& label);
    void SetBlockByOnlyViewMode(bool viewOnly);

private:
    void LockByViewOnly(INewSquadLabel& label) const;
};
