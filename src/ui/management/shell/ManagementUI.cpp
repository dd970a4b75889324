/*
 * Drives the management screen by reacting to the controller's events: the handlers subscribed in
 * InitializeSingleton switch info panels and shops by their active flags and start the fade, which
 * Update then advances frame by frame. Control also runs the other way, since showing or hiding a
 * shop asks the controller to slide the right side, and the end of a fade-out asks it to refresh
 * its blocking object. Widgets and the controller are checked for null before use, so a partly
 * built screen still works. OnDestroy drops the subscriptions, whose callbacks hold a raw this.
 * The small menus at the top bind their buttons through SceneLoader.
 */
#include "ui/management/shell/ManagementUI.h"

#include <stdexcept>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "model/game/ProgressData.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/shops/ReplayTutorialButtons.h"
#include "ui/management/shell/PanelActivationButton.h"
#include "ui/toolkit/lists/DropdownList.h"

ManagementMenuDropdown::ManagementMenuDropdown(std::shared_ptr<engine::Widget> c, std::shared_ptr<engine::Button> b)
    : content(std::move(c)), button(std::move(b)) {
    // ChangeState is virtual and looked up at click time, so a derived menu's override runs even
    // though the binding is made in the base constructor. The callback holds a raw this, so the
    // menu must outlive the clicks of its button.
    if (button) SceneLoader::BindButton(*button, [this] { ChangeState(); });
}

void ManagementMenuDropdown::ChangeState() {
    // Flips the holder's own flag, not its visibility in the hierarchy, so a hidden parent does
    // not upset the toggle.
    if (content) content->SetActive(!content->activeSelf());
}

std::shared_ptr<engine::Button> ManagementMenuDropdown::CreateDropdownOption(const std::string& text,
                                                                           std::function<void()> onClick) {
    // The holder is the option's parent, so without one there is nothing to build and the caller
    // gets null.
    if (!content) return nullptr;
    auto option = content->AddChild<engine::Button>("ManagementMenuOption");
    option->color = engine::Color{0.16f, 0.22f, 0.32f, 1};
    option->SetPreferredHeight(40);
    option->SetPreferredWidth(220);
    auto label = option->AddChild<engine::Text>("Text", text);
    label->Stretch();
    label->SetFontSize(18);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color{0.92f, 0.94f, 0.97f, 1};  // a label's own default is dark, unreadable here
    // The label is stretched over the whole button; it must let the pointer through so that the
    // button gets the click.
    label->raycastTarget = false;
    // The option is a child of the holder, so a strong reference in its callback would form a
    // cycle and keep both alive.
    std::weak_ptr<engine::Widget> holder = content;
    SceneLoader::BindButton(*option, [onClick = std::move(onClick), holder] {
        if (onClick) onClick();
        if (auto c = holder.lock()) c->SetActive(false);
    });
    return option;
}

HamburgerMenuDropDown::HamburgerMenuDropDown(std::shared_ptr<engine::Button> b)
    : ManagementMenuDropdown(nullptr, b), list(std::make_unique<DropdownList>(std::move(b))) {
    list->position = DropdownList::DropdownPosition::BOTTOM_RIGHT;
}

// Defined here, where DropdownList is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
HamburgerMenuDropDown::~HamburgerMenuDropDown() = default;

