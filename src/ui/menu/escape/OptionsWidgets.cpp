// The options window's widgets: four pages behind tabs, Save, Back and Reset.
#include <initializer_list>
#include <variant>

#include "app/state/LEManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menu/widgets/MenuLabel.h"
#include "ui/menu/widgets/MenuSwitch.h"
#include "ui/menu/escape/OptionsPanel.h"

namespace {

// These colours are opaque, alpha being 1. The field colour is nearly white, so DropdownRow gives
// its caption a dark text colour.
const engine::Color kPanel{0.06f, 0.08f, 0.12f, 1};
const engine::Color kButton{0.16f, 0.22f, 0.32f, 1};
const engine::Color kField{0.9f, 0.92f, 0.95f, 1};

// The lookup happens while the window is being built, so a caption gets the text of the language
// that is current at that moment.
std::string T(std::string_view key) { return LEManager::Get(key); }

// Starts out aligned to the left, as row captions need it; callers that want centred text change
// the alignment afterwards.
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, const std::string& text, float size) {
    return MenuLabel(parent, name, text, size, engine::TextAnchor::MiddleLeft);
}

// The preferred size of 160 by 40 is a wish to a parent with a layout group, as in the tab and
// button rows. Under a plain parent, such as the reset panel, the caller has to set anchors and
// size itself. captionOut hands back the label when the caller wants to change the caption later.
std::shared_ptr<engine::Button> Button(engine::Widget& parent, const char* name, const std::string& caption,
                                       std::shared_ptr<engine::Text>* captionOut = nullptr) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = kButton;
    button->SetPreferredHeight(40);
    button->SetPreferredWidth(160);
    auto label = Label(*button, "Text", caption, 18);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->Stretch();
    if (captionOut) *captionOut = label;
    return button;
}

// The pages share one rectangle of the window, and ShowPage keeps one of them visible. The tabs
// end 88 below the window's top (48 + 40) and the buttons 58 above its bottom (14 + 44), so the
// margins of 100 and 70 leave both clear. Height is not force-expanded, so the rows keep their own
// height instead of spreading over the page.
std::shared_ptr<engine::Widget> Column(engine::Widget& parent, const char* name) {
    auto page = parent.AddChild<engine::Widget>(name);
    page->Stretch(30, 70, 30, 100);
    auto& column = page->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(3);
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    return page;
}

// A row: the caption on the left, the control on the right half.
std::shared_ptr<engine::Widget> Row(engine::Widget& page, const char* name, const std::string& caption) {
    auto row = page.AddChild<engine::Widget>(name);
    row->SetPreferredHeight(28);
    auto label = Label(*row, "Label", caption, 17);
    // Anchors from 0 to 0.5 with a size delta of 0 make the caption exactly half the row wide at
    // any window size; ControlRow starts at the same 0.5.
    label->SetAnchors({0, 0}, {0.5f, 1});
    label->SetSizeDelta({0, 0});
    return row;
}

// A captioned row with its control in the right half.
template <class W>
std::shared_ptr<W> ControlRow(engine::Widget& page, const char* name, const std::string& caption, const char* controlName,
                              std::shared_ptr<engine::Widget>* rowOut = nullptr) {
    auto row = Row(page, name, caption);
    // A page that hides a setting needs the whole row, since hiding just the control would leave
    // its caption standing.
    if (rowOut) *rowOut = row;
    auto control = row->AddChild<W>(controlName);
    // A tenth of the height stays free above and below: in a row of 28 the control is 22.4 high.
    control->SetAnchors({0.5f, 0.1f}, {1, 0.9f});
    control->SetSizeDelta({0, 0});
    return control;
}

std::shared_ptr<engine::Toggle> ToggleRow(engine::Widget& page, const char* name, const std::string& caption,
                                          std::shared_ptr<engine::Widget>* rowOut = nullptr) {
    auto toggle = ControlRow<engine::Toggle>(page, name, caption, "Toggle", rowOut);
    // Replaces the anchors from ControlRow: both x anchors now stand at 0.5, so the width comes
    // from the size delta, 26, and the toggle stays a small box instead of filling half the row.
    toggle->SetAnchors({0.5f, 0.1f}, {0.5f, 0.9f});
    toggle->SetSizeDelta({26, 0});
    MenuSwitchBox(*toggle);
    return toggle;
}

