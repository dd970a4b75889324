/*
 * Builds the duty screen's widget tree in code and hands the pieces to one InGameUI component.
 * Build makes the canvas, a transparent full-screen layer and the top bar, then passes the same
 * InGameUI through a chain of part builders that add widgets and store them in its fields. The end
 * of Build reads those fields back to tie the top bar's buttons to their drop panels, so the part
 * builders must run first. Positions are measured from the parent's top left corner with y growing
 * downwards, except where anchors are set by hand.
 */
#include "ui/duty/root/InGameUIBuilder.h"

#include "ui/duty/root/DutyWidgets.h"

#include <algorithm>

#include "app/state/GameStateServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/incidentpanels/IncidentPanelsBuilder.h"
#include "ui/duty/mapoverlays/MapLayerList.h"
#include "ui/duty/reinforcements/ReinforcementsCursor.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "ui/duty/topbar/ReputationDisplays.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/topbar/TimeSpeedControls.h"
#include "ui/duty/topbar/TopPanelInfo.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/duty/topbar/WeatherTooltip.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/lists/ScrollList.h"
#include "ui/toolkit/looks/ShineOverlay.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

using engine::Color;
using engine::Vector2;

namespace {

// Alpha below 1 lets a little of the map show through the bar and the panels; the buttons are
// opaque.
const Color kBar{0.07f, 0.09f, 0.13f, 0.92f};
const Color kPanel{0.09f, 0.12f, 0.17f, 0.95f};
const Color kButton{0.20f, 0.26f, 0.36f, 1};
const Color kTextColor = DutyWidgets::kText;
const Color kDim{0.62f, 0.68f, 0.76f, 1};
// A lit tab title runs from white at its top to amber at its foot.
const engine::VertexGradient kLitTitle{Color::White(), Color{1, 0.72f, 0.25f, 1}};
// The drop panels and the call icon are placed from these sizes and follow a change. The other
// children of the bar have fixed x positions, the last of them ending at 584 + 150 = 734, and do
// not.
constexpr float kBarWidth = 900, kBarHeight = 56;

using DutyWidgets::Put;

// Supplies the default size and left alignment, so a call names them just where they differ.
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float x, float y, float w, float h,
                                    float size = 16, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return DutyWidgets::Label(parent, name, x, y, w, h, size, align);
}

// With no sprite given the image starts empty, as the weather icons do, and whoever holds the
// pointer sets the picture later.
std::shared_ptr<engine::Image> Icon(engine::Widget& parent, const char* name, float x, float y, float side,
                                    std::shared_ptr<engine::Sprite> sprite = nullptr) {
    auto image = Put<engine::Image>(parent, name, x, y, side, side);
    image->SetSprite(std::move(sprite));
    image->preserveAspect = true;
    // Icons sit on top of buttons; taking no raycasts, they leave the press to the button beneath.
    image->raycastTarget = false;
    return image;
}

std::shared_ptr<engine::Button> ButtonAt(engine::Widget& parent, const char* name, float x, float y, float w, float h) {
    auto button = Put<engine::Button>(parent, name, x, y, w, h);
    button->color = kButton;
    return button;
}

// A drop panel under the top bar, hidden until its opener shows it.
std::shared_ptr<TopPanelObject> DropPanel(engine::Widget& hud, const char* name, float x, float width, float height) {
    // The panel has to be a TopPanelObject: Build casts the stored widget back to this type
    // without a check.
    auto panel = hud.AddChild<TopPanelObject>(name);
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->SetPivot({0, 1});
    // The anchor is the middle of the screen's top, so going back half the bar's width makes x
    // count from the bar's left edge. For x = 262 this gives -450 + 262 = -188, right under the
    // button placed at 262 in the bar. The bar's foot lies 4 + 56 = 60 down and the panel starts
    // at 66, which leaves a gap of 6.
    panel->SetAnchoredPosition({-kBarWidth / 2 + x, -(kBarHeight + 10)});
    panel->SetSizeDelta({width, height});
    panel->color = kPanel;
    panel->SetActive(false);
    return panel;
}

// The shine over the weather bar after a change.
std::shared_ptr<engine::Widget> MakeShine() {
    // Returns a new widget with no parent at each call; BuildWeatherParts stores the function
    // itself, not one shine.
    return std::make_shared<ShineOverlay>("WeatherShine", Color{1, 0.95f, 0.6f, 0.35f});
}