void HamburgerMenuDropDown::CreateOptions() {
    // Each option closes the menu after its action, as the screen's menus do.
    DropdownList* menu = list.get();
    // The open check matters because ToggleDropdown flips: if the option's action has already
    // closed the menu, an unchecked call would open it again.
    const auto close = [menu] {
        if (menu->IsOpen()) menu->ToggleDropdown();
    };
    DropdownSection section;
    section.options.push_back({"QUIT TO MAIN MENU", {[] { GoToMainMenu(); }, close}});
    section.options.push_back({"QUIT TO DESKTOP", {[] {
                                                        if (SceneLoader* loader = SceneLoader::instance()) loader->Exit();
                                                    },
                                                    close}});
    list->sections = {std::move(section)};
    // The sections must be in place before Start, and the dropdown is taken as the holder only
    // afterwards. The child indices below follow the order of the push_back calls, so a new option
    // placed first would shift both names.
    list->Start();
    content = list->dropdown;
    if (content) {
        content->GetChild(0)->name = "QuitToMainMenu";
        content->GetChild(1)->name = "QuitToDesktop";
    }
    // The dropdown bound the button itself; one binding, so a click flips once.
    if (button) SceneLoader::BindButton(*button, [this] { ChangeState(); });
}

void HamburgerMenuDropDown::ChangeState() {
    // Goes through the list instead of flipping content as the base does, so that IsOpen agrees
    // with what is shown. The log line reads it after the toggle and so reports the new state.
    list->ToggleDropdown();
    engine::Log::Info(std::string("Management menu ") + (list->IsOpen() ? "opened" : "closed"));
}

void HamburgerMenuDropDown::GoToMainMenu() {
    if (SceneLoader* loader = SceneLoader::instance()) loader->GoToMenu();
}

ManagementUI::~ManagementUI() = default;

void ManagementUI::InitializeSingleton() {
    using C = ManagementController;
    subscriptions_.push_back(C::ShopToggled.Subscribe([this](ShopType type) { ToggleShop(type); }));
    subscriptions_.push_back(C::InfoToggled.Subscribe([this](InfoType type) { ToggleInfo(type); }));
    subscriptions_.push_back(C::UIToggled.Subscribe([this](bool active) { ToggleManagementUI(active); }));
    // The shell itself locks nothing by features; the rows do.
    subscriptions_.push_back(ProgressData::UnlockedFeatures.Subscribe([](ProgressData&) {}));
    ManagementSeams::Districts().Init();
}

// Subscriptions go before the widgets they act on, so no controller event can reach a
// half-dismantled screen. The base's OnDestroy runs last.
void ManagementUI::OnDestroy() {
    ManagementSeams::Districts().DestroyPanel();
    subscriptions_.clear();
    panelButtons.clear();
    replayTutorialButton.reset();
    replayAddDistrictsTutorialButton.reset();
    if (managementCanvas) engine::UiSystem::Main().RemoveCanvas(managementCanvas.get());
    SceneSingleton<ManagementUI>::OnDestroy();
}

void ManagementUI::Update() {
    // Unscaled time keeps the fade and the panel buttons moving when the game's time scale is
    // zero.
    const float dt = engine::Time::unscaledDeltaTime();
    for (auto& button : panelButtons) button->Step(dt);
    if (!fading_ || !managementGroup) return;
    // At speed 10 a fade takes 0.1 seconds whatever its distance. With dt 0.025, fading from 1 to
    // 0 gives 0.75 after the first frame and ends on the fourth; t is capped at 1 so a long frame
    // cannot overshoot.
    fadeAmount_ += dt * kFadeSpeed;
    const float t = fadeAmount_ < 1 ? fadeAmount_ : 1.0f;
    managementGroup->alpha = fadeFrom_ + (fadeTarget_ - fadeFrom_) * t;
    if (t >= 1) {
        // Cleared before OnEndFade, so the controller already sees the fade as finished.
        fading_ = false;
        if (fadeTarget_ == 0) OnEndFade();
    }
}

// Showing refreshes the controller's blocking object at once, while hiding leaves that to
// OnEndFade, when the screen has faded out. Input switches immediately in both directions, without
// waiting for the alpha.
void ManagementUI::ToggleManagementUI(bool active) {
    if (active) {
        if (ManagementController* controller = ManagementController::instance()) controller->RefreshBlockingObject();
        ++managementShowPlays;
    }
    if (managementGroup) {
        // Starting from the current alpha avoids a jump when a fade is reversed: a hide
        // interrupted at 0.4 goes from 0.4 back up to 1.
        fadeFrom_ = managementGroup->alpha;
        managementGroup->blocksRaycasts = active;
        managementGroup->interactable = active;
    }
    fadeTarget_ = active ? 1.0f : 0.0f;
    fadeAmount_ = 0;
    fading_ = true;
}

