/*
 * Builds the widget tree of the management screen in code and files its parts in two components,
 * ManagementController and ManagementUI, which work with them afterwards. Build creates the object
 * and its components first, then the canvas, and then calls one helper for each region: left
 * panel, right panel, info buttons, bottom bar and corner menu. The helpers share small factories
 * for groups, labels, buttons and frames. Info panels and shops are mostly empty, hidden frames
 * here, to be filled by builders that run after Build. The finished group starts invisible and
 * without input.
 */
#include "ui/management/shell/ManagementScreen.h"

#include <utility>

#include "app/state/GameStateServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/nextduty/DateTimePanel.h"
#include "ui/toolkit/pictures/FacilityLabels.h"
#include "ui/management/shops/ReplayTutorialButtons.h"
#include "ui/management/controller/ProgressController.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/PanelActivationButton.h"
#include "ui/toolkit/text/TotalMoneyCounter.h"
#include "ui/toolkit/looks/UiToggler.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace {
using engine::Color;
using engine::Vector2;

const Color kPanelColor{0.07f, 0.09f, 0.13f, 0.92f};
const Color kFrameColor{0.11f, 0.14f, 0.20f, 1};
const Color kButtonColor{0.16f, 0.22f, 0.32f, 1};
// Dark enough that its light caption reads at 4.5:1.
const Color kStartColor{0.70f, 0.24f, 0.12f, 1};
const Color kTextColor{0.92f, 0.94f, 0.97f, 1};

// A bare node for layout. It takes no pointer events, so an empty part of it does not block what
// lies beneath.
std::shared_ptr<engine::Widget> Group(engine::Widget& parent, const char* name) {
    auto w = parent.AddChild<engine::Widget>(name);
    w->raycastTarget = false;
    return w;
}

// An empty key leaves the label without a translation; callers use that for captions they set
// themselves, such as "?" or "<".
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, std::string key, float size) {
    auto label = parent.AddChild<engine::Text>(name);
    if (!key.empty()) GameStateServices::Localize(label, std::move(key));
    label->SetFontSize(size);
    label->color = kTextColor;
    label->raycastTarget = false;
    return label;
}

// The caption is always a child named "Text" and of type engine::Text. Other helpers here find it
// by that name and cast it unchecked, so name and type must stay as they are.
std::shared_ptr<engine::Button> MakeButton(engine::Widget& parent, const char* name, std::string key, Vector2 size,
                                           Color color = kButtonColor) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = color;
    button->SetSizeDelta(size);
    // The size is given twice: the size delta serves buttons placed by anchors, the preferred size
    // those placed by a layout group.
    button->SetPreferredWidth(size.x);
    button->SetPreferredHeight(size.y);
    auto label = Label(*button, "Text", std::move(key), 16);
    label->Stretch(4, 0, 4, 0);
    label->alignment = engine::TextAnchor::MiddleCenter;
    return button;
}

// A titled frame standing for an info panel or a shop until it has contents.
std::shared_ptr<engine::Widget> Frame(engine::Widget& parent, const char* name, const char* titleKey) {
    auto frame = parent.AddChild<engine::Panel>(name);
    frame->color = kFrameColor;
    // The insets run left, bottom, right, top. The 44 at the top keeps the frame below the panel's
    // title band, which is also 44 high, and below the shops' filter strip.
    frame->Stretch(8, 8, 8, 44);
    auto title = Label(*frame, "FrameTitle", titleKey, 15);
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    title->SetSizeDelta({-16, 28});
    title->SetAnchoredPosition({0, -8});
    // Frames of one panel cover the same area, so they start hidden and are shown when needed.
    frame->SetActive(false);
    return frame;
}

// The shine on a pressed info-panel button: it fades out by itself in half a
// second and then stays hidden.
class ShineEffect : public engine::Panel {
public:
    ShineEffect() : engine::Panel("Shine") {
        // The fade lives in Tick, so the panel asks for ticks itself.
        SetTicks(true);
        raycastTarget = false;
        color = Color{1, 1, 1, 0.35f};
        Stretch();
    }
    void Tick(float deltaTime) override {
        engine::Panel::Tick(deltaTime);
        // Losing 2 per second takes the alpha from 1 to 0 in 0.5 s, which is about 30 frames at 60
        // per second.
        alpha -= deltaTime * 2;
        if (alpha <= 0) {
            // A long frame can overshoot below zero, so the value is clamped before hiding. To
            // show the shine again its alpha must be raised first; left at 0, the next tick would
            // hide it at once.
            alpha = 0;
            SetActive(false);
        }
    }
};