// Makes the speed button and the clock in the bar, then the drop panel with the pause and speed
// buttons. The switchers that light those buttons are joined in one highlight group.
void BuildTimeParts(InGameUI& ui, engine::Widget& bar, engine::Widget& hud) {
    ui.spritePause = FlatIcons::SpeedIcon(0);
    ui.spriteTimeSpeed1 = FlatIcons::SpeedIcon(1);
    ui.spriteTimeSpeed2 = FlatIcons::SpeedIcon(2);
    ui.spriteTimeSpeed3 = FlatIcons::SpeedIcon(3);
    ui.spriteTimeSpeed4 = FlatIcons::SpeedIcon(4);

    // 48 high at y 4 centres the button in the bar of 56.
    ui.speedButton = Put<SpeedButton>(bar, "TimeButton", 6, 4, 48, 48);
    ui.speedButton->color = kButton;
    ui.timeTopImage = Icon(*ui.speedButton, "TimeIcon", 6, 6, 36, ui.spriteTimeSpeed2);

    // The duty time bar with the time left and the clock.
    auto timeBox = Put<engine::Panel>(bar, "DutyTime", 62, 6, 190, 44);
    // A transparent holder: it groups the clock, the time left and the fill bar, and neither draws
    // nor catches the pointer.
    timeBox->color = Color{0, 0, 0, 0};
    timeBox->raycastTarget = false;
    auto back = Put<engine::Image>(*timeBox, "TimeBarBack", 0, 32, 190, 8);
    back->color = Color{0.22f, 0.25f, 0.30f, 1};
    back->raycastTarget = false;
    // Same rectangle as the grey back, so the unfilled share of the bar shows the back. The fill
    // starts at 0, an empty bar.
    ui.timeFillBar = Put<engine::Image>(*timeBox, "TimeFillBar", 0, 32, 190, 8);
    ui.timeFillBar->type = engine::ImageType::Filled;
    ui.timeFillBar->fillMethod = engine::FillMethod::Horizontal;
    ui.timeFillBar->fillAmount = 0;
    ui.timeFillBar->color = Color{0.98f, 0.71f, 0.20f, 1};
    ui.timeFillBar->raycastTarget = false;
    // The colour-change fields point at the same image and clock text as the display fields, so a
    // change through either is seen in both.
    ui.imageToChangeColor = ui.timeFillBar;
    auto displayer = Put<TimeLeftDisplayer>(*timeBox, "TimeLeftDisplayer", 0, 0, 190, 30);
    displayer->time = Label(*displayer, "Clock", 0, 0, 80, 30, 22);
    displayer->timeLeftText = Label(*displayer, "TimeLeft", 90, 0, 100, 30, 16, engine::TextAnchor::MiddleRight);
    displayer->timeLeftText->color = kDim;
    ui.textToChangeColor = displayer->time;

    // The time drop panel: pause and the four speeds.
    auto panel = DropPanel(hud, "TimePanel", 0, 300, 64);
    // Build later takes the panel from this field to make the time entry of the top bar.
    ui.timeTopBotomObjectToActive = panel;
    auto pause = ButtonAt(*panel, "PauseButton", 10, 8, 48, 48);
    Icon(*pause, "Icon", 8, 8, 32, ui.spritePause);
    ui.pauseButtonInteractableChange = std::make_shared<ButtonInteractableChange>(pause);
    ui.highlightGroup = std::make_shared<TimeButtonHighlightGroup>();
    ui.pauseButtonSwitcher = std::make_shared<TimeSpeedGradientSwitcher>(pause, true);
    // Pointers to the InGameUI fields themselves, so the loop below fills those fields directly.
    // The five arrays run in parallel: entry i of each describes the same button, and a reordering
    // in one has to be made in the others.
    std::shared_ptr<engine::Button>* speeds[] = {&ui.speed1Button, &ui.speed2Button, &ui.speed3Button,
                                                 &ui.speed4Button};
    std::shared_ptr<TimeSpeedGradientSwitcher>* switchers[] = {&ui.speed1ButtonSwitcher, &ui.speed2ButtonSwitcher,
                                                               &ui.speed3ButtonSwitcher, &ui.speed4ButtonSwitcher};
    const char* names[] = {"Speed1Button", "Speed2Button", "Speed3Button", "Speed4Button"};
    const char* multipliers[] = {"x1", "x5", "x10", "x20"};
    const float speedValues[] = {1, 5, 10, 20};
    // The group and its switchers point at each other with raw pointers, which keeps them from
    // owning one another in a circle. The shared pointers in InGameUI keep both sides alive, so
    // replacing one of those fields alone would leave a dangling pointer in the other side.
    ui.highlightGroup->pause = ui.pauseButtonSwitcher.get();
    // Pause goes in first, so it has index 0 in the group and the speeds follow as 1 to 4.
    ui.highlightGroup->gradientsSwitcher.push_back(ui.pauseButtonSwitcher.get());
    ui.pauseButtonSwitcher->group = ui.highlightGroup.get();
    // Buttons stand 56 apart with a width of 48, so their left edges are 68, 124, 180 and 236, and
    // the last ends at 284 inside the panel's 300.
    for (int i = 0; i < 4; ++i) {
        *speeds[i] = ButtonAt(*panel, names[i], 68 + 56.0f * static_cast<float>(i), 8, 48, 48);
        // Icon 0 is the pause picture, hence i + 1: the button x1 gets icon 1 and the button x20
        // gets icon 4.
        Icon(**speeds[i], "Icon", 8, 4, 30, FlatIcons::SpeedIcon(i + 1));
        auto caption = Label(**speeds[i], "Multiplier", 0, 32, 48, 16, 12, engine::TextAnchor::MiddleCenter);
        caption->SetText(multipliers[i]);
        *switchers[i] = std::make_shared<TimeSpeedGradientSwitcher>(*speeds[i]);
        (*switchers[i])->caption = caption;
        (*switchers[i])->button = *speeds[i];
        (*switchers[i])->speed = speedValues[i];
        (*switchers[i])->WatchCalls();
        (*switchers[i])->group = ui.highlightGroup.get();
        // The switcher joins the list after its caption, button, speed and group are set, so the
        // group holds no half-filled entry from this loop.
        ui.highlightGroup->gradientsSwitcher.push_back(switchers[i]->get());
    }
}