void ManagementUI::OnEndFade() {
    if (ManagementController* controller = ManagementController::instance()) controller->RefreshBlockingObject();
}

// Returns a borrowed pointer, null for NONE and for a panel that was not built; ToggleInfo treats
// both as nothing to show.
engine::Widget* ManagementUI::InfoPanel(InfoType type) const {
    switch (type) {
        case InfoType::SQUADS: return squadsPanel.get();
        case InfoType::OBJECTIVES: return objectivesPanel.get();
        case InfoType::MAIL: return mailPanel.get();
        case InfoType::WEATHER: return weatherPanel.get();
        case InfoType::GENERAL_STATS: return generalStatsPanel.get();
        case InfoType::INCIDENTS_STATS: return incidentStatsPanel.get();
        case InfoType::DISTRICTS: return districtsPanel.get();
        case InfoType::FACILITIES: return facilityPanel.get();
        case InfoType::NONE: return nullptr;
    }
    return nullptr;
}

engine::Widget* ManagementUI::ShopPanel(ShopType type) const {
    switch (type) {
        case ShopType::VEHICLES: return vehicleShopPanel.get();
        case ShopType::TEAMMEMBERS: return teamMemberShopPanel.get();
        case ShopType::GEARS: return gearShopPanel.get();
        case ShopType::PREDEFINED_SQUADS: return predefinedSquadsPanel.get();
        case ShopType::GEAR_EDITOR: return customGearShopPanel.get();
        case ShopType::NONE: return nullptr;
    }
    return nullptr;
}

void ManagementUI::ToggleInfo(InfoType infoType) {
    const InfoType previous = CurrentInfo;
    CurrentInfo = infoType;
    if (engine::Widget* panel = InfoPanel(infoType)) ShowInfoPanel(panel, infoType);
    else HideAllInfoPanels();
    // Leaving the incident statistics or the districts keeps the open shop. Otherwise SQUADS to
    // MAIL hides the shops and slides the right side away, while SQUADS to NONE hides the shops
    // without asking for the slide.
    if (previous != InfoType::INCIDENTS_STATS && previous != InfoType::DISTRICTS) HideAllShops(infoType != InfoType::NONE);
}

void ManagementUI::ShowInfoPanel(engine::Widget* infoPanel, InfoType infoType) {
    // Counted only if the title was already visible, so this test has to come before the panels
    // are switched.
    if (infoPanelTitleText && infoPanelTitleText->activeInHierarchy()) ++titleShowPlays;
    if (infoPanelTitleText) infoPanelTitleText->SetText(GetInfoPanelTitle(infoType));
    HideAllInfoPanels();
    if (infoPanel) infoPanel->SetActive(true);
}

void ManagementUI::HideAllInfoPanels() {
    // A new info panel must be added to this list as well as to InfoPanel, or it would stay
    // visible beneath the next one.
    for (auto* panel : {squadsPanel.get(), objectivesPanel.get(), mailPanel.get(), weatherPanel.get(),
                        incidentStatsPanel.get(), generalStatsPanel.get(), districtsPanel.get(), facilityPanel.get()})
        if (panel) panel->SetActive(false);
}

