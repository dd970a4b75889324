#pragma once
// The incident panel's district view: a district's name, its scene figures
// (all, reached by a squad, still waiting), its police, fire and medical
// units and its dispatcher's name. It follows the last district shown, so
// its figures redraw while it changes, until another district is shown or a
// district is destroyed.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class District;

class DistrictInfo {
public:
    DistrictInfo();

    std::shared_ptr<engine::Text> districtName, incidentNumber, interventionNumber, emergencyNumber,
        policeSquadNumber, fireSquadNumber, medicalSquadNumber, dispatcherName;
    // The dispatcher section, shown once dispatchers are unlocked.
    std::shared_ptr<engine::Widget> dispatcher;

    void SetDistrict(District& district);
    District* Shown() const { return district_.Get(); }
    bool Follows(const District& district) const { return followed_.Get() == &district && changed_.Connected(); }

private:
    void LockByProgress();

    engine::Handle<District> district_, followed_;
    engine::Subscription changed_, destroyed_, unlocked_;
};
