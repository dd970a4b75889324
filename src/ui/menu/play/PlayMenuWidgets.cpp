// The menu scene's widgets: the panels of the play menu, the district view
// with its map, the career-stage and difficulty windows.
#include <tuple>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "ui/toolkit/lists/ScrollList.h"
#include "ui/menu/widgets/MenuLabel.h"
#include "ui/menu/widgets/MenuBackButton.h"
#include "ui/menu/widgets/MenuSwitch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/play/UrlButton.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"
#include "ui/toolkit/popup/PopUpWindow.h"

namespace {
// Slightly see-through, so the scene behind a panel stays faintly visible; the button and label
// colours below are opaque. The label colour serves the switch rows, whose text is made directly
// and not through the Label helper.
const engine::Color kPanel{0.06f, 0.08f, 0.12f, 0.92f};
const engine::Color kButton{0.16f, 0.22f, 0.32f, 1};
const engine::Color kLabel{0.92f, 0.94f, 0.97f, 1};

// Makes the text through MenuLabel, then reserves a height from the font size: 18 gives 28.8, 30
// gives 48. That is room for one line, so callers that turn on word wrap set a larger preferred
// height afterwards.
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, const std::string& text, float size) {
    auto label = MenuLabel(parent, name, text, size);
    label->SetPreferredHeight(size * 1.6f);
    return label;
}

// The caption is an ordinary child text stretched over the button. The preferred size of 300 by 44
// matters to a layout group only, so a button placed outside one needs its size delta set as well.
// Pass captionOut when the text must change later; with null the caption is still made, but no
// pointer to it is handed back. A caption given as a plain string gets no entry in the caption
// list.
std::shared_ptr<engine::Button> Button(engine::Widget& parent, const std::string& name, const std::string& caption,
                                       std::shared_ptr<engine::Text>* captionOut = nullptr) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = kButton;
    button->SetPreferredHeight(44);
    button->SetPreferredWidth(300);
    auto label = Label(*button, "Text", caption, 22);
    label->Stretch();
    if (captionOut) *captionOut = label;
    return button;
}

// Makes a panel that stacks its children downwards. The group sets each child's width and height
// from the layout values, so a child that should keep its own place must call SetIgnoreLayout.
// Spare height is not shared out among the children, which leaves it at the foot of the column.
std::shared_ptr<engine::Panel> Column(engine::Widget& parent, const char* name, engine::Vector2 size) {
    auto panel = parent.AddChild<engine::Panel>(name);
    panel->color = kPanel;
    panel->SetSizeDelta(size);
    auto& column = panel->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetPadding({30, 30, 25, 25});
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    return panel;
}

// A row of buttons sharing its width, one button high.
std::shared_ptr<engine::Panel> ButtonRow(engine::Widget& parent, const char* name) {
    auto buttons = parent.AddChild<engine::Panel>(name);
    buttons->color = {0, 0, 0, 0};
    buttons->SetPreferredHeight(44);
    // Its buttons fill its height, but it takes none of the column's spare
    // height (a row stood 300 pixels tall in a tall panel).
    buttons->SetFlexibleHeight(0);
    // The group shares the row's width among the buttons, but starts from their preferred widths.
    // Button's default of 300 is too wide for two in a side column, which is why callers lower it
    // to 150.
    auto& row = buttons->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandHeight(true);
    row.SetChildForceExpandWidth(true);
    return buttons;
}

// A caption from the language files, with its key, so that a language
// change can set it again.
struct Caption {
    std::string key, text;
    // Lets a Caption go wherever a string is wanted. The key is lost in that conversion, so a text
    // set this way has to be entered in the caption list separately. The reference is good only as
    // long as the Caption itself, which for T(...) as an argument means until the call's statement
    // ends.
    operator const std::string&() const { return text; }
};
// Looks the text up at once, in the language current at the time of the call, and keeps a copy of
// the key beside it. The key is copied into a string, so a temporary buffer may be passed.
Caption T(const char* key) { return {key, LEManager::Get(key)}; }

// The menu's captions while its widgets are built.
std::vector<std::pair<std::weak_ptr<engine::Text>, std::string>>* g_captions = nullptr;

// Chosen over the string overload whenever the argument is a Caption. Handing on text.text, and
// not the Caption, is what reaches the string version; handing on the Caption would call this
// function again without end.
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, const Caption& text, float size) {
    auto label = Label(parent, name, text.text, size);
    // The list holds weak pointers, so it does not keep a removed label alive, and a reader must
    // lock an entry before using it. Outside BuildWidgets g_captions is null and nothing is
    // recorded.
    if (g_captions) g_captions->emplace_back(label, text.key);
    return label;
}

// Builds the button through the string overload, then records its caption text with the key. The
// local label is always asked for, even when the caller passes no captionOut, because the list
// needs it.
std::shared_ptr<engine::Button> Button(engine::Widget& parent, const std::string& name, const Caption& caption,
                                       std::shared_ptr<engine::Text>* captionOut = nullptr) {
    std::shared_ptr<engine::Text> label;
    auto button = Button(parent, name, caption.text, &label);
    if (g_captions) g_captions->emplace_back(label, caption.key);
    if (captionOut) *captionOut = label;
    return button;
}