// Makes the weather button with its three stacked views, the mode button beside it and the drop
// panel with the details.
void BuildWeatherParts(InGameUI& ui, engine::Widget& bar, engine::Widget& hud) {
    ui.weatherSprites = FlatIcons::WeatherSet();
    // The x positions in the bar are laid out by hand: this button covers 262 to 542, the mode
    // button 546 to 574 and the reputation button starts at 584. Widening one means moving those
    // to its right.
    ui.weatherTopButton = ButtonAt(bar, "WeatherButton", 262, 4, 280, 48);
    ui.weatherShineParent = ui.weatherTopButton;
    auto& button = *ui.weatherTopButton;
    // The three views of the bar; the wind view first.
    ui.windInfo = Put<engine::Widget>(button, "WindInfo", 0, 0, 280, 48);
    ui.windlessArrow = Icon(*ui.windInfo, "WindlessArrow", 6, 10, 28, FlatIcons::WindlessIcon());
    // The field holds a plain widget, so the colour needs a cast; it is valid because Icon has
    // just made an Image.
    static_cast<engine::Image&>(*ui.windlessArrow).color = kDim;
    ui.windText = Label(*ui.windInfo, "WindText", 40, 0, 236, 48, 14);
    ui.weatherInfo = Put<engine::Widget>(button, "WeatherInfo", 0, 0, 280, 48);
    ui.weatherIcon = Icon(*ui.weatherInfo, "WeatherIcon", 6, 4, 40);
    ui.weatherText = Label(*ui.weatherInfo, "WeatherText", 52, 0, 224, 48, 15);
    // The three views fill the same 280 by 48 rectangle, so two of them start hidden; showing two
    // at once would print one text over the other.
    ui.weatherInfo->SetActive(false);
    ui.rainInfo = Put<engine::Widget>(button, "RainInfo", 0, 0, 280, 48);
    ui.rainText = Label(*ui.rainInfo, "RainText", 10, 0, 266, 48, 15);
    ui.rainInfo->SetActive(false);
    ui.weatherModeToggle = ButtonAt(bar, "WeatherModeButton", 546, 4, 28, 48);
    Label(*ui.weatherModeToggle, "Arrow", 0, 0, 28, 48, 18, engine::TextAnchor::MiddleCenter)->SetText(">");
    ui.shineOverlay = &MakeShine;

    // The weather drop panel.
    auto panel = DropPanel(hud, "WeatherPanel", 262, 320, 150);
    // Kept for Build, which makes the weather entry from it, as with the time panel.
    ui.weatherTopObject = panel;
    // The tooltip is no widget of the tree but an object that holds pointers to the panel's labels
    // and icons; the InGameUI field set at the end keeps it alive.
    auto tooltip = std::make_shared<WeatherTooltip>();
    tooltip->weatherSprites = ui.weatherSprites;
    tooltip->weatherIcon = Icon(*panel, "WeatherIcon", 12, 12, 56);
    tooltip->temperature = Label(*panel, "Temperature", 80, 10, 120, 30, 24);
    tooltip->weatherDescription = Label(*panel, "WeatherDescription", 80, 40, 230, 24, 16);
    // The arrow and the windless icon share one centre: 24 + 6 and 84 + 18 give (30, 102), and 16
    // + 14 and 88 + 14 give the same. Swapping one for the other therefore doesn't shift the
    // picture; move them together.
    tooltip->windArrow = Put<WindArrow>(*panel, "WindArrow", 24, 84, 12, 36);
    tooltip->windArrow->color = kTextColor;
    tooltip->windArrow->raycastTarget = false;
    tooltip->windlessArrow = Icon(*panel, "Windless", 16, 88, 28, FlatIcons::WindlessIcon());
    static_cast<engine::Image&>(*tooltip->windlessArrow).color = kDim;
    tooltip->windSpeed = Label(*panel, "WindSpeed", 56, 76, 100, 24, 16);
    tooltip->windDirection = Label(*panel, "WindDirection", 56, 100, 250, 24, 14);
    // The right-hand column ends at 170 + 140 = 310, which leaves a margin of 10 in the panel's
    // 320.
    tooltip->precipitation = Label(*panel, "Precipitation", 170, 76, 140, 24, 16, engine::TextAnchor::MiddleRight);
    tooltip->precipitationType =
        Label(*panel, "PrecipitationType", 170, 100, 140, 24, 14, engine::TextAnchor::MiddleRight);
    ui.weatherTooltip = tooltip;
}