// One entry of the button table. The pointer to member names the controller field that receives
// the finished button, so a single loop can fill differently named fields.
struct InfoButtonRow {
    const char* name;
    InfoType type;
    const char* key;
    std::shared_ptr<engine::Button> ManagementController::*field;
};

// Creates the row of info buttons from a table. A new button needs a table entry and a controller
// field; the loop does the rest.
void BuildInfoButtons(engine::Widget& group, ManagementController& c, ManagementUI& ui) {
    auto bar = Group(group, "InfoButtons");
    bar->SetAnchors({0.5f, 1}, {0.5f, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -4});
    // The seven buttons ask for 84 each and have six gaps of 4, together 612. The remaining 8 are
    // shared out by the forced expansion, so each ends up a little over 85 wide.
    bar->SetSizeDelta({620, 40});
    auto& row = bar->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(4);
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandHeight(true);
    row.SetChildForceExpandWidth(true);
    const InfoButtonRow buttonRows[] = {
        {"SquadsPanelButton", InfoType::SQUADS, "text.descriptions.UnitText_SquadsPanel_ManagementCanvas",
         &ManagementController::squadsPanelButton},
        {"ObjectivesPanelButton", InfoType::OBJECTIVES,
         "text.descriptions.Title_PanelHeader_ObjectivesPanel_ManagementCanvas",
         &ManagementController::objectivesPanelButton},
        {"MailPanelButton", InfoType::MAIL, "text.descriptions.Title_PanelHeader_MailPanel_ManagementCanvas",
         &ManagementController::mailPanelButton},
        {"WeatherPanelButton", InfoType::WEATHER, "text.descriptions.Title_PanelHeader_WeatherPanel_ManagementCanvas",
         &ManagementController::weatherPanelButton},
        {"StatisticsPanelButton", InfoType::GENERAL_STATS,
         "text.descriptions.Title_PanelHeader_GeneralStatsPanel_ManagementCanvas",
         &ManagementController::statisticsPanelButton},
        {"DistrictsPanelButton", InfoType::DISTRICTS,
         "text.descriptions.Text_ButtonDistricts_Buttons_ManagementCanvas", &ManagementController::districtsPanelButton},
        {"FacilitiesPanelButton", InfoType::FACILITIES,
         "text.descriptions.Text_Facility_PanelButtons_Background_ManagementCanvas",
         &ManagementController::facilitiesPanelButton},
    };
    for (const auto& row : buttonRows) {
        // The key stays empty here because the caption is translated below, once it has moved
        // under the mask.
        auto button = MakeButton(*bar, row.name, "", {84, 40});
        // The title is uncovered by its mask's width while the panel is shown.
        auto mask = Group(*button, "TextMask");
        // The mask clips its children, so its width decides how much of the title can be seen.
        mask->mask = true;
        mask->Stretch();
        mask->SetPreferredWidth(0);
        // Moves the caption from the button into the new mask. It is then the mask's only child,
        // which is why front() below finds it. From here on the button has no direct child named
        // "Text".
        button->Find("Text")->SetParent(mask.get());
        auto title = std::static_pointer_cast<engine::Text>(mask->children().front());
        GameStateServices::Localize(title, row.key);
        title->SetFontSize(11);
        auto lamp = button->AddChild<engine::Panel>("Icon");
        lamp->raycastTarget = false;
        lamp->SetAnchors({0.5f, 0}, {0.5f, 0});
        lamp->SetSizeDelta({40, 4});
        lamp->SetAnchoredPosition({0, 4});
        // Writes to the controller field named by the table entry.
        c.*row.field = button;
        auto activation = std::make_unique<PanelActivationButton>(button, row.type, mask, title);
        // The lamp is set before its colour is read, so it starts in the activation's own idle
        // colour.
        activation->icon = lamp;
        lamp->color = activation->RegularMaterial;
        // The screen's ManagementUI owns these helpers and keeps them in table order.
        ui.panelButtons.push_back(std::move(activation));
    }
}

