#pragma once
// The districts tab of the management screen: one row per district of the
// city (land, then water), districts with a dispatcher first, each with its
// units per service and its dispatcher's portrait. A row's tap selects its
// district on the map view; its portrait (or a dispatcher row dropped on it)
// selects the district and opens the member shop on the dispatchers; its
// statistics button opens that district's incident statistics. While the
// tab or the incident statistics are open (dispatchers unlocked), every
// district shows its dispatcher's face on the map; the tab also shows the
// water districts' borders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/management/controller/ManagementTypes.h"
#include "ui/toolkit/input/DeleteLabel.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/pictures/PersonImage.h"

class CityArea;
class Dispatcher;
class District;
class ProgressData;

class DistrictLabel : public ClickableListElement<District*>, public IDelete {
public:
    static constexpr const char* kTemplate = "DistrictLabel";
    DistrictLabel();
    std::shared_ptr<engine::Text> districtName, policeNumber, fireNumber, medicalNumber;
    std::shared_ptr<engine::Button> statisticsButton;
    // The dispatcher's frame: its button, the portrait in it (hidden without
    // a dispatcher) and the handle that dismisses the dispatcher.
    std::shared_ptr<engine::Button> photoProxyButton, removeDispatcherButton;
    std::shared_ptr<engine::Image> personImage;
    // The dispatcher's face from its parts over the photo.
    HeldPersonImage face;
    std::shared_ptr<engine::Text> personInitials;
    TagTooltip tooltipTrigger;
    std::shared_ptr<Dispatcher> dispatcher;
    // Hides the dispatcher frame while dispatchers are locked.
    std::unique_ptr<ObjectSetActivetveChange> dispatcherFrameBlock;
    enum HighlightFlag { SELECTED = 1, MOUSEOVER = 2 };
    int currentAnimationState = 0;
    // Sliding the row onto its trash strip dismisses the dispatcher; only a
    // district with one slides, and vertical drags scroll the list.
    std::unique_ptr<MoveLeftRight> moveLeftRight;
    // The name and counts swiped onto the trash strip let the dispatcher go.
    std::unique_ptr<DeleteLabel> deleteLabel;

    void UpdateElementData(District* const& district) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    // Selects the district, then opens the member shop on the dispatchers;
    // false when the district could not be selected (the panels slide).
    bool DispatcherImageClicked();
    // Ignored while the side panels slide.
    void ShowDistrictStatistics();
    // The district's dispatcher leaves it.
    void RemoveDispatcher();
    // A row without a dispatcher has nothing to let go.
    void Delete() override;
    void LockByProgress(const ProgressData& progress);
    void UpdateDispatcherAfterAssignment(District* district, const std::shared_ptr<Dispatcher>& assigned, bool isAssigned);
    // The portrait takes no press while no dispatcher is on sale or hired.
    void UpdateNoDispatcherTooltip();
    void SetHighlight(int flag, bool on);
    void Tick(float deltaTime) override;

private:
    std::vector<engine::Subscription> bound_;
    engine::Subscription progress_;
};

class DistrictsPanel : public SceneSingleton<DistrictsPanel>, public ListView<District*, DistrictLabel> {
public:
    DistrictsPanel() { TemplateName = DistrictLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(District* const& district) const override { return district == nullptr; }

    // The city's districts, in the tab's order.
    void MapLoaded(const CityArea* area);
    static std::vector<District*> Ordered(std::vector<District*> districts);
    DistrictLabel* GetLabel(District* district) const { return RowOf(district); }
    // Districts with a dispatcher first: the order follows every hire and dismissal.
    void Resort();
    // The member shop's way to dismiss: the selected district's dispatcher
    // leaves it as by the row's own handle.
    void DeleteDispatcherFromCurentSelectDistrict();
    // Every row's slide takes the row's current layout as its rest.
    void SetStartPositionLocal();
    // The row under a ground point of the map (x, z), or none.
    DistrictLabel* GetLabelAt(engine::Vector2 planePoint) const;

    // From the shell's creation to its destruction the opened info panel
    // decides whether the faces are on the map.
    void Init();
    void DestroyPanel();
    void ToggleDispatcherFace(InfoType infoType);
    void HideDispatcherFaces();
    // The water districts' borders show while the tab is open, otherwise as
    // the player's display option has them.
    void ShowWaterBorders(InfoType infoType);

    static DistrictsPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    // Hires and dismissals reorder the rows; the shop's and the reserve's
    // changes decide whether a portrait can find a dispatcher.
    std::vector<engine::Subscription> refresh_;
    engine::Subscription infoToggled_, dutyStarted_;
    bool waterBordersShown_ = false;
};