std::string ManagementUI::GetInfoPanelTitle(InfoType infoType) {
    const char* key = nullptr;
    switch (infoType) {
        case InfoType::NONE: return {};
        case InfoType::SQUADS: key = "text.descriptions.UnitText_SquadsPanel_ManagementCanvas"; break;
        case InfoType::OBJECTIVES: key = "text.descriptions.Title_PanelHeader_ObjectivesPanel_ManagementCanvas"; break;
        case InfoType::MAIL: key = "text.descriptions.Title_PanelHeader_MailPanel_ManagementCanvas"; break;
        case InfoType::WEATHER: key = "text.descriptions.Title_PanelHeader_WeatherPanel_ManagementCanvas"; break;
        case InfoType::GENERAL_STATS:
            key = "text.descriptions.Title_PanelHeader_GeneralStatsPanel_ManagementCanvas";
            break;
        case InfoType::INCIDENTS_STATS:
            key = "text.descriptions.Title_PanelHeader_IncidentStatsPanel_ManagementCanvas";
            break;
        case InfoType::DISTRICTS: key = "text.descriptions.Text_ButtonDistricts_Buttons_ManagementCanvas"; break;
        case InfoType::FACILITIES: key = "text.descriptions.Text_Facility_PanelButtons_Background_ManagementCanvas"; break;
    }
    // Reached without a key only by a value outside the enumerators, since each case sets one or
    // returns.
    if (!key) throw std::out_of_range("infoType");
    return GameStateServices::Text(key);
}

void ManagementUI::ToggleShop(ShopType shopType) {
    auto memberViews = [] {
        // An open empty tag is a valid request without a member, so ShowMember may be given null.
        // The flag is cleared as it is used, so it counts for one shop opening; the last clicked
        // member is kept.
        if (!ManagementSeams::lastClickedMember && !ManagementSeams::openEmptyTag) return;
        ManagementSeams::openEmptyTag = false;
        ManagementSeams::MemberViews().ShowMember(ManagementSeams::lastClickedMember, false);
    };
    switch (shopType) {
        case ShopType::VEHICLES:
            ShowShop(vehicleShopPanel.get(), false);
            ManagementSeams::MemberViews().ShowVehicleOfSquad(ManagementSeams::lastClickedSquad);
            return;
        case ShopType::TEAMMEMBERS:
            ShowShop(teamMemberShopPanel.get(), false);
            memberViews();
            return;
        case ShopType::GEARS:
            ShowShop(gearShopPanel.get(), false);
            memberViews();
            return;
        case ShopType::PREDEFINED_SQUADS: ShowShop(predefinedSquadsPanel.get(), false); return;
        case ShopType::GEAR_EDITOR: ShowShop(customGearShopPanel.get(), true); return;
        case ShopType::NONE: break;
    }
    HideAllShops(true);
}

void ManagementUI::ShowShop(engine::Widget* shopObject, bool showImmediately) {
    // Passes false because the right side is about to be opened; true would ask the controller to
    // slide it away just before RightOnClick.
    HideAllShops(false);
    if (shopObject) shopObject->SetActive(true);
    if (ManagementController* controller = ManagementController::instance()) controller->RightOnClick(showImmediately);
}

void ManagementUI::HideAllShops(bool hideRightPanel) {
    for (auto* shop : {vehicleShopPanel.get(), teamMemberShopPanel.get(), gearShopPanel.get(),
                       customGearShopPanel.get(), predefinedSquadsPanel.get()})
        if (shop) shop->SetActive(false);
    if (hideRightPanel)
        if (ManagementController* controller = ManagementController::instance()) controller->LeftOnClick();
}

void ManagementUI::SetInfoTypeToNone() {
    if (ManagementController* controller = ManagementController::instance())
        controller->ToggleInfoPanel(nullptr, InfoType::NONE, false);
}

void ManagementUI::SetCamera(engine::Camera* camera) {
    if (!managementCanvas) return;
    // The canvas keeps its camera without owning it: the camera manager does.
    managementCanvas->SetCamera(camera ? std::shared_ptr<engine::Camera>(std::shared_ptr<engine::Camera>{}, camera)
                                       : nullptr);
}

void ManagementUI::SetDateTimePanel(int32_t dutyNumber) { ManagementSeams::DatePanel().OnManagementStarted(dutyNumber); }