// A side panel the orientation lays out: its area is the whole canvas when
// tall and a band at the screen's side when wide; the slider in the area is
// what the navigation moves; the panel is stretched in the slider, its edges
// set by the panel's orientation layout. The wide layout gives a side panel
// 35 % of its area's width less its insets, so each band is as wide as keeps
// the panel at its 300 x 520 beside the map.
struct SidePanel {
    std::shared_ptr<engine::Widget> slider, panel;
};

// In the tall form the area starts 99 below the top and the panel's inset adds 21, so the panel
// begins at 120. That clears the money band, which ends at 86 + 28 = 114.
constexpr float kWideShare = 0.35f, kSideInset = ManagementScreen::kSideInset, kPanelTop = 21, kWideRightInset = 20,
                kTallTopRows = 99;

// Builds area, slider and panel for one side and registers three layout behaviours for them. The
// caller gets the slider and the panel; the area is reachable only through the widget tree and the
// layouts.
SidePanel BuildSidePanel(engine::Widget& group, OrientationLayouts& layouts, bool leftPanel) {
    const float w = ManagementScreen::kPanelWidth, h = ManagementScreen::kPanelHeight;
    // What remains of the reference height under the panel. Used as the bottom inset, it makes the
    // panel exactly its intended height on a canvas of the reference size.
    const float bottom = CanvasScalerBaseOnOrientation::kReferenceResolution.y - kPanelTop - h;
    auto area = Group(group, leftPanel ? "LeftPanelArea" : "RightPanelArea");
    // The pivot sits on the screen's outer edge, so a change of width grows the area inward.
    area->SetPivot({leftPanel ? 0.0f : 1.0f, 1});
    auto& anchors = layouts.Add<ChangeAnchorOnOrientation>();
    anchors.changeRectTransform = area;
    anchors.portraitAnchorMin = {0, 0};
    anchors.portraitAnchorMax = {1, 1};
    // Left and right anchors coincide, so the width comes from the size alone, while the height
    // follows the canvas.
    anchors.landscapeAnchorMin = {leftPanel ? 0.0f : 1.0f, 0};
    anchors.landscapeAnchorMax = {leftPanel ? 0.0f : 1.0f, 1};
    auto& size = layouts.Add<ChangeSizeOnOrientation>();
    size.changeRectTransform = area;
    // A tall screen's panels start below the top rows (the info buttons, the
    // date and the money), which a panel of the whole width would cover.
    size.portraitSize = {0, -kTallTopRows};
    size.portraitPosition = {0, -kTallTopRows};
    if (leftPanel) {
        // The wide layout takes 35 % of this width and then the inset, so dividing by 0.35
        // beforehand leaves exactly the panel's width.
        size.landscapeSize = {(w + kSideInset) / kWideShare, 0};
    } else {
        // The wide right panel keeps 20 from each edge of its band: the band
        // reaches past the canvas's right and top so the panel stands where
        // the left one's mirror does.
        size.landscapeSize = {(w + kWideRightInset) / kWideShare, -(kPanelTop + bottom - 2 * kWideRightInset)};
        // Vertically the offset is 20 - 21 = -1. Together with the band's own inset of 20 the
        // panel starts 21 below the top, level with the left panel.
        size.landscapePosition = {kWideRightInset - kSideInset, kWideRightInset - kPanelTop};
    }
    // The wide form until the layouts start, also where the developer switch keeps them off.
    area->SetAnchors(anchors.landscapeAnchorMin, anchors.landscapeAnchorMax);
    area->SetSizeDelta(size.landscapeSize);
    area->SetAnchoredPosition(size.landscapePosition);
    // Both layouts are started only after their target and both forms are filled in.
    anchors.Start();
    size.Start();
    auto slider = Group(*area, leftPanel ? "LeftPanelSlider" : "RightPanelSlider");
    slider->Stretch();
    // The shops start out of sight: the start's slide only settles them.
    if (!leftPanel) slider->SetAnchoredPosition({CanvasScalerBaseOnOrientation::kReferenceResolution.x,
                                                 slider->anchoredPosition.y});
    auto panel = Group(*slider, leftPanel ? "LeftPanel" : "RightPanel");
    // The same four insets are handed to the scaling layout below as its defaults; change them
    // together.
    panel->Stretch(kSideInset, bottom, kSideInset, kPanelTop);
    auto& scale = layouts.Add<ScalePanelBaseOnOrientation>(panel);
    scale.parent = area.get();
    scale.leftPanel = leftPanel;
    scale.defaultOffsetX = kSideInset;
    scale.defaultOffsetUp = kPanelTop;
    scale.defaultOffsetBottom = bottom;
    // Started last, since it needs the parent, the side and the offsets set above.
    scale.Start();
    return {slider, panel};
}

