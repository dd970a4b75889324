// The panel navigation of the management controller: info-panel buttons with
// their shine, swipes, hide and reveal of both side panels, and the portrait
// slide between the info side and the shop side, moving each side panel's
// slider. Timings are real seconds.
#include <algorithm>
#include <stdexcept>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "city/view/ViewData.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "foundation/maths/RectTransformExtensions.h"
#include "model/duty/GameManager.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Now() { return engine::Time::realtimeSinceStartup(); }
// The slide moves the info side in portrait either way up.
bool PortraitEitherWay() {
    const engine::ScreenOrientation o = engine::Screen::DeviceOrientation();
    return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

// Maps a panel type to its navigation button. Null is an ordinary answer for NONE and
// INCIDENTS_STATS, and for a button not yet made, so callers must check it; the throw is reached
// just by a value outside the listed cases.
engine::Button* ManagementController::GetInfoTypeButton(InfoType infoType) const {
    switch (infoType) {
        case InfoType::SQUADS: return squadsPanelButton.get();
        case InfoType::OBJECTIVES: return objectivesPanelButton.get();
        case InfoType::MAIL: return mailPanelButton.get();
        case InfoType::WEATHER: return weatherPanelButton.get();
        case InfoType::GENERAL_STATS: return statisticsPanelButton.get();
        case InfoType::DISTRICTS: return districtsPanelButton.get();
        case InfoType::FACILITIES: return facilitiesPanelButton.get();
        case InfoType::NONE:
        case InfoType::INCIDENTS_STATS: return nullptr;
    }
    throw std::out_of_range("infoType");
}

void ManagementController::InfoPanelButtonAction(engine::Button* button, InfoType infoType) {
    // The flag is spent on the first DISTRICTS press even when there is no districts panel, so
    // this path sets the start position at most once.
    if (infoType == InfoType::DISTRICTS && firstTime) {
        firstTime = false;
        if (ManagementSeams::Districts().HasDistrictsPanel()) ManagementSeams::Districts().SetStartPositionLocal();
    }
    // A press for another panel opens it, while a press for the current one hides or reveals both
    // side panels. With lastInfoType at SQUADS, MAIL goes to ToggleInfoPanel and SQUADS goes on to
    // the toggle below.
    if (infoType != lastInfoType) {
        ToggleInfoPanel(button, infoType, false);
        return;
    }
    ToggleManagementPanelsState();
    if (ManagementSeams::Districts().HasDistrictsPanel()) ManagementSeams::Districts().HideDispatcherFaces();
}

void ManagementController::ToggleInfoPanel(engine::Button* button, InfoType infoType, bool setOnlyRawType) {
    // Opening the squads while the dispatcher filter is on first restores the filter saved before
    // it, so the InfoToggled handlers already see the restored mode.
    if (infoType == InfoType::SQUADS && ViewData::CurrentFilterMode() == ObjectType::DISPATCHER)
        ViewData::ChangeFilter(true, ViewData::filterModeBeforeDispatchers);
    InfoToggled.Invoke(infoType);
    canSwipeBetweenPanel = true;
    if (!button) button = GetInfoTypeButton(infoType);
    if (button) MakeShineEffect(*button);
    // The hide routine passes true here. Going on would find arePanelsHidden set and reveal the
    // panels it has just hidden.
    if (setOnlyRawType) return;
    if (arePanelsHidden) ToggleManagementPanelsState();
    canSwipeBetweenPanel = true;
    curentleftPanel = true;
    UpdateLeftRightPanel(true);
}

void ManagementController::ShowObjectives() { ToggleInfoPanel(objectivesPanelButton.get(), InfoType::OBJECTIVES, false); }

void ManagementController::ShowGeneralStats() { InfoToggled.Invoke(InfoType::GENERAL_STATS); }

void ManagementController::ShowFacilityPanel() { ToggleInfoPanel(facilitiesPanelButton.get(), InfoType::FACILITIES, false); }

void ManagementController::MakeShineEffect(engine::Button& button) {
    if (!shineTemplate) return;
    std::shared_ptr<engine::Widget> shine = shineTemplate();
    if (!shine) return;
    button.Attach(shine, 0);
}

void ManagementController::TogglePreviousInfoPanel() {
    GameManager* duty = GameManager::instance();
    // A missing GameManager counts as not being in a duty, so swipes are then limited by the
    // portrait check and CanSwipeBetweenPanel alone.
    if ((duty && duty->GetGameMode() == GameManager::GameMode::DUTY) || !engine::Screen::IsPortrait()) return;
    const InfoType type = InfoTypeEnumExtension::Previous(lastInfoType);
    if (CanSwipeBetweenPanel()) ToggleInfoPanel(GetInfoTypeButton(type), type, false);
}

void ManagementController::ToggleNextInfoPanel() {
    GameManager* duty = GameManager::instance();
    if ((duty && duty->GetGameMode() == GameManager::GameMode::DUTY) || !engine::Screen::IsPortrait()) return;
    const InfoType type = InfoTypeEnumExtension::Next(lastInfoType);
    // NONE has no panel to open, so the swipe ends here and the current one stays.
    if (type == InfoType::NONE) return;
    if (CanSwipeBetweenPanel()) ToggleInfoPanel(GetInfoTypeButton(type), type, false);
}

bool ManagementController::CanSwipeBetweenPanel() const {
    SceneLoader* loader = SceneLoader::instance();
    return canSwipeBetweenPanel && !arePanelsHidden && !(loader && loader->IsLoading());
}

void ManagementController::FacilityInfoType(InfoType infoType) {
    if (backGroundLeftPanel) backGroundLeftPanel->SetActive(infoType != InfoType::FACILITIES);
    if (titleBandLeftPanel) titleBandLeftPanel->SetActive(infoType == InfoType::FACILITIES);
}

// The flag, arrow and button text change at once, while the sliders follow over later frames. Code
// that asks arePanelsHidden during the motion therefore gets the state being moved to, not the one
// on screen.
void ManagementController::ToggleManagementPanelsState() {
    togglePanelsArrowAngle = togglePanelsArrowAngle == 0 ? 180.0f : 0.0f;
    arePanelsHidden = !arePanelsHidden;
    if (togglePanelsArrow) togglePanelsArrow->SetText(arePanelsHidden ? "^" : "v");
    if (!arePanelsHidden) {
        if (startDeploymentButtonText)
            startDeploymentButtonText->SetText(GameStateServices::Text("text.descriptions.DeployOrder"));
    } else {
        if (startDeploymentButtonText)
            startDeploymentButtonText->SetText(
                GameStateServices::Text("text.descriptions.Text_StartButton_Bottom_ManagementCanvas"));
        // Raised for hiding only. When ToggleInfoPanel reveals the panels it has already announced
        // the type to show, and a NONE after that would override it.
        InfoToggled.Invoke(InfoType::NONE);
    }
    // A toggle in mid-motion replaces the running routine, and the new one starts from wherever
    // the sliders stand.
    if (togglePanelsRoutine) StopRoutine(togglePanelsRoutine);
    togglePanelsRoutine = StartRoutine(ToggleManagementPanels());
}

engine::Routine ManagementController::ToggleManagementPanels() {
    co_yield nullptr;
    // The sideways slide has to finish first. It reads timeToShowShop on every pass, so shortening
    // the time lets it end early: a slide already 0.2 s in stops at its next check against 0.1
    // instead of running to 0.3.
    if (leftRightMoveCorutine) {
        const float remembered = timeToShowShop;
        timeToShowShop = 0.1f;
        while (leftRightMoveCorutine) co_yield nullptr;
        timeToShowShop = remembered;
    }
    const float start = Now();
    const bool hidden = arePanelsHidden;
    while (Now() - start < timeToShowShop) {
        const float t = Clamp01((Now() - start) / timeToShowShop);
        for (engine::Widget* slider : {rightPanelSlider.get(), leftPanelSlider.get()}) {
            if (!slider) continue;
            // Each frame covers the fraction t of the distance still left, not of the whole way,
            // so the motion closes in faster than a linear one. Towards 100 from 0, t = 0.5 gives
            // 50 and then t = 0.6 gives 80.
            const float y = slider->anchoredPosition.y;
            slider->SetAnchoredPosition({slider->anchoredPosition.x, y + (SliderY(*slider, hidden) - y) * t});
        }
        co_yield nullptr;
    }
    // The loop can end before t reaches 1, so the exact height is set once more here.
    for (engine::Widget* slider : {rightPanelSlider.get(), leftPanelSlider.get()})
        if (slider) slider->SetAnchoredPosition({slider->anchoredPosition.x, SliderY(*slider, hidden)});
    if (hidden) ToggleInfoPanel(nullptr, InfoType::NONE, true);
    togglePanelsRoutine = {};
}

// A hidden panel's slider is raised by the panel's top inset and height and
// 100 more; the edges are the panel's offsets, set at once by its layout, so
// a turn of the screen a frame ago is already counted.
float ManagementController::SliderY(const engine::Widget& slider, bool hidden) const {
    // Any slider other than the left one is taken as the right one. With a slider 800 high and a
    // panel lower offset of 200, the hidden height is 800 - 200 + 100 = 700; a shown or missing
    // panel gives 0.
    const engine::Widget* panel = &slider == leftPanelSlider.get() ? leftPanel.get() : rightPanel.get();
    if (!hidden || !panel) return 0;
    return SizeOf(slider).y - RectTransformExtensions::OffsetMin(*panel).y + 100;
}

// The shift of a side's slider that takes its panel past the area's edge on
// its side: the left panel leftwards, the right one rightwards.
float ManagementController::HiddenShiftX(bool leftSide) const {
    const engine::Widget* slider = leftSide ? leftPanelSlider.get() : rightPanelSlider.get();
    const engine::Widget* panel = leftSide ? leftPanel.get() : rightPanel.get();
    // For a slider 400 wide, a left panel with a right offset of -20 shifts by -(400 - 20) = -380,
    // and a right panel with a left offset of 20 shifts by 380.
    if (!slider || !panel) return 0;
    const float width = SizeOf(*slider).x;
    return leftSide ? -(width + RectTransformExtensions::OffsetMax(*panel).x)
                    : width - RectTransformExtensions::OffsetMin(*panel).x;
}

void ManagementController::LeftOnClick(bool showImmediately) {
    canSwipeBetweenPanel = true;
    curentleftPanel = true;
    UpdateLeftRightPanel(showImmediately);
}

// Unlike LeftOnClick, this leaves canSwipeBetweenPanel as it was.
void ManagementController::RightOnClick(bool showImmediately) {
    curentleftPanel = false;
    UpdateLeftRightPanel(showImmediately);
}

void ManagementController::GoBackToInfoPanel() {
    if (!curentleftPanel && !arePanelsHidden) LeftOnClick();
}

void ManagementController::UpdateLeftRightPanel(bool showImmediately) {
    // This check comes before curentleftPanelLast is updated, so a blocked change of side isn't
    // lost: the two flags still differ, and the next unblocked call makes the move.
    if (ManagementSeams::MemberViews().BlockLeftRight()) return;
    if (curentleftPanel == curentleftPanelLast) return;
    curentleftPanelLast = curentleftPanel;
    if (leftRightMoveCorutine) StopRoutine(leftRightMoveCorutine);
    leftRightMoveCorutine = StartRoutine(LefRightMove(showImmediately));
    // The filter is offered on the shop side only while no filter mode is set; going back to the
    // info side leaves its state alone.
    if (!curentleftPanel && filterShop) filterShop->SetActive(ViewData::CurrentFilterMode() == ObjectType::NONE);
}

engine::Routine ManagementController::LefRightMove(bool showImmediately) {
    co_yield nullptr;
    const float start = Now();
    const bool infoSide = curentleftPanel;
    // The left panel slides only in portrait: a wide screen shows it beside the shops.
    const float leftFrom = leftPanelSlider ? leftPanelSlider->anchoredPosition.x : 0.0f;
    const float rightFrom = rightPanelSlider ? rightPanelSlider->anchoredPosition.x : 0.0f;
    // Targets are worked out anew on each step, so a changed width or orientation is taken up
    // during the slide. The start is fixed, which makes the motion linear: from 0 to -380, t = 0.5
    // gives -190. The current y is kept so that a height change isn't undone.
    auto place = [this, infoSide, leftFrom, rightFrom](float t) {
        const float leftTo = PortraitEitherWay() && !infoSide ? HiddenShiftX(true) : 0.0f;
        const float rightTo = infoSide ? HiddenShiftX(false) : 0.0f;
        if (leftPanelSlider) leftPanelSlider->SetAnchoredPosition({leftFrom + (leftTo - leftFrom) * t,
                                                                   leftPanelSlider->anchoredPosition.y});
        if (rightPanelSlider) rightPanelSlider->SetAnchoredPosition({rightFrom + (rightTo - rightFrom) * t,
                                                                     rightPanelSlider->anchoredPosition.y});
    };
    if (!showImmediately) {
        while (Now() - start < timeToShowShop) {
            place(Clamp01((Now() - start) / timeToShowShop));
            co_yield nullptr;
        }
    }
    // This sets the exact end position, and it is the only placement when showImmediately skips
    // the loop.
    place(1);
    // A hidden pair stays hidden at the new height.
    if (!togglePanelsRoutine)
        for (engine::Widget* slider : {rightPanelSlider.get(), leftPanelSlider.get()})
            if (slider) slider->SetAnchoredPosition({slider->anchoredPosition.x, SliderY(*slider, arePanelsHidden)});
    // ToggleManagementPanels waits for this handle to become empty before it moves the sliders
    // vertically.
    leftRightMoveCorutine = {};
}

// Starts the slide directly because UpdateLeftRightPanel would return early: a turn of the screen
// changes the shifts but not the current side.
void ManagementController::FollowOrientation() {
    if (leftRightMoveCorutine) StopRoutine(leftRightMoveCorutine);
    leftRightMoveCorutine = StartRoutine(LefRightMove(true));
}
