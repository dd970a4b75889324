#pragma once
// The game's one IDutyScreens object. The toolkit answers what it owns (the
// list views' flush at duty start); the screen libraries extend this class
// with their own answers and install their subclass in its place.
#include "model/duty/DutyServices.h"

class ToolkitDutyScreens : public IDutyScreens {
public:
    // Every list view's pending work now, then none left.
    void FlushListViews() override;
};