// Fills the left side: backdrop, title, one hidden frame per info panel, and the few controls that
// belong to the shell itself. Frames go to ManagementUI for later builders, controls and sliding
// parts to the controller.
void BuildLeftPanel(engine::Widget& group, OrientationLayouts& layouts, ManagementController& c, ManagementUI& ui) {
    auto [slider, panel] = BuildSidePanel(group, layouts, true);
    auto background = panel->AddChild<engine::Panel>("Background");
    background->color = kPanelColor;
    background->Stretch();
    auto titleBand = panel->AddChild<engine::Panel>("TitleBand");
    titleBand->color = kPanelColor;
    titleBand->SetAnchors({0, 1}, {1, 1});
    titleBand->SetPivot({0.5f, 1});
    titleBand->SetSizeDelta({0, 44});
    titleBand->SetAnchoredPosition({0, -2});
    titleBand->SetActive(false);
    // Created without a key, because this one title serves whichever info panel is open.
    ui.infoPanelTitleText = Label(*panel, "Title", "", 20);
    ui.infoPanelTitleText->SetAnchors({0, 1}, {1, 1});
    ui.infoPanelTitleText->SetPivot({0.5f, 1});
    ui.infoPanelTitleText->SetSizeDelta({-20, 32});
    ui.infoPanelTitleText->SetAnchoredPosition({0, -8});

    // These frames lie exactly on top of one another, so showing two at once would draw them over
    // each other.
    ui.squadsPanel = Frame(*panel, "SquadsPanel", "text.descriptions.UnitText_SquadsPanel_ManagementCanvas");
    ui.objectivesPanel =
        Frame(*panel, "ObjectivesPanel", "text.descriptions.Title_PanelHeader_ObjectivesPanel_ManagementCanvas");
    ui.mailPanel = Frame(*panel, "MailPanel", "text.descriptions.Title_PanelHeader_MailPanel_ManagementCanvas");
    ui.weatherPanel = Frame(*panel, "WeatherPanel", "text.descriptions.Title_PanelHeader_WeatherPanel_ManagementCanvas");
    ui.incidentStatsPanel =
        Frame(*panel, "IncidentStatsPanel", "text.descriptions.Title_PanelHeader_IncidentStatsPanel_ManagementCanvas");
    ui.generalStatsPanel =
        Frame(*panel, "GeneralStatsPanel", "text.descriptions.Title_PanelHeader_GeneralStatsPanel_ManagementCanvas");
    ui.districtsPanel = Frame(*panel, "DistrictsPanel", "text.descriptions.Text_ButtonDistricts_Buttons_ManagementCanvas");
    ui.facilityPanel =
        Frame(*panel, "FacilityPanel", "text.descriptions.Text_Facility_PanelButtons_Background_ManagementCanvas");
    // The facilities panel: a buy label per kind.
    {
        auto list = Group(*ui.facilityPanel, "FacilityLabelList");
        // The top inset of 44 leaves room for the frame's own title.
        list->Stretch(10, 10, 10, 44);
        auto& column = list->SetLayoutGroup<engine::VerticalLayoutGroup>();
        column.SetSpacing(6);
        FacilityLabelList::Build(*list, FacilityLabelTemplate::Packaged());
    }

    // The squads panel's add-squad list: new squad and predefined squads.
    auto addSquad = MakeButton(*ui.squadsPanel, "AddSquadButton", "text.descriptions.Text_NewSquadButton_SquadsPanel_ManagementCanvas",
                               {200, 34});
    addSquad->SetAnchors({0.5f, 0}, {0.5f, 0});
    addSquad->SetAnchoredPosition({0, 28});
    auto holder = Group(*ui.squadsPanel, "AddSquadButtons");
    holder->SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot at the bottom the list stands on its lower edge and reaches from 50 to 126
    // above the frame's bottom. The height of 76 fits two rows of 36 with the gap of 4.
    holder->SetPivot({0.5f, 0});
    holder->SetSizeDelta({260, 76});
    holder->SetAnchoredPosition({0, 50});
    auto& column = holder->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(4);
    // The holder is still empty here; only its place and its link to the opening button are set
    // up.
    c.addSquadListOfButtons = std::make_shared<ListOfButtons>(addSquad, holder, nullptr);

    // The districts panel's add-district area.
    c.addDistrictArea = Group(*ui.districtsPanel, "AddDistrict");
    c.addDistrictArea->SetAnchors({0.5f, 0}, {0.5f, 0});
    c.addDistrictArea->SetSizeDelta({180, 40});
    c.addDistrictArea->SetAnchoredPosition({0, 30});
    c.addDistrictButton = MakeButton(*c.addDistrictArea, "AddDistrictButton", "text.descriptions.AddDistrict_ManagementCanvas", {180, 40});
    // The two helpers wrap the area and the button made just above, so they have to be created
    // after them.
    c.addDistrict = std::make_unique<ObjectSetActivetveChange>(c.addDistrictArea);
    c.addDistrictButtonInteractableChange = std::make_unique<ButtonInteractableChange>(c.addDistrictButton);

    // The replay buttons of the panel's tutorial and of the add-districts one.
    auto replay = MakeButton(*panel, "ReplayTutorialButton", "", {32, 32});
    replay->SetAnchors({1, 1}, {1, 1});
    replay->SetPivot({1, 1});
    replay->SetAnchoredPosition({-8, -8});
    // Find gives a bare pointer, so shared_from_this recovers the shared one before the cast. A
    // caption that was renamed or missing would break this, as the result is not checked.
    std::static_pointer_cast<engine::Text>(replay->Find("Text")->shared_from_this())->SetText("?");
    ui.replayTutorialButton = std::make_unique<ReplayManagementTutorialButton>(replay);
    auto replayDistricts = MakeButton(*ui.districtsPanel, "ReplayAddDistrictsTutorialButton", "", {32, 32});
    replayDistricts->SetAnchors({1, 0}, {1, 0});
    replayDistricts->SetPivot({1, 0});
    // Beside the add-district button, below the districts' rows.
    replayDistricts->SetAnchoredPosition({-8, 14});
    std::static_pointer_cast<engine::Text>(replayDistricts->Find("Text")->shared_from_this())->SetText("?");
    ui.replayAddDistrictsTutorialButton = std::make_unique<ReplayAddDistrictsTutorialButton>(replayDistricts);

    // The controller keeps the slider and the panel separately: the slider is what moves, the
    // panel what the orientation layout resizes.
    c.leftPanel = panel;
    c.leftPanelSlider = slider;
    c.backGroundLeftPanel = background;
    c.titleBandLeftPanel = titleBand;
}