// Back at a column's foot, out of its flow, so that its own width holds
// (the column sets its flowing children's widths); the flow ends above it.
std::shared_ptr<engine::Button> ColumnBackButton(PlayMenuPanel& owner, engine::Panel& column) {
    std::shared_ptr<engine::Text> caption;
    auto button = Button(column, "BackBtn", T("text.descriptions.Back"), &caption);
    button->SetIgnoreLayout(true);
    button->SetAnchors({0.5f, 0}, {0.5f, 0});
    button->SetPivot({0.5f, 0});
    button->SetSizeDelta({300, 44});
    // The button takes the column's old bottom padding as its distance from the foot, and the
    // padding then grows by the button's height and one spacing. With a bottom padding of 25 the
    // button stands at 25 and the flow ends at 25 + 44 + 10 = 79. The position must be set before
    // SetPadding, or it would use the raised value. A second call on the same column would raise
    // the padding again. Without a vertical group the button keeps its anchors and size only.
    if (auto* flow = dynamic_cast<engine::VerticalLayoutGroup*>(column.layoutGroup())) {
        button->SetAnchoredPosition({0, flow->padding.bottom});
        engine::RectOffset padding = flow->padding;
        padding.bottom += button->sizeDelta.y + flow->spacing;
        flow->SetPadding(padding);
    }
    owner.backButtonLayout = LayOutMenuBackButton(button, caption);
    return button;
}
// A one-line text field with its grey hint.
std::shared_ptr<engine::InputField> Field(engine::Widget& parent, const char* name, const Caption& placeholder) {
    auto input = parent.AddChild<engine::InputField>(name);
    input->color = {0.9f, 0.92f, 0.95f, 1};
    input->SetPreferredHeight(36);
    auto text = input->AddChild<engine::Text>("Text");
    text->Stretch(8, 0, 8, 0);
    text->SetFontSize(18);
    text->color = {0.1f, 0.1f, 0.12f, 1};
    text->alignment = engine::TextAnchor::MiddleLeft;
    // Neither the text nor the hint takes the pointer, so a click on the words reaches the field
    // under them.
    text->raycastTarget = false;
    auto hint = input->AddChild<engine::Text>("Placeholder");
    hint->Stretch(8, 0, 8, 0);
    hint->SetFontSize(18);
    hint->color = {0.36f, 0.36f, 0.4f, 1};  // reads at 4.5:1 on the light field
    hint->alignment = engine::TextAnchor::MiddleLeft;
    hint->raycastTarget = false;
    hint->SetText(placeholder.text);
    // SetText received only the string, so the hint is entered in the list here, as the Caption
    // overload of Label does for its own texts.
    if (g_captions) g_captions->emplace_back(hint, placeholder.key);
    // The field works on two sibling texts with the same inset and font size, so typed text
    // appears just where the hint stood.
    input->textComponent = text;
    input->placeholder = hint;
    return input;
}
}  // namespace

// Builds the widget tree under one canvas, panel by panel. The order matters in places: the
// orientation component must exist before the title banner and the two views use it, and the
// district view must exist before the windows that are laid over it. The caption list is open only
// while this function runs, so captions made through the helpers later are not recorded.
void PlayMenu::BuildWidgets() {
    // Starts the list afresh, so that it holds only the labels made by this run.
    captions.clear();
    g_captions = &captions;
    // Its destructor clears the global on every way out, an exception included. Otherwise
    // g_captions would go on pointing into this menu after the build, and perhaps after the menu
    // is gone.
    struct Done {
        ~Done() { g_captions = nullptr; }
    } done;
    canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, 10);
    engine::Canvas& root = *canvas;
    // Made at most once and then kept. The build steps below dereference it without a check, so
    // this line has to stay ahead of them.
    if (!orientationLayouts) orientationLayouts = gameObject()->AddComponent<OrientationLayouts>();
    BuildMainPanel(root);
    BuildSavesExtrasAndCampaignPanels(root);
    BuildFreeGamePanel(root);
    // Scenarios.
    scenariosPanel->Build(root);
    BuildScenarioView(root);
    DistrictsViewSelectPanel* select = BuildDistrictsView(root);
    // Valid only after BuildDistrictsView, which sets panelObject. The windows below become
    // children of this view, so they are hidden along with it.
    engine::Widget& view = *districtsViewPanel.panelObject;
    BuildCustomizeWindow(view, *select);
    BuildCareerAndDifficultyWindows(view, *select);
    // The received-city dialog stands ready, hidden: nothing hands the menu a
    // city yet, and its play button has nothing to start.
    receivedCityPopUp.Build(root);
}