// Makes the reputation button with its total and the drop panel with three summary lines above a
// list of rows.
void BuildReputationParts(InGameUI& ui, engine::Widget& bar, engine::Widget& hud) {
    // The template database is shared and outlives one build, while Build runs at each load of the
    // gameplay scene; the check keeps a second build from adding the template again.
    if (!UiTemplateDatabase::Main().Exists(ReputationLabel::kTemplate))
        UiTemplateDatabase::Main().Add(ReputationLabel::kTemplate, &ReputationLabel::BuildTemplate);
    auto list = std::make_shared<ReputationLayerList>();
    list->buttonOpen = ButtonAt(bar, "ReputationButton", 584, 4, 150, 48);
    auto caption = Label(*list->buttonOpen, "Caption", 8, 0, 80, 48, 14);
    GameStateServices::Localize(caption, "text.descriptions.Reputation");
    list->allReputation = Label(*list->buttonOpen, "Total", 88, 0, 56, 48, 20, engine::TextAnchor::MiddleRight);
    list->allReputation->SetText("0");

    // 584 + 316 = 900, so the panel's right edge is flush with the bar's.
    auto panel = DropPanel(hud, "ReputationPanel", 584, 316, 370);
    list->_reputationTooltipAll = panel;
    for (int i = 0; i < 3; ++i) {
        // The lines start at 10, 38 and 66; the last ends at 92, just above the list at 100.
        const float y = 10 + 28.0f * static_cast<float>(i);
        auto line = Put<engine::Widget>(*panel, "SummaryLine", 10, y, 296, 26);
        list->summary[i].line = line;
        list->summary[i].text = Label(*line, "Title", 0, 0, 230, 26, 15);
        list->summary[i].textValue = Label(*line, "Value", 230, 0, 66, 26, 15, engine::TextAnchor::MiddleRight);
        // The lines start hidden, so an unfilled one shows no blank row.
        line->SetActive(false);
    }
    // Takes the same place as the first summary line and starts visible, so it has to be hidden
    // whenever that line is shown.
    auto none = Label(*panel, "NoReputationChange", 10, 10, 296, 26, 15);
    GameStateServices::Localize(none, "text.descriptions.No reputation change");
    list->noReputationChangeObj = none;
    auto content = Put<engine::Panel>(*panel, "List", 10, 100, 296, 260);
    content->color = Color{0, 0, 0, 0.2f};
    auto& column = content->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    // Without forced expansion a few rows keep their own height at the top instead of being
    // stretched over the 260 of the list.
    column.SetChildForceExpandHeight(false);
    column.SetSpacing(2);
    list->ContentRoot = content;
    list->listObject = content;
    ui.reputationLayerList = list;
}

// Adds the template if the name is still free; the first function registered under a name stays,
// and a later call with another function changes nothing.
void RegisterTemplate(const char* name, std::shared_ptr<engine::Widget> (*build)()) {
    if (!UiTemplateDatabase::Main().Exists(name)) UiTemplateDatabase::Main().Add(name, build);
}

// A side panel at the screen's right edge, hidden until opened.
std::shared_ptr<engine::Panel> SidePanel(engine::Widget& hud, const char* name, float width, float height) {
    auto panel = hud.AddChild<engine::Panel>(name);
    panel->SetAnchors({1, 0.5f}, {1, 0.5f});
    panel->SetPivot({1, 0.5f});
    // The 44 units at the right edge are the strip for the edge buttons, which reach from 40 to 4
    // units off the edge. The units list and the selected-unit panel both use this place, so they
    // cover each other if both are open.
    panel->SetAnchoredPosition({-44, 0});
    panel->SetSizeDelta({width, height});
    panel->color = kPanel;
    panel->SetActive(false);
    return panel;
}

// A tall button on the right edge, with y counted from the middle of the screen and upwards. At 60
// and -60, buttons 96 high cover 12 to 108 and -108 to -12, which leaves 24 between them.
std::shared_ptr<engine::Button> EdgeButton(engine::Widget& hud, const char* name, float y, const char* caption) {
    auto button = hud.AddChild<engine::Button>(name);
    button->SetAnchors({1, 0.5f}, {1, 0.5f});
    button->SetPivot({1, 0.5f});
    button->SetAnchoredPosition({-4, y});
    button->SetSizeDelta({36, 96});
    button->color = kButton;
    Label(*button, "Caption", 0, 0, 36, 96, 20, engine::TextAnchor::MiddleCenter)->SetText(caption);
    return button;
}

// A side panel's shaded backing whose rows scroll inside it.
std::shared_ptr<engine::Panel> ScrolledRows(engine::Widget& panel, const char* name, float y, float height,
                                            std::shared_ptr<engine::Widget>& content) {
    auto backing = Put<engine::Panel>(panel, name, 6, y, 300, height);
    backing->color = Color{0, 0, 0, 0.15f};
    backing->raycastTarget = false;
    // Make hands the scrolled widget back through content. Rows belong in content, while the
    // returned backing is what a caller shows or hides as a whole.
    ScrollList::Make(*backing, "Scroll", content, 2)->Stretch();
    return backing;
}