// Fills the right side with the shops, built like the left one but starting outside the canvas.
void BuildRightPanel(engine::Widget& group, OrientationLayouts& layouts, ManagementController& c, ManagementUI& ui) {
    auto [slider, panel] = BuildSidePanel(group, layouts, false);
    auto filter = Group(*panel, "FilterShop");
    filter->SetAnchors({0, 1}, {1, 1});
    filter->SetPivot({0.5f, 1});
    // The filter strip takes the top 36 units of the panel; the shop frames begin at 44, so 8 stay
    // free between them.
    filter->SetSizeDelta({0, 36});
    ui.vehicleShopPanel = Frame(*panel, "VehicleShopPanel", "text.descriptions.VehicleShop_ManagementCanvas");
    ui.teamMemberShopPanel = Frame(*panel, "TeamMemberShopPanel", "text.descriptions.TeamMemberShop_ManagementCanvas");
    ui.gearShopPanel = Frame(*panel, "GearShopPanel", "text.descriptions.GearShop_ManagementCanvas");
    ui.customGearShopPanel = Frame(*panel, "CustomGearShopPanel", "text.descriptions.CustomGearShop_ManagementCanvas");
    ui.predefinedSquadsPanel =
        Frame(*panel, "PredefinedSquadsPanel", "text.descriptions.Text_PredefinedSquadsButton_SquadsPanel_ManagementCanvas");
    // A child of the gear shop's frame, so it appears and disappears with that shop.
    c.openGearEditorButton =
        MakeButton(*ui.gearShopPanel, "OpenGearEditorButton", "text.descriptions.CustomGearShop_ManagementCanvas", {200, 34});
    c.openGearEditorButton->SetAnchors({0.5f, 0}, {0.5f, 0});
    c.openGearEditorButton->SetAnchoredPosition({0, 28});
    c.rightPanel = panel;
    c.rightPanelSlider = slider;
    c.filterShop = filter;
}