// Builds the first panel: heading, play button, a table of further buttons, the drawer and the
// title banner. It is left inactive.
void PlayMenu::BuildMainPanel(engine::Canvas& root) {
    auto main = Column(root, "MainPanel", {380, 500});
    // Spans the canvas's width, its sides set by the orientation below.
    main->SetAnchors({0, 0.5f}, {1, 0.5f});
    // With anchors at 0 and 1 the width is a difference from the canvas's width, so 0 means
    // exactly as wide. The 380 given to Column would make the panel 380 wider than the canvas.
    main->SetSizeDelta({0, 500});
    // Raised so that the panel with its open drawer (124 below it) stays in a
    // 720-pixel window.
    main->SetAnchoredPosition({0, 62});
    mainPanel.panelObject = main;
    Label(*main, "Title", T("text.descriptions.Title_PlayMenuPanel_Canvas"), 30);
    // The caption is a plain string, so it has no key in the caption list, and refreshing the
    // listed captions does not touch it. The text is kept in playBtnText so that it can be set as
    // needed.
    mainPanel.playBtn = Button(*main, "PlayBtn", "", &mainPanel.playBtnText);
    // Each row gives the widget name, the language key and the member that receives the button.
    // The rows' order is the order on screen, under the play button.
    const std::tuple<const char*, const char*, std::shared_ptr<engine::Button>*> kMainButtons[] = {
        {"CampaignBtn", "text.descriptions.Campaign", &mainPanel.campaignBtn},
        {"FreeGameBtn", "text.descriptions.Free game", &mainPanel.freeGameBtn},
        {"LoadBtn", "text.descriptions.Saved games", &mainPanel.loadBtn},
        {"ScenariosBtn", "text.descriptions.Scenarios", &mainPanel.scenariosBtn},
        {"ExtrasBtn", "text.descriptions.Extras", &mainPanel.extrasBtn},
        {"OptionsBtn", "text.descriptions.Options", &mainPanel.optionsBtn},
        {"MoreOptionsBtn", "text.descriptions.More", &mainPanel.moreOptions}};
    for (const auto& [name, key, button] : kMainButtons) *button = Button(*main, name, T(key));
    // The drawer slides out below the panel; its buttons take clicks only when it is open.
    auto drawer = Column(*main, "Drawer", {380, 130});
    // The drawer is a child of the panel, so it moves and hides with it, but it must not take a
    // slot in the column.
    drawer->SetIgnoreLayout(true);
    drawer->SetAnchors({0.5f, 0}, {0.5f, 0});
    drawer->SetPivot({0.5f, 1});
    mainPanel.drawer.drawer = drawer;
    // Both positions are those of the drawer's top edge, counted from the panel's foot, since the
    // pivot is at the top and the anchors at the bottom. Closed, the top is 40 above the foot and
    // overlaps the panel; open, it is 6 below the foot.
    mainPanel.drawer.closedPosition = {0, 40};
    mainPanel.drawer.openPosition = {0, -6};
    mainPanel.privacyPolicy = Button(*drawer, "PrivacyPolicyBtn", T("text.descriptions.Privacy policy"));
    mainPanel.creditsBtn = Button(*drawer, "CreditsBtn", T("text.descriptions.Credits"));
    mainPanel.drawer.Set(false);
    // Finds the heading by the widget name given to it above and dereferences the result at once,
    // so the two names have to stay the same.
    BuildTitleBanner(*main, *mainPanel.panelObject->Find("Title"));
    main->SetActive(false);
    // A column left of the room's middle on a wide screen, the whole width of a tall one.
    mainPanelOrientation = std::make_unique<MainMenuBaseOnOrientation>();
    // Both widgets are assigned before Start, which is called by hand because this object is held
    // by a unique_ptr and is not added as a component.
    mainPanelOrientation->parentCanvasTransform = &root;
    mainPanelOrientation->menuTransform = main;
    mainPanelOrientation->Start();
}

namespace {
// Loads a picture as a sprite covering the whole texture: one of 800 by 200 gives the rectangle 0,
// 0, 800, 200. A picture that cannot be read is logged and gives null, which the caller has to
// test.
std::shared_ptr<engine::Sprite> TitlePicture(const char* path) {
    std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture(path);
    if (!texture) {
        engine::Log::Warning(std::string("Menu title picture ") + path + " could not be read");
        return nullptr;
    }
    return engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}
}  // namespace

void PlayMenu::BuildTitleBanner(engine::Widget& main, engine::Widget& title) {
    auto tall = TitlePicture(kTitleTallPicture), wide = TitlePicture(kTitleWidePicture);
    // The banner swaps between the two pictures as the window turns, so it needs both. If either
    // is missing, nothing below runs: there is no banner, and the panel's heading stays visible
    // because the component that would hide it is never added.
    if (!tall || !wide) return;
    // Over the panel's top edge, clear of its column: a tall window has room
    // there for the stacked title at full size, a wide one (48 pixels over the
    // panel in 720) for the single line at half size.
    auto banner = main.AddChild<engine::Panel>("TitleBanner");
    // As an ordinary child the banner would become one more row of the column. Its anchors at the
    // top edge and its pivot at its own foot make it stand on the panel and grow upwards.
    banner->SetIgnoreLayout(true);
    banner->SetAnchors({0.5f, 1}, {0.5f, 1});
    banner->SetPivot({0.5f, 0});
    banner->SetSizeDelta(kTitleBannerSize);
    banner->color = engine::Color{0, 0, 0, 0};
    banner->raycastTarget = false;
    titleBanner = banner;
    // The plate is optional, unlike the two pictures: without it the banner still gets its title.
    if (auto plate = TitlePicture(kTitlePlatePicture)) {
        auto back = banner->AddChild<engine::Image>("Plate");
        back->Stretch();
        back->SetSprite(plate);
        back->raycastTarget = false;
        auto& turned = orientationLayouts->Add<BackImage>(back);
        turned.Start();
    }
    auto picture = banner->AddChild<engine::Image>("Picture");
    picture->Stretch(4, 4, 4, 4);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto& sprite = orientationLayouts->Add<SelectSpriteBaseOnOrientation>(picture);
    // The sprites are assigned before Start, so that its first choice already has both to pick
    // from. The stacked title belongs to the tall window, the single line to the wide one.
    sprite.portraitSprite = tall;
    sprite.landscapeSprite = wide;
    sprite.Start();
    orientationLayouts->Add<ObjScaleBaseOnOrientation>(banner).Start();
    // The panel's own heading says the same: a tall window's banner stands for it.
    auto& heading = orientationLayouts->Add<ActiveObjectOnOrientation>();
    // The heading arrives as a reference, and shared_from_this turns it into a shared pointer.
    // That works because the widget is already held by one.
    heading.objectToActive = title.shared_from_this();
    heading.Start();
}