std::shared_ptr<engine::Dropdown> DropdownRow(engine::Widget& page, const char* name, const std::string& caption,
                                              std::shared_ptr<engine::Widget>* rowOut = nullptr) {
    auto list = ControlRow<engine::Dropdown>(page, name, caption, "Dropdown", rowOut);
    list->color = kField;
    list->itemHeight = 30;
    list->itemFontSize = 17;
    // The dropdown writes its current choice into this child, so it must be assigned as
    // captionText. It takes no raycasts, which leaves clicks on the text to the dropdown beneath.
    auto shown = list->AddChild<engine::Text>("Label");
    shown->Stretch(8, 0, 8, 0);
    shown->SetFontSize(17);
    shown->color = {0.1f, 0.1f, 0.12f, 1};
    shown->raycastTarget = false;
    list->captionText = shown;
    return list;
}

std::shared_ptr<engine::Slider> SliderRow(engine::Widget& page, const char* name, const std::string& caption,
                                          std::shared_ptr<engine::Widget>* rowOut = nullptr) {
    auto slider = ControlRow<engine::Slider>(page, name, caption, "Slider", rowOut);
    slider->color = {0.18f, 0.20f, 0.24f, 1};
    // The fill has no size of its own and follows its anchors, through which the slider can show
    // its value once it is known as fillRect. Like the dropdown's caption it must not catch the
    // pointer, or dragging on the filled part would miss the slider.
    auto fill = slider->AddChild<engine::Image>("Fill");
    fill->color = {0.93f, 0.55f, 0.13f, 1};
    fill->raycastTarget = false;
    fill->SetSizeDelta({0, 0});
    slider->fillRect = fill;
    return slider;
}

// One row of a page; `row`, when given, receives the row (pages that hide
// rows keep them).
struct OptionRow {
    // Both strings are plain pointers that are not copied, so they have to outlive the row
    // description; the string literals used below do.
    const char* name;
    const char* captionKey;
    // The address of the panel's member that receives the control. Its type also picks the kind of
    // control: the address of a Toggle pointer makes a toggle row.
    std::variant<std::shared_ptr<engine::Dropdown>*, std::shared_ptr<engine::Toggle>*, std::shared_ptr<engine::Slider>*>
        control;
    // Stays null for rows that are not hidden or shown on their own.
    std::shared_ptr<engine::Widget>* row = nullptr;
};

// The overloads differ in the type of out, which is how AddRows reaches the right builder. The
// panel's member then shares ownership of the control with the widget tree.
void AddRow(engine::Widget& page, const OptionRow& r, std::shared_ptr<engine::Dropdown>* out) {
    *out = DropdownRow(page, r.name, T(r.captionKey), r.row);
}
void AddRow(engine::Widget& page, const OptionRow& r, std::shared_ptr<engine::Toggle>* out) {
    *out = ToggleRow(page, r.name, T(r.captionKey), r.row);
}
void AddRow(engine::Widget& page, const OptionRow& r, std::shared_ptr<engine::Slider>* out) {
    *out = SliderRow(page, r.name, T(r.captionKey), r.row);
}

// Rows are created in list order, which is the order on the page. A further kind of control needs
// both an alternative in OptionRow's variant and an AddRow overload, or the visit does not
// compile.
void AddRows(engine::Widget& page, std::initializer_list<OptionRow> rows) {
    for (const OptionRow& r : rows) std::visit([&](auto* out) { AddRow(page, r, out); }, r.control);
}

}  // namespace