// Builds one side panel with two tabs. The UnitsList object owns the panel's unit side,
// UnitsReinforcementsPanel gets the pieces to switch between, and ReinforcementsList gets the rows
// of the second tab.
void BuildUnitsList(InGameUI& ui, engine::Widget& hud) {
    RegisterTemplate("UnitListInfo", &UnitListInfo::BuildTemplate);
    auto list = std::make_shared<UnitsList>();
    list->TemplateName = "UnitListInfo";
    list->panel = SidePanel(hud, "UnitsListPanel", 312, 470);
    // Two tabs share the panel: the units and the reinforcements on offer.
    auto tabs = std::make_shared<UnitsReinforcementsPanel>();
    // The top row is divided by hand: this tab covers 6 to 134, the other 138 to 272 and the arrow
    // 276 to 306, in line with the right edge of the rows below.
    tabs->unitsButton = ButtonAt(*list->panel, "UnitsTab", 6, 4, 128, 26);
    // The titles' own colour is the dim one: the shown tab's title is white.
    auto unitsTitle = Label(*tabs->unitsButton, "Title", 8, 0, 112, 26, 16);
    unitsTitle->color = kDim;
    unitsTitle->colorGradient = kLitTitle;
    GameStateServices::Localize(unitsTitle, "text.descriptions.Units");
    tabs->reinforcementsButton = ButtonAt(*list->panel, "ReinforcementsTab", 138, 4, 134, 26);
    auto reinforcementsTitle = Label(*tabs->reinforcementsButton, "Title", 8, 0, 118, 26, 15);
    reinforcementsTitle->color = kDim;
    reinforcementsTitle->colorGradient = kLitTitle;
    GameStateServices::Localize(reinforcementsTitle, "text.descriptions.Reinforcements");
    list->arrowButton = ButtonAt(*list->panel, "ArrowButton", 276, 4, 30, 26);
    Label(*list->arrowButton, "Arrow", 0, 0, 30, 26, 16, engine::TextAnchor::MiddleCenter)->SetText(">");
    list->arrowButtonButtonInteractableChange = std::make_unique<ButtonInteractableChange>(list->arrowButton);
    // The filter buttons (all, then one per service) and the two sort buttons.
    using O = ManagementObject::ObjectType;
    // Paired by index with the captions below, so both lists need the same order. NONE stands for
    // the filter that shows all services.
    const std::pair<O, const char*> filters[] = {{O::NONE, "AllFilter"},       {O::POLICE, "PoliceFilter"},
                                                 {O::MEDICAL, "MedicalFilter"}, {O::FIRE, "FireFilter"},
                                                 {O::ARMY, "ArmyFilter"}};
    const char* captions[] = {"text.descriptions.All", "text.descriptions.POLICE", "text.descriptions.MEDICAL",
                              "text.descriptions.FIRE", "text.descriptions.ARMY"};
    auto filterBar = Put<engine::Widget>(*list->panel, "Filters", 6, 34, 300, 26);
    // Five buttons at a step of 60 and a width of 56 end at 4 * 60 + 56 = 296, within the filter
    // bar's 300. A sixth would not fit.
    for (int i = 0; i < 5; ++i) {
        auto button = ButtonAt(*filterBar, filters[i].second, 60.0f * static_cast<float>(i), 0, 56, 26);
        GameStateServices::Localize(Label(*button, "Caption", 2, 0, 52, 22, 11, engine::TextAnchor::MiddleCenter),
                                    captions[i]);
        // The strip lies under the caption, from 22 to 25 of the button's 26, and takes no pointer
        // events so the whole button stays clickable.
        auto dot = Put<engine::Panel>(*button, "SelectionDot", 4, 22, 48, 3);
        dot->color = Color{0.98f, 0.71f, 0.20f, 1};
        dot->raycastTarget = false;
        // The filter gets a raw pointer to the list that is about to own it; a shared pointer here
        // would make a circle that never frees either.
        auto filter = std::make_unique<SquadPriorityFilterButton>(filters[i].first, list.get());
        // Set before Start is called, so the filter already has its strip when it receives its
        // button.
        filter->SelectionDot = dot;
        filter->Start(button);
        list->filterButtons.push_back(std::move(filter));
    }
    list->unitsButton = ButtonAt(*list->panel, "SortByName", 6, 64, 146, 24);
    list->unitsText = Label(*list->unitsButton, "Caption", 6, 0, 134, 24, 13);
    GameStateServices::Localize(list->unitsText, "text.descriptions.Sort by name");
    list->priorityButton = ButtonAt(*list->panel, "SortByStatus", 160, 64, 146, 24);
    list->priorityText = Label(*list->priorityButton, "Caption", 6, 0, 134, 24, 13);
    GameStateServices::Localize(list->priorityText, "text.descriptions.Sort by status");
    // A duty may bring two dozen squads: the rows scroll rather than squeeze.
    std::shared_ptr<engine::Widget> content;
    // Both tabs' rows end at the same height: 94 + 370 = 464 here and 34 + 430 = 464 for the
    // offer.
    auto backing = ScrolledRows(*list->panel, "ListBacking", 94, 370, content);
    list->ContentRoot = content;
    tabs->unitsList = backing;
    // The offer's rows begin at 34 and so cover the place of the filters and sort buttons. The
    // tabs object gets those as well as the two lists, since they belong to the units tab alone.
    tabs->elementsToActivateWhenUnitButtonClicked = {list->unitsButton, list->priorityButton};
    tabs->unitsFilters = filterBar;

    RegisterTemplate(ReinforcementsLabel::kTemplate, &ReinforcementsLabel::BuildTemplate);
    auto reinforcements = std::make_shared<ReinforcementsList>();
    std::shared_ptr<engine::Widget> offerContent;
    auto offer = ScrolledRows(*list->panel, "ReinforcementsBacking", 34, 430, offerContent);
    reinforcements->ContentRoot = offerContent;
    // The units tab is the one shown first; hiding the backing hides the scrolled rows inside it
    // too.
    offer->SetActive(false);
    tabs->reinforcementsList = offer;
    ui.reinforcementsList = reinforcements;
    ui.unitsReinforcementsPanel = tabs;

    list->expandButton = EdgeButton(hud, "UnitsListButton", 60, "U");
    list->expandButtonObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(list->expandButton);
    // InGameUI keeps what DressSideButton returns for the edge button, while the list keeps the
    // button itself.
    ui.reinforcmenActivationButton = ui.DressSideButton(list->expandButton);
    ui.unitsList = list;
}

