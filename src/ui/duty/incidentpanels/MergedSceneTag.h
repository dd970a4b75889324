#pragma once
// A district's tag on the map while its scenes are shown merged: a click
// opens the incident panel's district view; its "add dispatcher" part opens
// the same view on the dispatcher list once dispatchers are unlocked. The
// tags are put on each district's object the first time the scenes merge and
// are shown only while they are merged. The tag's figures (scene count, unit
// counters, the dispatcher's face and speech bubble) are drawn where the
// camera sees the tag, sorted with the map's sprites one above its plate.
#include <memory>
#include <string>

#include "calls/maptexts/MapScreenText.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "model/input/IClickable.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

namespace engine {
class Sprite;
}  // namespace engine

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
    static constexpr float kBubbleSeconds = 5;

    // The figures as the district last gave them.
    int sceneCount = 0;
    int unitsPolice = 0, unitsMedic = 0, unitsFire = 0;
    // The district's dispatcher's face; the holder shows while it has one.
    bool dispatcherIcon = false;
    std::shared_ptr<engine::Sprite> dispatcherFace;
    // The face from its parts over the holder's photo.
    std::shared_ptr<PersonDetails> dispatcherDetails;
    HeldPersonImage dispatcherPortrait;
    // The speech bubble, and its text.
    bool dispatcherSayShown = false;
    std::string dispatcherSay;
    // The plates' sorting shift from the tag's position (SortingShift).
    int sortingShift = 0;
    engine::Handle<engine::GameObject> glow;

    MapScreenText sceneCounter{"MergedSceneCount", 16};
    MapScreenText policeCounter{"MergedScenePolice"}, medicCounter{"MergedSceneMedic"}, fireCounter{"MergedSceneFire"};
    MapScreenText face{"MergedSceneDispatcher"};
    MapScreenText bubble{"MergedSceneDispatcherSay"};

    // A tag further along x or z sorts over its neighbour.
    static int SortingShift(engine::Vector3 position);

    // Binds the tag to the district's scene count, units, dispatcher and messages.
    void SetDistrict(District& bound);
    void UpdateSceneCount(int count);
    void UpdateUnitsInDistrict();
    void SetDispatcher();
    // Shows "text.radio." + name + "_short" in the bubble for 5 s (a newer
    // message replaces it and restarts the time).
    void ShowMessage(const std::string& messageName);

    void LeftMouseButtonClick() override { Open(false); }
    void MouseOver() override;
    void MouseOut() override;
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // How far up (pixels) the shown tags' figures stand this frame: where
    // two districts' figures would cover each other on the screen, the tag
    // sorted higher stands on top of the other, as unit tags stack.
    static void StackShownTags();
    float Lift() const { return lift_; }
    void OnDestroy() override;

private:
    void HideFigures();
    float lift_ = 0;
    double bubbleUntil_ = 0;
    engine::Subscription unitsChanged_;
};

// Until dispatchers are unlocked the part only tells so on hover.
class MergedSceneTagAddDispatcher : public MergedSceneTagPart {
public:
    TooltipTrigger tooltipTrigger;

    // Binds the district and the "not available yet" tooltip, which goes off
    // for good once the progress unlocks dispatchers.
    void SetDistrict(District& bound);
    void LeftMouseButtonClick() override;
    void MouseOver() override;
    void MouseOut() override;
    void OnDisable() override;

private:
    engine::Subscription unlocked_;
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