// Has to run before Start, which attaches handlers to the buttons made here, and just once:
// BuildTabs appends to tabs, so a second run would leave eight of them for four pages.
void OptionsPanel::Build(engine::Widget& canvas) {
    auto window = canvas.AddChild<engine::Panel>("OptionsWindow");
    window->color = kPanel;
    window->SetSizeDelta({760, 620});
    // Opened over the menu, which waits until it closes.
    window->overlay = engine::OverlayKind::ModalDialog;
    // Activate and Close show and hide the whole window through this pointer.
    canvasObject = window;
    // Kept as a plain pointer for the pop-up of ResetToDefault, so the canvas must outlive this
    // panel's use of it.
    sceneLoaderCanvas = &canvas;

    auto title = Label(*window, "Title", T("text.descriptions.Options"), 26);
    title->alignment = engine::TextAnchor::MiddleCenter;
    // Both y anchors at the top and a pivot there pin the title to the upper edge: it covers 6 to
    // 46, and the tabs begin at 48.
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    title->SetSizeDelta({0, 40});
    title->SetAnchoredPosition({0, -6});
    BuildTabs(*window);
    // The order of these two calls counts: BuildSettingPages assigns the vector anew, so a
    // controls page added earlier would be lost. Afterwards it stands at index 3, matching its
    // tab.
    BuildSettingPages(*window);
    pages.push_back(BuildControlsPage(*window));
    BuildButtons(*window);
    // Needs the complete page vector, as it also hides the pages that are not chosen. Index 1
    // makes audio the first page seen.
    ShowPage(1);
    window->SetActive(false);
}

void OptionsPanel::BuildTabs(engine::Widget& window) {
    auto tabRow = window.AddChild<engine::Widget>("Tabs");
    tabRow->SetAnchors({0, 1}, {1, 1});
    tabRow->SetPivot({0.5f, 1});
    // 60 less than the window's 760 gives 700, the width of the pages below. Four tabs with three
    // gaps of 8 get (700 - 24) / 4 = 169 each.
    tabRow->SetSizeDelta({-60, 40});
    tabRow->SetAnchoredPosition({0, -48});
    auto& tabLayout = tabRow->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    tabLayout.SetSpacing(8);
    tabLayout.SetChildControlHeight(true);
    tabLayout.SetChildControlWidth(true);
    tabLayout.SetChildForceExpandWidth(true);
    const std::pair<const char*, const char*> kTabs[] = {{"GraphicsTab", "text.descriptions.Graphics"},
                                                         {"AudioTab", "text.descriptions.Audio"},
                                                         {"GameplayTab", "text.descriptions.Gameplay"},
                                                         {"ControlsTab", "text.descriptions.Controls"}};
    // Start ties a tab to the page with the same index, so a new tab needs its page at the same
    // place in pages.
    for (const auto& [name, key] : kTabs) tabs.push_back(Button(*tabRow, name, T(key)));
}