void PlayMenu::BuildSavesExtrasAndCampaignPanels(engine::Canvas& root) {
    // Saved games.
    loadGamePanel->Build(root);
    // Below the list, clear of it: starts the save a hovered row showed on the globe.
    loadGameBtn = Button(root, "LoadGameBtn", T("text.descriptions.Load game"));
    loadGameBtn->SetAnchors({0.5f, 0}, {0.5f, 0});
    loadGameBtn->SetPivot({0.5f, 0});
    loadGameBtn->SetSizeDelta({300, 44});
    loadGameBtn->SetAnchoredPosition({0, 18});
    loadGameBtn->SetActive(false);

    // Extras: the map data's credit and its licence page.
    auto extras = Column(root, "ExtrasPanel", {420, 320});
    extrasPanel.panelObject = extras;
    Label(*extras, "Title", T("text.descriptions.Extras"), 28);
    auto mapData = Label(*extras, "MapData", T("text.descriptions.CREDITS_MAP_DATA"), 16);
    mapData->SetWordWrap(true);
    // Label reserved only 16 * 1.6 = 25.6, a single line. The credit wraps, so it gets a larger
    // height, set after the Label call that would otherwise decide it.
    mapData->SetPreferredHeight(90);
    // Held in a member, so the object tying the button to its page outlives this function.
    mapDataUrlButton = std::make_unique<UrlButton>();
    mapDataUrlButton->btn = Button(*extras, "MapDataBtn", T("text.descriptions.MapDataPage"));
    mapDataUrlButton->Set("https://www.openstreetmap.org/copyright");
    extrasPanel.backButton = ColumnBackButton(extrasPanel, *extras);
    extras->SetActive(false);

    // Campaign cities.
    auto campaign = Column(root, "CampaignPanel", {380, 220});
    campaignPanel.panelObject = campaign;
    Label(*campaign, "Title", T("text.descriptions.Campaign"), 28);
    // Each campaign city has a display name, a file name and its own button. The panel's 220 suits
    // one city: 25 of padding, the title's 44.8, a spacing of 10, the button's 44 and the 79 kept
    // at the foot for Back come to 202.8. Another city would add 54 and need a taller panel.
    PlayMenuPanelCampaign::CampaignButton monaco;
    monaco.cityName = "Monaco";
    monaco.cityFileName = "monaco";
    monaco.button = Button(*campaign, "Monaco", T("text.descriptions.Text_MonacoBtn_Cities_CampaignMenuPanel_Canvas"));
    campaignPanel.buttons.push_back(std::move(monaco));
    campaignPanel.backButton = ColumnBackButton(campaignPanel, *campaign);
    // Beside the wall screen, which the room camera frames while it is open.
    campaign->SetAnchoredPosition({-430, 0});
    campaign->SetActive(false);
}