// Makes the panel for one unit: header and arrows, the unit's row, its crew, two order buttons and
// the patrol switch, stacked from top to bottom in a panel 300 high.
void BuildSelectedUnitPanel(InGameUI& ui, engine::Widget& hud) {
    RegisterTemplate("SelectedUnitInfo", &UnitInfo::BuildTemplate<SelectedUnitInfo>);
    RegisterTemplate(SelectedUnitTeamMemberTag::kTemplate, &SelectedUnitTeamMemberTag::BuildTemplate);
    auto panel = std::make_shared<SelectedUnitPanel>();
    panel->TemplateName = "SelectedUnitInfo";
    panel->panel = SidePanel(hud, "SelectedUnitPanel", 312, 300);
    panel->header = Label(*panel->panel, "Header", 10, 4, 200, 26, 17);
    panel->prevUnitButton = ButtonAt(*panel->panel, "PrevUnitButton", 208, 4, 30, 26);
    Label(*panel->prevUnitButton, "Arrow", 0, 0, 30, 26, 16, engine::TextAnchor::MiddleCenter)->SetText("<");
    panel->nextUnitButton = ButtonAt(*panel->panel, "NextUnitButton", 242, 4, 30, 26);
    Label(*panel->nextUnitButton, "Arrow", 0, 0, 30, 26, 16, engine::TextAnchor::MiddleCenter)->SetText(">");
    panel->arrowButton = ButtonAt(*panel->panel, "ArrowButton", 276, 4, 30, 26);
    Label(*panel->arrowButton, "Arrow", 0, 0, 30, 26, 16, engine::TextAnchor::MiddleCenter)->SetText("x");
    panel->arrowButtonObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(panel->arrowButton);
    // The unit's row fills its slot inside the panel's margins; placed by
    // its own anchors it stood partly past the panel, over the side buttons.
    auto row = Put<engine::Widget>(*panel->panel, "Row", 6, 34, 300, 58);
    // The layout group sets the row's width and height from the slot, so the template's own size
    // and anchors don't decide where it lands.
    auto& rowLine = row->SetLayoutGroup<engine::VerticalLayoutGroup>();
    rowLine.SetChildControlHeight(true);
    rowLine.SetChildControlWidth(true);
    rowLine.SetChildForceExpandHeight(false);
    panel->ContentRoot = row;
    auto crew = Put<engine::Panel>(*panel->panel, "Crew", 6, 96, 300, 70);
    crew->color = Color{0, 0, 0, 0.15f};
    auto& line = crew->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    // The opposite of the row above: seats keep their own size. Five seats of 52 with gaps of 4
    // take 276 of the 300; a sixth would need 332.
    line.SetChildControlHeight(false);
    line.SetChildControlWidth(false);
    line.SetChildForceExpandHeight(false);
    line.SetChildForceExpandWidth(false);
    line.SetSpacing(4);
    panel->selectedUnitTeamMemberTagList = std::make_shared<SelectedUnitTeamMemberTagList>();
    panel->selectedUnitTeamMemberTagList->ContentRoot = crew;
    // A factory: each call returns a fresh, empty seat without a parent, which the caller has to
    // add to the crew line.
    panel->placeholderSeatTemplate = [] {
        auto seat = std::make_shared<engine::Panel>("PlaceholderSeat");
        seat->SetSizeDelta({52, 64});
        // The size is given both as size and as preferred size, so the seat measures 52 by 64
        // whether or not a layout group controls its children.
        seat->SetPreferredWidth(52);
        seat->SetPreferredHeight(64);
        seat->color = Color{1, 1, 1, 0.08f};
        // The cast gives the lambda a return type of a plain widget pointer.
        seat->raycastTarget = false;
        return std::static_pointer_cast<engine::Widget>(seat);
    };
    panel->orderButton = ButtonAt(*panel->panel, "OrderButton", 6, 176, 300, 34);
    panel->orderButtonText = Label(*panel->orderButton, "Caption", 10, 0, 280, 34, 15);
    panel->secondOrderButton = ButtonAt(*panel->panel, "SecondOrderButton", 6, 216, 300, 34);
    panel->secondOrderButtonText = Label(*panel->secondOrderButton, "Caption", 10, 0, 280, 34, 15);
    auto patrol = Put<engine::Widget>(*panel->panel, "Patrol", 6, 256, 300, 34);
    panel->patrolToggle = Put<engine::Toggle>(*patrol, "PatrolToggle", 0, 4, 26, 26);
    panel->patrolToggle->color = kButton;
    panel->patrolToggleText = Label(*patrol, "Caption", 34, 0, 260, 34, 15);
    // Hides the toggle and its caption together, as both are children of this holder; activating
    // the toggle alone wouldn't bring it back.
    patrol->SetActive(false);
    panel->activatorButton = EdgeButton(hud, "SelectedUnitButton", -60, "S");
    panel->activatorButtonObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(panel->activatorButton);
    ui.selectorActivationButton = ui.DressSideButton(panel->activatorButton);
    ui.selectUnitPanel = panel;
}