// The graphics, audio and gameplay pages: one row per setting.
void OptionsPanel::BuildSettingPages(engine::Widget& window) {
    auto graphics = Column(window, "GraphicsPage");
    graphics->Stretch(30, 70, 30, 100);
    // The addresses lead to members of graphicsOptions, which are filled as the rows are made. The
    // lists are still empty then; Init and Activate give them entries and a selection.
    AddRows(*graphics, {{"Resolution", "text.descriptions.Resolution", &graphicsOptions.resolution},
                        {"ScreenMode", "text.descriptions.ScreenMode", &graphicsOptions.fullscreenMode},
                        {"Quality", "text.descriptions.Quality", &graphicsOptions.quality},
                        {"AntiAliasing", "text.descriptions.AntiAliasing", &graphicsOptions.antiAliasing},
                        {"Vsync", "text.descriptions.Vsync", &graphicsOptions.vsyncTogle},
                        {"TargetFps", "text.descriptions.TargetFps", &graphicsOptions.targetFps}});

    // Audio.
    auto audio = Column(window, "AudioPage");
    audio->Stretch(30, 70, 30, 100);
    AddRows(*audio, {{"MainVolume", "text.descriptions.MainVolume", &audioOptions.mainSlider},
                     {"AmbientVolume", "text.descriptions.AmbientVolume", &audioOptions.ambientSlider},
                     {"BackgroundVolume", "text.descriptions.BackgroundVolume", &audioOptions.backgroundSlider},
                     {"DialogsVolume", "text.descriptions.DialogsVolume", &audioOptions.dialogsSlider},
                     {"MuteOperator", "text.descriptions.MuteOperator", &audioOptions.muteOperator}});

    // Gameplay.
    auto gameplay = Column(window, "GameplayPage");
    gameplay->Stretch(30, 70, 30, 100);
    GameplayOptionsPanel& g = gameplayOptions;
    // The page is 620 - 170 = 450 high. Fourteen rows of 28 with thirteen gaps of 3 take 431, so a
    // fifteenth row would need 462 and no longer fit. Three rows are handed back because
    // GameplayOptionsPanel::Activate and Init hide them; the facility range row is handed back for
    // Shown.
    AddRows(*gameplay, {{"Language", "text.descriptions.Language", &g.language, &g.languageRow},
                        {"ControlsType", "text.descriptions.ControlsType", &g.controlTypes},
                        {"Orientation", "text.descriptions.Orientation", &g.landscapeMode, &g.landscapeRow},
                        {"Tutorials", "text.descriptions.Tutorials", &g.tutorialsToggle},
                        {"Cutscenes", "text.descriptions.Cutscenes", &g.cutscenesToggle},
                        {"Subtitles", "text.descriptions.Subtitles", &g.subtitles},
                        {"HidePath", "text.descriptions.HidePath", &g.hidePathToggle},
                        {"Buildings3d", "text.descriptions.Buildings3d", &g.showBuildings3dToggle},
                        {"ImperialUnits", "text.descriptions.ImperialUnits", &g.imperialUnits},
                        {"Limit30Fps", "text.descriptions.Limit30Fps", &g.limit30Fps},
                        {"SearchAreas", "text.descriptions.SearchAreas", &g.searchArea},
                        {"UnitStatus", "text.descriptions.UnitStatus", &g.unitStatus},
                        {"FacilityRange", "text.descriptions.FacilityRange", &g.facilityRange, &g.facilityRangeRow},
                        {"RemoveMinorRoads", "text.descriptions.RemoveMinorRoads", &g.removeMinorRoadsToggle,
                         &g.removeMinorRoadsRow}});
    // Index 2 must remain the gameplay page, because ShowPage calls gameplayOptions.Shown for that
    // number.
    pages = {graphics, audio, gameplay};
}

// Controls: two columns of key buttons, the speeds below.
std::shared_ptr<engine::Widget> OptionsPanel::BuildControlsPage(engine::Widget& window) {
    auto controls = window.AddChild<engine::Widget>("ControlsPage");
    controls->Stretch(30, 70, 30, 100);
    ControlsOptionsPanel& c = controlsOptions;
    // The position in this table decides the place on the page: the first seven keys go to the
    // left column, the other seven to the right.
    const std::pair<const char*, ControlsButton*> kKeys[] = {
        {"Up", &c.upBtn},           {"Down", &c.downBtn},         {"Left", &c.leftBtn},
        {"Right", &c.rightBtn},     {"Speed1", &c.speed1Btn},     {"Speed2", &c.speed2Btn},
        {"Speed3", &c.speed3Btn},   {"Speed4", &c.speed4Btn},     {"Pause", &c.pauseBtn},
        {"Patrol", &c.patrolBtn},   {"GoToBase", &c.goToBaseBtn}, {"GoToAssignedPlace", &c.goToAssignedPlaceBtn},
        {"ShowManagement", &c.showManagementBtn}, {"BossMode", &c.bossModeBtn}};
    int i = 0;
    for (const auto& [name, key] : kKeys) {
        std::shared_ptr<engine::Widget> row;
        // The row name is also the end of the caption key: Up looks up text.descriptions.Key_Up,
        // so renaming a row changes the text it finds.
        key->button = ControlRow<engine::Button>(*controls, name, T(std::string("text.descriptions.Key_") + name),
                                                 "KeyBtn", &row);
        row->SetAnchors({i < 7 ? 0.0f : 0.52f, 1}, {i < 7 ? 0.48f : 1.0f, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, 32});
        // Patrol has i = 9: right column, and 9 % 7 = 2 puts it 72 below the top as third row.
        // Steps of 36 with rows 32 high leave gaps of 4.
        row->SetAnchoredPosition({0, -36.0f * static_cast<float>(i % 7)});
        key->button->color = kButton;
        // Empty for now; SetCurrentButton writes the key's name when the page is activated.
        key->text = Label(*key->button, "Text", "", 16);
        key->text->alignment = engine::TextAnchor::MiddleCenter;
        key->text->Stretch();
        ++i;
    }
    auto speeds = controls->AddChild<engine::Widget>("Speeds");
    // Pinned to the lower edge with a height of 110. The key rows end at 6 * 36 + 32 = 248 of the
    // page's 450, so the two areas do not meet.
    speeds->SetAnchors({0, 0}, {1, 0});
    speeds->SetPivot({0.5f, 0});
    speeds->SetSizeDelta({0, 110});
    auto& speedColumn = speeds->SetLayoutGroup<engine::VerticalLayoutGroup>();
    speedColumn.SetSpacing(6);
    speedColumn.SetChildControlHeight(true);
    speedColumn.SetChildControlWidth(true);
    speedColumn.SetChildForceExpandWidth(true);
    speedColumn.SetChildForceExpandHeight(false);
    AddRows(*speeds, {{"MouseSpeed", "text.descriptions.MouseSpeed", &c.mouseSpeedSlider},
                      {"KeyboardSpeed", "text.descriptions.KeyboardSpeed", &c.keyboardMovementSpeed}});
    c.changeKeyInfo = Label(*speeds, "ChangeKeyInfo", T("text.descriptions.ChangeKeyInfo"), 16);
    // Hidden until a click on a key button starts the wait; ShowChangeKeyInfo turns it on and off.
    c.changeKeyInfo->SetActive(false);
    return controls;
}