void PlayMenu::BuildFreeGamePanel(engine::Canvas& root) {
    // A free game: the packaged cities, then the city search with its rows
    // (four in the panel's height, the rest scrolled to).
    const std::vector<std::string> files = PlayMenuPanelPackagedCities::PackagedCityFiles();
    // Every packaged city adds 54, a 44-high button and the column's spacing of 10; the fixed
    // parts cover the heading, the search controls, the list and Back. Two cities give 150 + 108 +
    // 452 = 710. A further control in this panel needs the fixed part raised by its height plus
    // 10.
    auto cities = Column(root, "FreeGamePanel", {380, 150 + 54.0f * files.size() + 452});
    // This local hides the member pointer of the same name for the rest of the function, hence the
    // dot and not the arrow.
    PlayMenuPanelSearch& searchPanel = *this->searchPanel;
    searchPanel.panelObject = cities;
    Label(*cities, "Title", T("text.descriptions.Free game"), 28);
    for (const std::string& file : files) {
        PlayMenuPanelPackagedCities::Row row;
        row.cityFileName = file;
        std::string caption = file;
        // Turns a file name such as monaco into Monaco. The empty test protects caption[0], and
        // the cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold. The name has no language key, so the string overload of
        // Button is used.
        if (!caption.empty()) caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
        row.button = Button(*cities, file, caption);
        searchPanel.rows.push_back(std::move(row));
    }
    {
        auto input = Field(*cities, "SearchInput", T("text.descriptions.CitySearchHint"));
        input->characterLimit = 80;
        searchPanel.searchInput = input;

        auto small = cities->AddChild<engine::Toggle>("SmallCity");
        small->SetPreferredHeight(28);
        MenuSwitchRow(*small);
        auto label = small->AddChild<engine::Text>("Label");
        label->SetText(T("text.descriptions.SmallCities"));
        // SetText keeps no key, so this label is entered by hand. It goes into the same vector
        // that g_captions points to during the build.
        captions.emplace_back(label, "text.descriptions.SmallCities");
        label->SetFontSize(16);
        label->color = kLabel;
        label->Stretch(36, 0, 0, 0);
        label->raycastTarget = false;
        searchPanel.smallCity = small;

        auto buttons = ButtonRow(*cities, "SearchButtons");
        searchPanel.searchBtn = Button(*buttons, "SearchBtn", T("text.descriptions.Search"));
        searchPanel.randomBtn = Button(*buttons, "RandomBtn", T("text.descriptions.RandomCity"));
        // Two buttons of 150 and the row's spacing of 10 take 310, which fits the 320 left in a
        // 380 panel after its side paddings. At the default of 300 they would ask for 610.
        for (auto* b : {&searchPanel.searchBtn, &searchPanel.randomBtn}) (*b)->SetPreferredWidth(150);
        searchPanel.searchByLoc = Button(*cities, "SearchByLocBtn", T("text.descriptions.CitiesNearMe"));

        // The status bars and the rows share one place; one of them shows at a time.
        constexpr float kListHeight = 4 * 56 + 3 * 6;
        // Makes one hidden status line. It takes the full height of the list, so replacing the
        // rows with a message, or one message with another, does not shift the controls around it.
        auto bar = [&](const char* name, const Caption& text) {
            auto label = Label(*cities, name, text, 18);
            label->SetPreferredHeight(kListHeight);
            label->alignment = engine::TextAnchor::UpperCenter;
            label->SetActive(false);
            return label;
        };
        searchPanel.searchingBar = bar("SearchingBar", T("text.descriptions.CitySearching"));
        searchPanel.downloadingBar = bar("DownloadingBar", T("text.descriptions.CityDownloading"));
        searchPanel.errorBar = bar("ErrorBar", T("text.descriptions.CitySearchError"));
        searchPanel.notFoundBar = bar("NotFoundBar", T("text.descriptions.CityNotFound"));
        searchPanel.toSmallBar = bar("ToSmallBar", T("text.descriptions.CityTooSmall"));
        // Four rows fit; more scroll.
        auto list = cities->AddChild<engine::Panel>("Suggestions");
        list->color = {0, 0, 0, 0};
        list->SetPreferredHeight(kListHeight);
        std::shared_ptr<engine::Widget> content;
        // Make hands back the scrolling content through its third argument. Rows belong in that
        // content, while showing and hiding is done on the surrounding list panel, so both are
        // kept.
        ScrollList::Make(*list, "Scroll", content, 6)->Stretch();
        list->SetActive(false);
        searchPanel.suggestionPanel = list;
        searchPanel.suggestionContent = content;
    }
    searchPanel.backButton = ColumnBackButton(searchPanel, *cities);
    cities->SetActive(false);
}

// A view stretched over the canvas: a wide window keeps it 20 units in from
// its sides, a tall one, narrow already, gives its map and facts the whole width.
void PlayMenu::SideMarginsWhenWide(const std::shared_ptr<engine::Widget>& view) {
    // Depends on orientationLayouts, which BuildWidgets creates before either view is built.
    orientationLayouts->Add<LandScapeOffset>(view).Start();
}

// A scenario's district view: its map, texts and difficulty buttons (made
// before the new-game view, which stays the scene's current view).
void PlayMenu::BuildScenarioView(engine::Canvas& root) {
    auto scenario = root.AddChild<engine::Panel>("ScenarioView");
    scenario->color = kPanel;
    scenario->Stretch(0, 20, 0, 20);
    SideMarginsWhenWide(scenario);
    districtsViewPanel.scenarioPanelObject = scenario;
    // The panel's logic and its map are two components of one game object. They are linked below
    // by plain pointers, which own nothing and are good only while that object lives.
    auto object = engine::GameObject::Create("DistrictsViewScenarioPanel");
    auto* panel = object.Get()->AddComponent<DistrictsViewScenarioPanel>();
    auto* map = object.Get()->AddComponent<DistrictsViewport>();
    panel->districtsViewport = map;
    panel->canvas = scenario;
    districtsViewPanel.scenarioView = panel;
    auto image = scenario->AddChild<Viewport>();
    // The map takes the left 70 percent of the view less a gap of 10: in a view 1000 wide it is
    // 700 - 10 = 690. With the pivot at the left the whole gap falls on the right, before the side
    // column that starts at 0.7.
    image->SetAnchors({0, 0}, {0.7f, 1});
    image->SetPivot({0, 0});
    image->SetSizeDelta({-10, 0});
    image->SetAnchoredPosition({0, 0});
    image->color = {0.02f, 0.03f, 0.05f, 1};
    map->image = image;
    // A size of 0, 0 makes the column fill exactly the area between its anchors, set two lines
    // down. Its own colour is cleared because the view's panel already gives the background.
    auto side = Column(*scenario, "Side", {0, 0});
    side->color = {0, 0, 0, 0};
    side->SetAnchors({0.7f, 0}, {1, 1});
    panel->title = Label(*side, "Title", "", 26);
    // A scenario's name may take two lines.
    panel->title->SetWordWrap(true);
    // Two lines of size 26 at 1.3 each make 67.6, in place of the 41.6 that Label reserved for
    // one.
    panel->title->SetPreferredHeight(2 * 26 * 1.3f);
    panel->region = Label(*side, "Region", "", 18);
    panel->date = Label(*side, "Date", "", 18);
    panel->objectivesTitle = Label(*side, "ObjectivesTitle", "", 18);
    panel->objectives = Label(*side, "Objectives", "", 14);
    panel->objectives->SetWordWrap(true);
    panel->objectives->SetPreferredHeight(60);
    panel->cancelBtn = Button(*side, "DifficultiesBtn", T("text.descriptions.ChooseDifficulty"));
    panel->startBtn = Button(*side, "StartBtn", T("text.descriptions.START"), &panel->startBtnText);
    panel->startBtnIsDutyBased = Button(*side, "StartDutyBasedBtn", T("text.descriptions.START"));
    // Unlike ColumnBackButton this one stays in the column's flow, as the last of its buttons. It
    // is kept by districtsViewPanel, not by the scenario panel that holds its neighbours.
    districtsViewPanel.scenarioBack = Button(*side, "BackBtn", T("text.descriptions.Back"));
    auto info = Column(*scenario, "DifficultyInfo", {460, 420});
    info->SetAnchoredPosition({-240, 0});
    panel->infoPanel = info;
    panel->desc = Label(*info, "Description", "", 15);
    panel->desc->SetWordWrap(true);
    panel->desc->SetPreferredHeight(80);
    // Ties each button name to the record it fills and the value it stands for. Note that NORMAL
    // goes with the field called medium.
    const std::pair<const char*, std::pair<ScenarioDifficulty*, LevelDataDificulty>> kButtons[] = {
        {"EASY", {&panel->easy, LevelDataDificulty::EASY}},
        {"NORMAL", {&panel->medium, LevelDataDificulty::NORMAL}},
        {"HARD", {&panel->hard, LevelDataDificulty::HARD}}};
    for (const auto& [name, entry] : kButtons) {
        ScenarioDifficulty& b = *entry.first;
        b.dificulty = entry.second;
        b.button = Button(*info, name, "", &b.diffName);
        // The joined name is a temporary that lives until the end of this statement, long enough
        // for the call but not to be kept as a pointer.
        b.desc = Label(*info, (std::string(name) + "Desc").c_str(), "", 14);
        b.desc->SetWordWrap(true);
        b.desc->SetPreferredHeight(40);
    }
    scenario->SetActive(false);
}

