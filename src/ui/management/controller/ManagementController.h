#pragma once
// The one controller of the management screen: shows and hides it, starts the
// next duty (vetoable, empty squad dropped, squads validated), runs view-only
// mode during a duty, the district-adding prompt, the panel navigation (info
// buttons, swipes, hide/reveal of the side panels, the portrait slide), the
// selection and filters, and the purchases and roster changes. It owns no
// game data: it changes the game through LevelDataHelper and GameManager and
// tells the screen what to show through its static events, whose handlers
// run in subscription order and are all dropped when the controller goes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/LevelDataExtensions.h"
#include "ui/management/controller/ManagementTypes.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/input/SwipeManager.h"

class District;
class Dispatcher;
class GearType;
class IVerifyEventHandlers;
class LevelData;
class PersonResource;
class PredefinedSquad;
struct PredefinedSquadTeamMember;
class ProgressData;
class Squad;
class TeamMember;
class VehicleInstance;
class ListOfButtons;
class CityArea;
class DistrictSelector;

class ManagementController : public SceneSingleton<ManagementController> {
public:
    using ObjectType = ManagementObject::ObjectType;

    // --- static events (see the header comment)
    static inline ChangeEvent<ShopType> ShopToggled;
    static inline ChangeEvent<InfoType> InfoToggled;
    static inline ChangeEvent<SelectionType, bool, const std::shared_ptr<Squad>&, const std::shared_ptr<TeamMember>&,
                              bool>
        ElementSelected;
    static inline ChangeEvent<bool> UIToggled;
    static inline ChangeEvent<bool> viewOnlyChange;
    // Raised by StartDuty; a handler that clears canStart stops the start.
    ChangeEvent<StartDutyEventArgs&> DutyStarting;
    StartDutyEventArgs startDutyArgs;

    // The swipe detector that lives across scenes (none: no swipes).
    // The toolkit's detector, under the name the screens use.
    static inline SwipeManager*& swipeDetector = SwipeManager::detector;

    // --- the screen's widgets, made by the shell's builder
    std::shared_ptr<engine::Button> startDeploymentButton, goToDuty, addDistrictButton, openGearEditorButton,
        hamburgerBtn, left, right, togglePanelsStateBtn;
    std::shared_ptr<engine::Text> startDeploymentButtonText, togglePanelsArrow;
    std::shared_ptr<engine::Button> squadsPanelButton, objectivesPanelButton, mailPanelButton, weatherPanelButton,
        districtsPanelButton, statisticsPanelButton, facilitiesPanelButton;
    // The band under the left panel's title, shown while its background is
    // not: the facilities' title would stand on the bare map.
    std::shared_ptr<engine::Widget> titleBandLeftPanel;
    std::shared_ptr<engine::Widget> startButtonBlocker, backGroundLeftPanel, leftPanel, rightPanel,
        leftPanelSlider, rightPanelSlider, filterShop;
    std::shared_ptr<engine::Widget> addDistrictArea, bottomStartArea, bottomReturnToDutyArea;
    std::shared_ptr<ListOfButtons> addSquadListOfButtons;
    std::shared_ptr<TooltipTrigger> startButtonBlockerTooltip;
    // The district choosers of the squads panel and of the incident statistics.
    std::weak_ptr<DistrictSelector> districtSelector, districtSelectorStatistic;
    std::unique_ptr<ObjectSetActivetveChange> addDistrict, botomStart, botomReturnToDuty;
    std::unique_ptr<ButtonInteractableChange> addDistrictButtonInteractableChange, newSquadButtonInteractable,
        predefinedSquadsButtonInteractable;
    // The shine made on a pressed info-panel button (behind its children).
    std::function<std::shared_ptr<engine::Widget>()> shineTemplate;
    struct BlurEffect {
        bool enabled = false;
    } ExpertModeBlur;

    // --- state
    bool viewOnly = false;
    std::shared_ptr<TeamMember> lastSelectedMemberToAddGear;
    InfoType lastInfoType = InfoType::SQUADS;
    bool canSwipeBetweenPanel = true;
    bool showManagementUI = true;
    bool firstTime = true;
    float timeSelectDistrictWasClickFalse = 0;
    bool arePanelsHidden = false;
    engine::RoutineHandle togglePanelsRoutine;
    bool curentleftPanel = true, curentleftPanelLast = true;
    engine::RoutineHandle leftRightMoveCorutine;
    float timeToShowShop = 0.3f;
    float togglePanelsArrowAngle = 0;

    ~ManagementController() override;

    void Start() override;
    void OnDestroy() override;

    // --- screen, duty start, view-only, add-district prompt
    void ShowManagementUI();
    void HideManagementUI();
    void StartDuty();
    // The start as scripts and the duty switch press it: a first press that
    // only cleared the view is followed by the press that starts the duty.
    void StartDutyFromScript();
    void DeleteEmtySquads();
    void ChangeViewOnlny(bool viewOnly);
    void GoToDutyOnClick();
    void RefreshBlockingObject();
    void OnCareerPointsUpdated(bool isCampaign, int32_t careerPoints);
    static bool MustAddDistictValue(const std::shared_ptr<LevelData>& levelData);
    void ShowAddDistrictPanel(int32_t dutyNumber);
    void AddDistrickOnClick();
    void LockByProgress(ProgressData* progressData);
    static void VerifyHandlers(IVerifyEventHandlers& verifier);
    bool ViewOnlny() const { return viewOnly; }
    bool ReturnToDutyShown() const;