// The map-layer list in the top left corner, clear of the top bar and of the
// left side panels: its button opens and closes the switches under it.
void BuildMapLayers(InGameUI& ui, engine::Widget& hud) {
    RegisterTemplate(LayerLabel::kTemplate, &LayerLabel::BuildTemplate);
    auto list = std::make_shared<MapLayerList>();
    list->layerIconDatabase = LayerIconDatabase::Painted();
    ui.layersButton = ButtonAt(hud, "LayersButton", 4, 4, 182, 24);
    GameStateServices::Localize(Label(*ui.layersButton, "Caption", 8, 0, 166, 24, 14), "text.descriptions.Map layers");
    // The button ends at 4 + 24 = 28 and the panel starts at 30, with the same left edge and
    // width.
    auto panel = Put<engine::Panel>(hud, "LayersPanel", 4, 30, 182, 116);
    panel->color = kPanel;
    auto& column = panel->SetLayoutGroup<engine::VerticalLayoutGroup>();
    // Each switch keeps the size its template gives it; the group merely stacks them.
    column.SetChildControlHeight(false);
    column.SetChildControlWidth(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetPadding({3, 3, 2, 2});
    column.SetSpacing(1);
    panel->SetActive(false);
    list->parent = panel;
    ui.layersContent = panel;
    // The listener holds a raw pointer, so the panel must live as long as the button can be
    // clicked; both are children of the same hud. Each click flips the panel's own active flag,
    // and as it starts hidden the first click opens it.
    ui.layersButton->onClick.AddListener([content = panel.get()] { content->SetActive(!content->activeSelf()); });
    ui.mapLayers = list;
}

// The reinforcement cursor: the vehicle beside the pointer and, at the bottom
// of the screen, what to do with a cancel button.
void BuildReinforcementsCursor(InGameUI& ui, engine::Widget& hud, engine::GameObject& object) {
    // Unlike the lists above, the cursor is a component on the same game object as InGameUI. The
    // object owns it and InGameUI keeps a raw pointer, which is valid as long as that object
    // lives.
    auto* cursor = object.AddComponent<ReinforcementsCursor>();
    auto picture = hud.AddChild<engine::Panel>("ReinforcementsCursor");
    picture->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot at its top left corner, the picture hangs to the lower right of the point it
    // is placed at.
    picture->SetPivot({0, 1});
    picture->SetSizeDelta({44, 44});
    picture->color = Color{0, 0, 0, 0};
    // The picture stays beside the pointer, so neither it nor its two images may catch raycasts;
    // otherwise they could take the click meant for the target.
    picture->raycastTarget = false;
    picture->overlay = engine::OverlayKind::Tooltip;
    // The background fills the 44 square and the vehicle lies inside it with a margin of 4: 4 + 36
    // + 4 = 44.
    cursor->background = Put<engine::Image>(*picture, "Background", 0, 0, 44, 44);
    cursor->background->SetSprite(FlatIcons::UnitIcon("cell"));
    cursor->background->raycastTarget = false;
    cursor->vehicleIcon = Put<engine::Image>(*picture, "VehicleIcon", 4, 4, 36, 36);
    cursor->vehicleIcon->preserveAspect = true;
    cursor->vehicleIcon->raycastTarget = false;
    picture->SetActive(false);
    cursor->cursor = picture;

    // A separate widget from the picture, since it stays at the foot of the screen and its cancel
    // button must be clickable.
    auto bar = hud.AddChild<engine::Panel>("ReinforcementsCursorBar");
    bar->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetAnchoredPosition({0, 96});
    bar->SetSizeDelta({420, 40});
    bar->color = kPanel;
    GameStateServices::Localize(Label(*bar, "Caption", 10, 0, 300, 40, 15), "text.descriptions.ChooseReinforcementTarget");
    cursor->cancelBtn = ButtonAt(*bar, "CancelButton", 314, 6, 100, 28);
    GameStateServices::Localize(
        Label(*cursor->cancelBtn, "Caption", 0, 0, 100, 28, 14, engine::TextAnchor::MiddleCenter),
        "text.descriptions.Cancel");
    bar->SetActive(false);
    cursor->cancelBar = bar;
    ui.reinforcementsCursor = cursor;
}

}  // namespace