// The district view: the map on the left, the facts and START on the right.
DistrictsViewSelectPanel* PlayMenu::BuildDistrictsView(engine::Canvas& root) {
    auto view = root.AddChild<engine::Panel>("DistrictsView");
    view->color = kPanel;
    view->Stretch(0, 20, 0, 20);
    SideMarginsWhenWide(view);
    districtsViewPanel.panelObject = view;
    auto viewObject = engine::GameObject::Create("DistrictsViewPanel");
    auto* select = viewObject.Get()->AddComponent<DistrictsViewSelectPanel>();
    auto* viewport = viewObject.Get()->AddComponent<DistrictsViewport>();
    select->districtsViewport = viewport;
    select->canvas = view;
    select->playMenu = this;
    // The two windows are members of this menu, so their addresses can be stored now, although
    // their widgets are made only later in BuildCareerAndDifficultyWindows.
    select->levelDificultyWindow = &levelDificultyWindow;
    select->careerStageWindow = &careerStageWindow;
    districtsViewPanel.districtsView = select;
    // The viewport builds its own map area and returns the column beside it. What is added to that
    // column below appears in the order of these calls.
    std::shared_ptr<engine::Widget> side = viewport->BuildMapAndSide(*view);
    select->chosenDistrictsInfo = Label(*side, "CityName", "", 28);
    select->textTopInfo = Label(*side, "TopInfo", "", 18);
    select->textTopInfo->SetWordWrap(true);
    select->textTopInfo->SetPreferredHeight(60);
    // The campaign's bar: the city's title, the button that shows its
    // description over the map, and back.
    {
        auto bar = side->AddChild<engine::Widget>("CampaignBar");
        auto& barColumn = bar->SetLayoutGroup<engine::VerticalLayoutGroup>();
        barColumn.SetSpacing(6);
        barColumn.SetChildControlHeight(true);
        barColumn.SetChildControlWidth(true);
        barColumn.SetChildForceExpandWidth(true);
        barColumn.SetChildForceExpandHeight(false);
        // The title of size 20 takes 20 * 1.6 = 32, the spacing 6 and the button row 44, together
        // 82. A change to any of the three has to be made here too.
        bar->SetPreferredHeight(32 + 6 + 44);
        select->topBarCampaign = bar;
        select->topBarCampaignText = Label(*bar, "CampaignTitle", "", 20);
        auto buttons = ButtonRow(*bar, "CampaignButtons");
        select->showCampaignInfoBtn = Button(*buttons, "InfoBtn", T("text.descriptions.CampaignInfo"));
        select->backCampaignViewPortBtn = Button(*buttons, "BackBtn", T("text.descriptions.Back"));
        for (auto* b : {&select->showCampaignInfoBtn, &select->backCampaignViewPortBtn}) (*b)->SetPreferredWidth(150);
        bar->SetActive(false);
    }
    select->carrerPointsText = Label(*side, "CareerPoints", "", 18);
    select->carrerPointsAvailableText = Label(*side, "CareerPointsAvailable", "", 18);
    select->carrerPointsUsedText = Label(*side, "CareerPointsUsed", "", 18);
    select->psedoTooltipText1 = Label(*side, "Tooltip1", "", 20);
    select->psedoTooltipText2 = Label(*side, "Tooltip2", "", 16);
    select->psedoTooltipText3 = Label(*side, "Tooltip3", "", 16);
    select->psedoTooltipText4 = Label(*side, "Tooltip4", "", 16);
    // The price wraps in a tall window's narrow side: the box grows with its
    // text, and keeps one line's height while the text takes one or none.
    select->psedoTooltipText4->SetMinHeight(select->psedoTooltipText4->layoutElement.preferredHeight);
    select->psedoTooltipText4->SetPreferredHeight(-1);
    select->fixedTooltipParents = {select->psedoTooltipText1, select->psedoTooltipText2, select->psedoTooltipText3,
                                   select->psedoTooltipText4};
    select->tooMuchDistrictsWarning = Label(*side, "TooMuchDistrictsWarning", T("text.descriptions.TooMuchDistricts"), 14);
    select->tooMuchDistrictsWarning->SetActive(false);
    // One of the two customisation buttons shows at a time: open it, or close it.
    select->freeGameCustomizationOpenClose2 = Button(*side, "CustomizeBtn", T("text.descriptions.CustomizeGame"));
    select->freeGameCustomizationOpenClose = Button(*side, "CustomizeCloseBtn", T("text.descriptions.CloseCustomizeGame"));
    select->freeGameCustomizationOpenClose->SetActive(false);
    select->startBtn = Button(*side, "StartBtn", T("text.descriptions.START"), &select->startBtnText);
    select->continueBtn = Button(*side, "ContinueBtn", T("text.descriptions.Text_ContinueBtn_MainButtons_PlayMenuPanel_Canvas"));
    select->continueBtn->SetActive(false);
    select->Cancel2Dalej = Button(*side, "BackBtn", T("text.descriptions.Back"));
    select->tabTurnOffWhenChoseDificulty = {side};

    // The campaign city's description, over the top of the map while shown.
    {
        auto about = view->AddChild<engine::Panel>("CampaignDescriptionPanel");
        about->color = {0.04f, 0.05f, 0.08f, 0.94f};
        about->SetAnchors({0, 1}, {0, 1});
        about->SetPivot({0, 1});
        // Counted from the view's top left corner: 16 to the right and, since y grows upwards, 16
        // down.
        about->SetAnchoredPosition({16, -16});
        about->SetSizeDelta({520, 190});
        select->campaignDescriptionParent = about;
        select->campaignDescription = Label(*about, "CampaignDescription", "", 16);
        // The margins leave 488 by 158 of the 520 by 190 panel for the wrapped text.
        select->campaignDescription->Stretch(16, 16, 16, 16);
        select->campaignDescription->SetWordWrap(true);
        select->campaignDescription->alignment = engine::TextAnchor::UpperLeft;
        about->SetActive(false);
    }
    view->SetActive(false);
    return select;
}