// Builds two alternative contents for the same place: the row for starting a duty and the button
// for returning to one. Both areas fill the whole bar, so they are meant to be switched and not
// shown together.
void BuildBottomBar(engine::Widget& group, ManagementController& c) {
    auto bottom = Group(group, "Bottom");
    bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetSizeDelta({420, 56});
    bottom->SetAnchoredPosition({0, 8});

    c.bottomStartArea = Group(*bottom, "BottomStart");
    c.bottomStartArea->Stretch();
    c.startDeploymentButton = MakeButton(*c.bottomStartArea, "StartButton", "", {260, 52}, kStartColor);
    // The start button has no fixed caption; the controller gets its label in order to write one.
    c.startDeploymentButtonText = std::static_pointer_cast<engine::Text>(c.startDeploymentButton->Find("Text")->shared_from_this());
    c.startDeploymentButtonText->SetFontSize(20);
    // A half-dark cover of the same 260 x 52 as the start button, placed over it while starting is
    // blocked. Keep the two sizes equal.
    c.startButtonBlocker = c.bottomStartArea->AddChild<engine::Panel>("StartButtonBlocker");
    c.startButtonBlocker->color = Color{0, 0, 0, 0.55f};
    c.startButtonBlocker->SetSizeDelta({260, 52});
    c.startButtonBlocker->SetActive(false);
    c.startButtonBlockerTooltip = std::make_shared<TooltipTrigger>();
    c.togglePanelsStateBtn = MakeButton(*c.bottomStartArea, "TogglePanelsButton", "", {44, 44});
    c.togglePanelsStateBtn->SetAnchoredPosition({160, 0});
    c.togglePanelsArrow = std::static_pointer_cast<engine::Text>(c.togglePanelsStateBtn->Find("Text")->shared_from_this());
    c.togglePanelsArrow->SetText("v");
    c.left = MakeButton(*c.bottomStartArea, "LeftButton", "", {36, 44});
    c.left->SetAnchoredPosition({-160, 0});
    std::static_pointer_cast<engine::Text>(c.left->Find("Text")->shared_from_this())->SetText("<");
    c.right = MakeButton(*c.bottomStartArea, "RightButton", "", {36, 44});
    c.right->SetAnchoredPosition({-200, 0});
    std::static_pointer_cast<engine::Text>(c.right->Find("Text")->shared_from_this())->SetText(">");

    c.bottomReturnToDutyArea = Group(*bottom, "BottomReturnToDuty");
    c.bottomReturnToDutyArea->Stretch();
    c.goToDuty = MakeButton(*c.bottomReturnToDutyArea, "GoToDutyButton", "text.descriptions.ReturnToDuty_ManagementCanvas",
                            {260, 52}, kStartColor);
    // These helpers switch whole areas, so they wrap the containers and not the single buttons.
    c.botomStart = std::make_unique<ObjectSetActivetveChange>(c.bottomStartArea);
    c.botomReturnToDuty = std::make_unique<ObjectSetActivetveChange>(c.bottomReturnToDutyArea);
}

void BuildHamburger(engine::Widget& group, ManagementController& c, ManagementUI& ui) {
    c.hamburgerBtn = MakeButton(group, "HamburgerButton", "", {44, 36});
    c.hamburgerBtn->SetAnchors({1, 1}, {1, 1});
    c.hamburgerBtn->SetPivot({1, 1});
    c.hamburgerBtn->SetAnchoredPosition({-4, -4});
    std::static_pointer_cast<engine::Text>(c.hamburgerBtn->Find("Text")->shared_from_this())->SetText("=");
    auto menuButton = MakeButton(group, "MenuButton", "", {44, 36});
    menuButton->SetAnchors({1, 1}, {1, 1});
    menuButton->SetPivot({1, 1});
    // The first button covers 4 to 48 from the right edge, so 52 leaves a gap of 4 between the
    // two.
    menuButton->SetAnchoredPosition({-52, -4});
    std::static_pointer_cast<engine::Text>(menuButton->Find("Text")->shared_from_this())->SetText("...");
    // The menu takes over its button, which the controller does not keep. The options are created
    // once the menu object exists.
    ui.hamburgerMenu = std::make_unique<HamburgerMenuDropDown>(menuButton);
    ui.hamburgerMenu->CreateOptions();
}
}  // namespace