    // --- panel navigation
    void InfoPanelButtonAction(engine::Button* button, InfoType infoType);
    void ToggleInfoPanel(engine::Button* button, InfoType infoType, bool setOnlyRawType);
    void ShowObjectives();
    void ShowGeneralStats();
    void ShowFacilityPanel();
    void MakeShineEffect(engine::Button& button);
    void TogglePreviousInfoPanel();
    void ToggleNextInfoPanel();
    void EnableSwipeBetweenPanels() { canSwipeBetweenPanel = true; }
    void DisableSwipeBetweenPanels(ShopType) { canSwipeBetweenPanel = false; }
    bool CanSwipeBetweenPanel() const;
    void SetLastInfoType(InfoType infoType) { lastInfoType = infoType; }
    void FacilityInfoType(InfoType infoType);
    void ToggleManagementPanelsState();
    void LeftOnClick() { LeftOnClick(false); }
    void LeftOnClick(bool showImmediately);
    void RightOnClick() { RightOnClick(false); }
    void RightOnClick(bool showImmediately);
    void GoBackToInfoPanel();
    void UpdateLeftRightPanel(bool showImmediately);
    // Places the side panels for the screen's new shape, a frame after the
    // turn once the layout has taken it.
    void FollowOrientation();
    engine::Button* GetInfoTypeButton(InfoType infoType) const;
    bool ArePanelsHidden() const { return arePanelsHidden; }
    bool CurrentLeftPanel() const { return curentleftPanel; }
    bool leftRightMove() const { return static_cast<bool>(leftRightMoveCorutine); }

    // --- selection and filters
    void SelectSquad(const std::shared_ptr<Squad>& squad, ShopType elementType, bool wasClicked);
    void SelectSquadLabel(const std::shared_ptr<Squad>& squad, bool multiSelect, bool wasClicked);
    void DeselectSelected(std::shared_ptr<Squad> squad);
    void DeselectAllSquadLabel();
    void SelectTeamMember(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& member, bool gear);
    void SelectGear(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& member);
    void SelectLastGear();
    void SelectAddingMembers(const std::shared_ptr<Squad>& squad);
    void SelectVehicle(const std::shared_ptr<Squad>& squad);
    void SelectDispatcher();
    void HideShops();
    void FilterShops(ObjectType filterMode);
    void FilterSquads(ObjectType filterMode);
    void SelectDistrict(District* district, bool wasClicked);
    void SelectDistrictByIndex(int districtIndex);
    void UnselectDistrict(InfoType) { SelectDistrict(nullptr, false); }
    void SelectDistrictStatistic(District* district);
    void ShowIncidentStats(std::optional<int64_t> districtId, bool withoutSelectingDistrict);
    void FinishLoadingCityData(const std::shared_ptr<CityArea>& cityArea);
    void SetDistrictSelectorSquad(std::optional<int64_t> districtId);

    // --- purchases and roster changes
    // Every purchase is refused while management is only looked at (logged
    // with the reason); true when refused.
    bool RefusedInViewOnly(const std::string& what) const;
    void Buy(const std::shared_ptr<VehicleInstance>& vehicle);
    void Assign(const std::shared_ptr<VehicleInstance>& vehicle, bool buy);
    void Buy(const std::shared_ptr<PersonResource>& person);
    void Assign(const std::shared_ptr<PersonResource>& person, bool buy);
    void Buy(const std::shared_ptr<GearType>& gear);
    void Assign(const std::shared_ptr<GearType>& gear, bool buy);
    bool CanBuy(const std::shared_ptr<PredefinedSquad>& predefinedSquad) const;
    bool Buy(const std::shared_ptr<PredefinedSquad>& predefinedSquad,
             const std::vector<PredefinedSquadTeamMember>* teamMembers);
    void Sell(const std::shared_ptr<VehicleInstance>& vehicle);
    void Sell(const std::shared_ptr<GearType>& gearType);
    void Unassign(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& member);
    void ReplaceMember(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& memberToReplace);
    void CreateNewSquad();
    void OpenPredefinedSquadsPanel();
    void Remove(const std::shared_ptr<Squad>& squad);
    void OpenGearEditor();
    void OpenGearEditor(const std::shared_ptr<GearType>& gearType);
    void OpenGearEditor(const std::shared_ptr<GearType>& gearType, bool duplicate);

protected:
    void InitializeSingleton() override;

private:
    void AssignButtonActions();
    void TryToToggleExpertBlur();
    engine::Routine WaitAndValidate();
    engine::Routine ToggleManagementPanels();
    engine::Routine LefRightMove(bool showImmediately);
    float SliderY(const engine::Widget& slider, bool hidden) const;
    float HiddenShiftX(bool leftSide) const;
    void AssignMember(const std::shared_ptr<TeamMember>& member, bool buy);

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription progressSubscription_;
};