// Reset, back and save, and the reset's confirmation panel (the window itself
// asks through the dialog).
void OptionsPanel::BuildButtons(engine::Widget& window) {
    auto buttons = window.AddChild<engine::Widget>("Buttons");
    buttons->SetAnchors({0, 0}, {1, 0});
    buttons->SetPivot({0.5f, 0});
    buttons->SetSizeDelta({-60, 44});
    buttons->SetAnchoredPosition({0, 14});
    auto& buttonRow = buttons->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    buttonRow.SetSpacing(12);
    buttonRow.SetChildControlHeight(true);
    buttonRow.SetChildControlWidth(true);
    buttonRow.SetChildForceExpandWidth(true);
    // The layout places the buttons in the order they are added, so from left to right they read
    // reset, back, save.
    resetBtn = Button(*buttons, "ResetBtn", T("text.descriptions.Reset"));
    backBtn = Button(*buttons, "BackBtn", T("text.descriptions.Back"));
    saveBtn = Button(*buttons, "SaveBtn", T("text.descriptions.Save"));

    auto reset = window.AddChild<engine::Panel>("ResetPanel");
    reset->color = {0, 0, 0, 0.85f};
    reset->SetSizeDelta({420, 160});
    resetPanel.panel = reset;
    // The lower 60 stay free for the two buttons, which reach up to 12 + 40 = 52.
    Label(*reset, "Text", T("text.descriptions.Are you sure ?"), 18)->Stretch(10, 60, 10, 10);
    resetPanel.resetBtn = Button(*reset, "ResetBtn", T("text.descriptions.Restard"));
    // The buttons span 5 to 45 and 55 to 95 percent of the panel's 420, so each is 168 wide with
    // 42 between them.
    resetPanel.resetBtn->SetAnchors({0.05f, 0}, {0.45f, 0});
    resetPanel.resetBtn->SetPivot({0.5f, 0});
    resetPanel.resetBtn->SetSizeDelta({0, 40});
    resetPanel.resetBtn->SetAnchoredPosition({0, 12});
    resetPanel.cancelBtn = Button(*reset, "CancelBtn", T("text.descriptions.Text_CancelBtn_Buttons_Canvas_UIRoot (AddDistricts)"));
    resetPanel.cancelBtn->SetAnchors({0.55f, 0}, {0.95f, 0});
    resetPanel.cancelBtn->SetPivot({0.5f, 0});
    resetPanel.cancelBtn->SetSizeDelta({0, 40});
    resetPanel.cancelBtn->SetAnchoredPosition({0, 12});
    // Stays hidden until ResetPanel::Show; its Cancel and ResetData hide it again.
    reset->SetActive(false);
}