// Free-game customisation, over the map.
void PlayMenu::BuildCustomizeWindow(engine::Widget& view, DistrictsViewSelectPanel& select) {
    // Fills customizeGameWindow with its controls, has it set itself up and hands its address to
    // the district view. The window starts hidden.
    auto customize = Column(view, "CustomizeGameWindow", {520, 560});
    customize->SetAnchoredPosition({-250, 0});
    customizeGameWindow.window = customize;
    Label(*customize, "Title", T("text.descriptions.CustomizeGame"), 24);
    auto field = [&](const char* name, const Caption& placeholder) { return Field(*customize, name, placeholder); };
    customizeGameWindow.inputFieldName = field("NameField", T("text.descriptions.Name"));
    customizeGameWindow.inputFieldLastName = field("LastNameField", T("text.descriptions.LastName"));
    auto month = customize->AddChild<engine::Dropdown>("MonthDropdown");
    month->color = {0.9f, 0.92f, 0.95f, 1};
    month->SetPreferredHeight(36);
    auto caption = month->AddChild<engine::Text>("Label");
    caption->Stretch(8, 0, 8, 0);
    caption->SetFontSize(18);
    caption->color = {0.1f, 0.1f, 0.12f, 1};
    caption->raycastTarget = false;
    month->captionText = caption;
    customizeGameWindow.dropDownDateMonth = month;
    auto toggle = [&](const char* name, const std::string& text) {
        auto t = customize->AddChild<engine::Toggle>(name);
        t->SetPreferredHeight(28);
        MenuSwitchRow(*t);
        auto label = t->AddChild<engine::Text>("Label");
        label->SetText(text);
        label->SetFontSize(16);
        label->color = kLabel;
        label->Stretch(36, 0, 0, 0);
        label->raycastTarget = false;
        return t;
    };
    customizeGameWindow.togleForceAreaExpand = toggle("ForceAreaExpand", T("text.descriptions.ForceAreaExpand"));
    customizeGameWindow.enable911CallsToggle = toggle("Enable911Calls", T("text.descriptions.Enable911Calls"));
    customizeGameWindow.answerCallsToggle = toggle("AnswerCalls", T("text.descriptions.AnswerCalls"));
    // The incidents multiplier: 0.5 to 2 in steps the slider's drag gives, 1 by default.
    customizeGameWindow.incidentsMultiplierText = Label(*customize, "IncidentsMultiplierText", "", 16);
    auto multiplier = customize->AddChild<engine::Slider>("IncidentsMultiplier");
    multiplier->SetPreferredHeight(22);
    multiplier->minValue = 0.5f;
    multiplier->maxValue = 2.0f;
    multiplier->color = {0.18f, 0.20f, 0.24f, 1};
    auto multiplierFill = multiplier->AddChild<engine::Image>("Fill");
    multiplierFill->color = {0.93f, 0.55f, 0.13f, 1};
    multiplierFill->raycastTarget = false;
    multiplierFill->SetSizeDelta({0, 0});
    multiplier->fillRect = multiplierFill;
    // Set after the limits and without calling the change handlers. On a range of 0.5 to 2 the
    // value 1 lies a third of the way along: 0.5 / 1.5.
    multiplier->SetValueWithoutNotify(1.0f);
    customizeGameWindow.incidentsMultiplier = multiplier;
    auto events = customize->AddChild<engine::Widget>("Events");
    auto& eventColumn = events->SetLayoutGroup<engine::VerticalLayoutGroup>();
    eventColumn.SetSpacing(4);
    eventColumn.SetChildControlHeight(true);
    eventColumn.SetChildControlWidth(true);
    eventColumn.SetChildForceExpandHeight(false);
    events->SetPreferredHeight(200);
    customizeGameWindow.cotent = events;
    // SetUp takes no arguments and has only the window's own fields to work from, so it comes
    // after the last of them is assigned.
    customizeGameWindow.SetUp();
    select.customizeGameWindow = &customizeGameWindow;
    customize->SetActive(false);
}