// Returns a raw pointer to the component; the game object created here owns it, so callers must
// not delete it.
InGameUI* InGameUIBuilder::Build() {
    auto canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    auto hud = canvas->AddChild<engine::Panel>("GameUI");
    hud->Stretch();
    hud->color = Color{0, 0, 0, 0};
    // The layer covers the whole screen, so it has to let the pointer through; otherwise clicks on
    // empty places would stop here and not reach what lies behind.
    hud->raycastTarget = false;

    auto backing = hud->AddChild<TopPanelInfoController>("TopPanelBacking");
    backing->SetAnchors({0.5f, 1}, {0.5f, 1});
    backing->SetPivot({0.5f, 1});
    // 56 + 4 = 60 down is exactly the foot of the bar, which itself starts 4 below the screen's
    // top. The backing starts with no height and, with its pivot at the top, grows downwards from
    // there.
    backing->SetAnchoredPosition({0, -(kBarHeight + 4)});
    backing->SetSizeDelta({kBarWidth, 0});
    backing->color = Color{0.05f, 0.07f, 0.10f, 0.6f};
    backing->raycastTarget = false;

    auto bar = hud->AddChild<engine::Panel>("TopBar");
    bar->SetAnchors({0.5f, 1}, {0.5f, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -4});
    bar->SetSizeDelta({kBarWidth, kBarHeight});
    bar->color = kBar;

    auto object = engine::GameObject::Create("InGameUI");
    auto* ui = object->AddComponent<InGameUI>();
    // Set before the part builders run, along with the canvas group, so the root fields are in
    // place when InGameUI is passed to them.
    ui->gameUICanvas = canvas;
    object->AddComponent<OrientationLayouts>()->ScaleCanvas(canvas);
    ui->canvasGroup = hud;
    BuildTimeParts(*ui, *bar, *hud);
    BuildWeatherParts(*ui, *bar, *hud);
    BuildReputationParts(*ui, *bar, *hud);
    BuildUnitsList(*ui, *hud);
    BuildSelectedUnitPanel(*ui, *hud);
    IncidentPanelsBuilder::Build(*ui, *hud);
    BuildMapLayers(*ui, *hud);
    // Also needs the game object, because it adds a component and not just widgets.
    BuildReinforcementsCursor(*ui, *hud, *object);

    ui->callNormalSprite = FlatIcons::CallIcon(false);
    ui->callOperatorSprite = FlatIcons::CallIcon(true);
    // Counted from the bar's right end: 900 - 52 = 848, and 848 + 44 = 892 leaves a margin of 8.
    ui->callIconImage = Icon(*bar, "CallIcon", kBarWidth - 52, 6, 44, ui->callNormalSprite);

    using Type = TopPanel::TopInformationType;
    // Adds an amber strip to the button and joins it with the panel in a TopPanel. The cast to
    // TopPanelObject is unchecked, so a panel passed here must come from DropPanel, as the three
    // below do.
    auto entry = [](Type type, std::shared_ptr<engine::Widget> panel, engine::Widget& button) {
        auto highlight = button.AddChild<engine::Panel>("Highlight");
        // The anchors span the button's bottom edge, so a width of 0 means no difference from the
        // button's width, and the strip is 3 high.
        highlight->SetAnchors({0, 0}, {1, 0});
        highlight->SetPivot({0.5f, 0});
        highlight->SetSizeDelta({0, 3});
        highlight->color = Color{0.98f, 0.71f, 0.20f, 1};
        highlight->raycastTarget = false;
        return std::make_shared<TopPanel>(type, std::static_pointer_cast<TopPanelObject>(panel), highlight);
    };
    // The time entry keeps its button in openSpeedPanelBtn, while the weather and reputation
    // entries use openPanelBtn.
    backing->timeTopInfo = entry(Type::Time, ui->timeTopBotomObjectToActive, *ui->speedButton);
    backing->timeTopInfo->openSpeedPanelBtn = ui->speedButton;
    backing->weatherTopInfo = entry(Type::Weather, ui->weatherTopObject, *ui->weatherTopButton);
    backing->weatherTopInfo->openPanelBtn = ui->weatherTopButton;
    backing->reputationTopInfo =
        entry(Type::Reputation, ui->reputationLayerList->_reputationTooltipAll, *ui->reputationLayerList->buttonOpen);
    backing->reputationTopInfo->openPanelBtn = ui->reputationLayerList->buttonOpen;
    ui->topPanelInfo = backing;
    return ui;
}