// Returns the new object so that the caller can add the squads and shops, whose builders need the
// frames made here. The order inside matters: components, canvas, layouts, then the regions that
// write into them.
engine::GameObject* ManagementScreen::Build(engine::Scene& scene) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("ManagementController", scene);
    // The components are added before any widget because the helpers below store their results in
    // them.
    object->AddComponent<ProgressController>();
    auto* ui = object->AddComponent<ManagementUI>();
    auto* controller = object->AddComponent<ManagementController>();

    ui->managementCanvas = engine::UiSystem::Main().CreateCanvas("ManagementCanvas", kSortingOrder);
    // The side panels add their orientation layouts to this component, so it has to exist before
    // they are built.
    auto* layouts = object->AddComponent<OrientationLayouts>();
    layouts->ScaleCanvas(ui->managementCanvas);
    ui->managementGroup = Group(*ui->managementCanvas, "ManagementGroup");
    ui->managementGroup->Stretch();
    BuildLeftPanel(*ui->managementGroup, *layouts, *controller, *ui);
    BuildRightPanel(*ui->managementGroup, *layouts, *controller, *ui);
    BuildInfoButtons(*ui->managementGroup, *controller, *ui);
    BuildBottomBar(*ui->managementGroup, *controller);
    BuildHamburger(*ui->managementGroup, *controller, *ui);
    // Under the info buttons: the coming duty's date and number.
    auto date = ui->managementGroup->AddChild<DateTimePanel>();
    date->SetAnchors({0.5f, 1}, {0.5f, 1});
    date->SetPivot({0.5f, 1});
    // The top rows are stacked by hand: info buttons from 4 to 44, the date from 48 to 84 and the
    // money from 86 to 114. Changing one height means moving the rows below it and checking
    // kTallTopRows.
    date->SetAnchoredPosition({0, -48});
    date->SetSizeDelta({300, 36});
    date->Build();
    // Under the date: the money the shops and hires spend, on a dark band:
    // its light letters were lost over the light map.
    auto moneyBand = ui->managementGroup->AddChild<engine::Panel>("MoneyBand");
    moneyBand->SetAnchors({0.5f, 1}, {0.5f, 1});
    moneyBand->SetPivot({0.5f, 1});
    moneyBand->SetAnchoredPosition({0, -86});
    moneyBand->SetSizeDelta({220, 28});
    moneyBand->color = {0.06f, 0.08f, 0.12f, 0.92f};
    moneyBand->raycastTarget = false;
    auto money = moneyBand->AddChild<TotalMoneyCounter>();
    money->Stretch();
    // The counter provides its own label, so only the look is set here.
    money->moneyAmount->SetFontSize(18);
    money->moneyAmount->SetBold(true);
    money->moneyAmount->alignment = engine::TextAnchor::MiddleCenter;
    money->moneyAmount->color = {0.98f, 0.86f, 0.45f, 1};
    // Over the map, outside the group that slides away: the placing hint.
    auto overlay = ui->managementCanvas->AddChild<FacilityOverlay>();
    overlay->Build();
    // Published only after it is built, so whoever asks for the current overlay finds it complete.
    FacilityOverlay::Current() = overlay;
    // A selected drone's clear-path button.
    ui->managementCanvas->AddChild<DroneUiUtilities>()->Build();
    // The notice of a facility dragged where it may not stay.
    ui->managementCanvas->AddChild<FacilityNotValidPositionText>()->Build();
    // The selling panel of a selected facility or bought station.
    ui->managementCanvas->AddChild<FasilitiSellingInfo>()->Build();
    // A factory and not a shared widget: each call makes a new shine with its own fade. It also
    // keeps the class private to this file.
    controller->shineTemplate = [] { return std::make_shared<ShineEffect>(); };
    controller->RefreshBlockingObject();
    // Until the loading screen's start shows it, the screen is not there.
    ui->managementGroup->alpha = 0;
    ui->managementGroup->blocksRaycasts = false;
    ui->managementGroup->interactable = false;
    return object.Get();
}