// The career-stage window (free games) and the difficulty window, over the view.
void PlayMenu::BuildCareerAndDifficultyWindows(engine::Widget& view, DistrictsViewSelectPanel& selectPanel) {
    // A plain pointer, so that the callback below can copy it and remain usable after this
    // function has returned.
    DistrictsViewSelectPanel* select = &selectPanel;
    auto stages = Column(view, "CareerStageWindow", {420, 360});
    careerStageWindow.window = stages;
    careerStageWindow.topInfoText = Label(*stages, "TopInfo", "", 16);
    // One text widget fills three fields: the text, the object that is shown and the part that
    // fades. A change of its alpha or active state through one of them is therefore seen through
    // the others.
    careerStageWindow.topInfo = careerStageWindow.topInfoText;
    // The hint line shows when a locked stage is clicked, then fades away.
    careerStageWindow.topInfoCanvas = careerStageWindow.topInfoText;
    // Invisible but still active, so the line keeps its height in the column and the stage buttons
    // do not jump when the hint appears.
    careerStageWindow.topInfoText->alpha = 0;
    const std::pair<const char*, LevelDataCareerStage> kStages[] = {
        {"JUNIOR", LevelDataCareerStage::JUNIOR}, {"MIDDLE", LevelDataCareerStage::MIDDLE},
        {"SENIOR", LevelDataCareerStage::SENIOR}, {"PRINCIPAL", LevelDataCareerStage::PRINCIPAL}};
    for (const auto& [name, stage] : kStages) {
        CareerStageLabel label;
        label.careerStage = stage;
        // The stage's name completes the language key: JUNIOR gives
        // text.descriptions.CareerStage_JUNIOR. The same name also serves as the widget's name, so
        // renaming a row changes the key it looks up.
        label.button = Button(*stages, name, T((std::string("text.descriptions.CareerStage_") + name).c_str()));
        careerStageWindow.carrerStages.push_back(label);
    }
    careerStageWindow.OnSelect = [select](LevelDataCareerStage stage) { select->SetCareerPointsForStage(stage); };
    // Captures the menu itself. The window is one of its members, so the callback does not outlive
    // the menu.
    careerStageWindow.onBack = [this] { districtsViewPanel.Back(); };
    stages->SetActive(false);

    // Difficulty window, over the view.
    auto difficulty = Column(view, "DifficultyWindow", {420, 360});
    levelDificultyWindow.window = difficulty;
    levelDificultyWindow.playMenu = this;
    levelDificultyWindow.districtsView = select;
    levelDificultyWindow.customizeGameWindow = &customizeGameWindow;
    Label(*difficulty, "Title", T("text.descriptions.ChooseDifficulty"), 24);
    // Four levels, with EXPERT added to the three offered in the scenario view. As with the
    // stages, the name is both the widget's name and the end of the language key.
    const std::pair<const char*, LevelDataDificulty> kDifficulties[] = {{"EASY", LevelDataDificulty::EASY},
                                                                        {"NORMAL", LevelDataDificulty::NORMAL},
                                                                        {"HARD", LevelDataDificulty::HARD},
                                                                        {"EXPERT", LevelDataDificulty::EXPERT}};
    for (const auto& [name, d] : kDifficulties)
        levelDificultyWindow.levelDificulties.push_back(
            {Button(*difficulty, name, T((std::string("text.descriptions.Difficulty_") + name).c_str())), d});
    levelDificultyWindow.cancelButton = Button(*difficulty, "CancelBtn", T("text.descriptions.Text_CancelBtn_Buttons_Canvas_UIRoot (AddDistricts)"));
    difficulty->SetActive(false);
    // The callback below copies this plain pointer, which does not keep the canvas alive. A new
    // canvas therefore needs the buttons bound again, as happens when BuildWidgets runs this
    // function.
    engine::Widget* dialogCanvas = canvas.get();
    // Binding comes last, when the side column's buttons and the customise, career-stage and
    // difficulty windows all exist and are linked to the district view.
    select->BindControls();
    // The first callback reads the setting each time it is called, so a choice made after the
    // build is seen. The second opens the controls dialog and passes the same start function for
    // both of its callbacks, so whichever one the dialog calls leads on to the same start.
    levelDificultyWindow.BindButtons(
        [] { return Config::instance().playerConfig.preferredControlsTypeChosen; },
        [dialogCanvas](std::function<void()> start) { PopUpWindow::CreateControlsSelectPopUp(dialogCanvas, start, start); });
}
