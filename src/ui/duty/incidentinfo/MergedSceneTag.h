#pragma once
// A district's tag on the map while its scenes are shown merged: a click
// opens the incident panel's district view; its "add dispatcher" part opens
// the same view on the dispatcher list once dispatchers are unlocked. The
// tags are put on each district's object the first time the scenes merge and
// are shown only while they are merged.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "model/input/IClickable.h"

class CityArea;
class District;
class IncidentInfo;

// What both parts share: the district they open and no hover or right click.
class MergedSceneTagPart : public engine::Component, public IClickable {
public:
    engine::Handle<District> district;

    void RightMouseButtonClick() override {}
    void MouseOver() override {}
    void MouseOut() override {}
    float GetOrder() const override { return 0; }

protected:
    // The district view, on its figures or on its dispatcher list.
    void Open(bool dispatcherList);
};

class MergedSceneTag : public MergedSceneTagPart {
public:
    void LeftMouseButtonClick() override { Open(false); }
};

class MergedSceneTagAddDispatcher : public MergedSceneTagPart {
public:
    void LeftMouseButtonClick() override;
};

namespace MergedSceneTags {

// The panel the tags open; the duty screen's by default (tests set theirs).
IncidentInfo* Panel();
extern IncidentInfo* panelOverride;
// Shows (making them when missing) or hides every district's tag.
void Toggle(CityArea& area, bool merged);
// Follows the city's merge switch for as long as the subscription lives.
engine::Subscription Follow();

}  // namespace MergedSceneTags
