/*
 * Builds the promotion screen once and refills it at each opening. Launcher::Show gets the single
 * Launcher through Ensure, Awake lays out the hidden widgets, and InitLauncher loads the settings,
 * rewires the title and skip button and rebuilds the banners. Each AppBanner keeps its own link,
 * picture and hover zoom, and Launcher::Update advances the zooms every frame. Opening and closing
 * only switch `content`, so the Launcher object and its canvas live on in between. LauncherButton
 * is a separate component with a canvas of its own whose click calls Show.
 */
#include "services/launcher/Launcher.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/state/LEManager.h"
#include "app/language/StaticTranslateText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/launcher/LauncherDownloader.h"
#include "services/mods/ModsLoader.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/scene/MenuServices.h"

namespace Hollowmere {

namespace {

// Above the escape menu, which may stay open under it when the player quits.
constexpr int kSortingOrder = 1100;
constexpr int kColumns = 3;
constexpr float kSlotWidth = 300, kSlotHeight = 140, kSpacing = 30;
const engine::Color kTextColour{0.92f, 0.94f, 0.97f, 1};
const engine::Color kButtonColour{0.16f, 0.27f, 0.42f, 1};

void SendEvent(const std::string& action, const std::string& label) {
    if (AnalyticsClient* client = AnalyticsClient::Instance()) client->SendEvent("LAUNCHER", action, label, 0);
}

// Only a web page goes to the system browser, never a file or a program.
void OpenWebPage(const std::string& url) {
    if (!MenuServices::IsWebAddress(url)) {
        engine::Log::Info("Launcher: not a web address, nothing opened: " + url);
        return;
    }
    engine::Log::Info("Launcher opens " + url);
    engine::SystemInfo::OpenURL(url);
}

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float fontSize) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetFontSize(fontSize);
    text->color = kTextColour;
    // Labels are stretched over buttons here, so they must let the pointer through to the button
    // below.
    text->raycastTarget = false;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

std::shared_ptr<engine::Button> MakeButton(engine::Widget& parent, const char* name) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = kButtonColour;
    return button;
}

// A picture of the launcher folder, read with the bounds of a download.
std::shared_ptr<engine::Texture2D> InstalledPicture(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    // The size is checked before anything is read, so an oversized file never reaches memory.
    // file_size runs first and sets ec, which the second operand then tests; any failure ends in
    // null.
    if (std::filesystem::file_size(file, ec) > LauncherDownloader::kMaxPictureBytes || ec) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    // The bytes are checked against the side limit before LoadImage decodes them, because a small
    // compressed file can unfold into a very large picture.
    if (!LauncherDownloader::IsPicture(data, LauncherDownloader::kMaxPictureSide)) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(data.data(), data.size())) return nullptr;
    return texture;
}

}  // namespace

// ---------------------------------------------------------------- AppBanner

void AppBanner::Init(const std::string& id, const std::string& link, const std::string& picturesFolder) {
    // An explicit link wins; otherwise the page is the prefix followed by the id, and with no
    // prefix the path stays empty. The click listener reads `path` when it runs, not a copy taken
    // here.
    path = !link.empty() ? link : (storePageUrlPrefix.empty() ? std::string() : storePageUrlPrefix + id);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
        OpenWebPage(path);
        SendEvent("SHOWAPP", path);
    });
    SetScale({1, 1});
    LoadPicture(id, picturesFolder);
}

void AppBanner::LoadPicture(const std::string& id, const std::string& picturesFolder) {
    // A picture in the launcher folder, "<id>.jpg", takes precedence over the packaged resource,
    // which is looked up by id without an extension. When neither loads, the image stays hidden as
    // InitLauncher left it, and the button still works.
    std::shared_ptr<engine::Texture2D> texture = InstalledPicture(engine::Paths::InFolder(picturesFolder, id + ".jpg"));
    if (!texture) texture = engine::Resources::LoadTexture(std::string(LauncherSettings::LAUNCHER_DIR_NAME) + "/" + id);
    if (!texture) {
        engine::Log::Info("Launcher: no picture for app " + id);
        return;
    }
    image->SetSprite(engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(texture->width()),
                                                                 static_cast<float>(texture->height())}));
    image->SetActive(true);
}

void AppBanner::SetScale(engine::Vector2 value) {
    scale = value;
    // The size is computed from baseSize each time, so repeated zooms cannot accumulate. The full
    // zoom gives 300 * 1.09 = 327 by 140 * 1.19 = 166.6; the slot keeps its own size, so
    // neighbouring banners do not move.
    button->SetSizeDelta({baseSize.x * scale.x, baseSize.y * scale.y});
}

// Measures the distance from the current scale, not from the resting one, so a zoom reversed
// halfway is shorter. From {1, 1} to {1.09, 1.19} it is sqrt(0.0081 + 0.0361), about 0.21.
AppBanner::Zoom AppBanner::StartZoom(engine::Vector2 target, double now) const {
    const float dx = target.x - scale.x, dy = target.y - scale.y;
    return Zoom{target, std::sqrt(dx * dx + dy * dy), now};
}

void AppBanner::OnPointerEnter(double now) {
    // Each handler clears the opposite zoom before starting its own, so at most one of the two is
    // set and they never pull the scale in different directions.
    if (zoomINRoutine) return;
    zoomOUTRoutine.reset();
    zoomINRoutine = StartZoom({X_scale, Y_scale}, now);
}

void AppBanner::OnPointerExit(double now) {
    if (zoomOUTRoutine) return;
    zoomINRoutine.reset();
    zoomOUTRoutine = StartZoom({1, 1}, now);
}

bool AppBanner::Step(Zoom& zoom, double now) {
    const float dx = zoom.target.x - scale.x, dy = zoom.target.y - scale.y;
    // Must come before the division below: a zoom that starts at its target has distance 0. The
    // first test compares squares, so it means closer than 0.00001.
    if (dx * dx + dy * dy < 1e-10f || zoom.distance <= 0) return false;
    // The fraction reaches 1 after distance / animSpeed seconds, about 0.21 s for a full zoom. It
    // is applied to what is left from the current scale, not to the whole way, so the banner moves
    // faster than linearly: a frame at 0.105 s covers half of the remainder.
    const float f = std::clamp(static_cast<float>((now - zoom.start) * animSpeed / zoom.distance), 0.0f, 1.0f);
    SetScale({scale.x + f * dx, scale.y + f * dy});
    return true;
}

// Distance 0 marks a zoom as finished while the optional stays set. The step that lands on the
// target still returns true; the next frame finds nothing left and sets the mark.
void AppBanner::Tick(double now) {
    // A finished zoom stays noted until the pointer crosses the other way, so a
    // second enter does not restart it.
    if (zoomINRoutine && zoomINRoutine->distance > 0 && !Step(*zoomINRoutine, now)) zoomINRoutine->distance = 0;
    if (zoomOUTRoutine && zoomOUTRoutine->distance > 0 && !Step(*zoomOUTRoutine, now)) zoomOUTRoutine->distance = 0;
}

// ----------------------------------------------------------------- Launcher

Launcher* Launcher::instance = nullptr;

Launcher* Launcher::Ensure() {
    if (instance) return instance;
    auto object = engine::GameObject::Create("Launcher");
    // Relies on Awake running inside AddComponent, since it is Awake that sets `instance`, the
    // value returned below.
    object->AddComponent<Launcher>();
    return instance;
}

void Launcher::Awake() {
    // The first screen stays and a later one removes itself before making any canvas. The removed_
    // flag tells its OnDestroy that there is nothing to undo.
    if (instance && instance != this) {
        removed_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    canvas = engine::UiSystem::Main().CreateCanvas("LauncherCanvas", kSortingOrder);
    content = canvas->AddChild<engine::Panel>("Launcher");
    content->Stretch();
    content->color = engine::Color{0.03f, 0.05f, 0.09f, 0.96f};
    content->blocksRaycasts = true;
    content->raycastTarget = true;
    content->overlay = engine::OverlayKind::ModalDialog;

    title = MakeButton(*content, "Title");
    // Fully transparent, so only the text shows while the whole 900 by 60 area takes clicks.
    title->color = engine::Color{0, 0, 0, 0};
    title->SetAnchoredPosition({0, 290});
    title->SetSizeDelta({900, 60});
    titleText = Label(*title, "Text", 34);
    titleText->Stretch();

    const float width = kColumns * kSlotWidth + (kColumns + 1) * kSpacing;
    scrollRect = content->AddChild<engine::ScrollView>("Apps");
    scrollRect->color = engine::Color{0, 0, 0, 0.25f};
    scrollRect->SetAnchoredPosition({0, 20});
    // Width is 3 * 300 + 4 * 30 = 1020 and height 2 * 140 + 3 * 30 = 370, so two full rows fit
    // exactly and scrolling starts with the third.
    scrollRect->SetSizeDelta({width, 2 * kSlotHeight + 3 * kSpacing});
    scrollRect->horizontal = false;
    scrollRect->mask = true;
    appContainer = scrollRect->AddChild<engine::Widget>("AppContainer");
    // Anchored and pivoted at the top edge, so the list grows downwards when InitLauncher sets its
    // height; the zero width delta keeps it as wide as the scroll view.
    appContainer->SetAnchors({0, 1}, {1, 1});
    appContainer->SetPivot({0.5f, 1});
    appContainer->SetSizeDelta({0, 0});
    scrollRect->content = appContainer;

    loadingCircle = content->AddChild<engine::Image>("LoadingCircle");
    loadingCircle->SetSizeDelta({48, 48});
    loadingCircle->SetActive(false);

    neverShowAgain = content->AddChild<engine::Toggle>("NeverShowAgain");
    neverShowAgain->SetAnchoredPosition({-250, -230});
    neverShowAgain->SetSizeDelta({32, 32});
    neverShowAgain->color = engine::Color{0.85f, 0.87f, 0.9f, 1};
    auto check = neverShowAgain->AddChild<engine::Panel>("Checkmark");
    check->SetSizeDelta({20, 20});
    check->color = engine::Color{0.2f, 0.6f, 0.3f, 1};
    check->raycastTarget = false;
    neverShowAgain->graphic = check;
    // Set without notifying and before the listener is added, so showing the stored choice neither
    // writes it again nor sends the NEVERSHOW event.
    neverShowAgain->SetIsOnWithoutNotify(NeverShowAgain());
    neverShowAgain->onValueChanged.AddListener([this](bool value) { ToggleAction(value); });
    auto neverLabel = Label(*content, "NeverShowAgainLabel", 20);
    neverLabel->alignment = engine::TextAnchor::MiddleLeft;
    neverLabel->SetAnchoredPosition({-40, -230});
    neverLabel->SetSizeDelta({360, 36});
    neverLabel->SetText(LEManager::Get("text.descriptions.launcher_never_show"));

    skipButton = MakeButton(*content, "SkipBtn");
    skipButton->SetAnchoredPosition({0, -300});
    skipButton->SetSizeDelta({220, 50});
    skipButtonText = Label(*skipButton, "Text", 22);
    skipButtonText->Stretch();
    skipButton->onClick.AddListener([this] { SkipLauncher(); });

    content->SetActive(false);
    scrollRect->SetVerticalNormalizedPosition(1);
}

void Launcher::OnDestroy() {
    if (removed_) return;
    if (instance == this) instance = nullptr;
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
}

void Launcher::Update() {
    // Unscaled time keeps the zooms running when the game's time is slowed or stopped. The pointer
    // handlers must take their start time from this same clock, or the fraction in Step would be
    // wrong.
    const double now = engine::Time::unscaledTimeAsDouble();
    for (auto& banner : banners) banner->Tick(now);
}

bool Launcher::IsShown() const { return content && content->activeSelf(); }

void Launcher::InitLauncher(bool exit) {
    // Switched on before the settings load, so an exception from below leaves the screen visible.
    // Show hides it again; a direct caller has to do that itself.
    content->SetActive(true);
    const std::string installed = engine::Paths::InFolder(LauncherDirectory(), LauncherSettings::SETTINGS_FILE_FULLNAME);
    std::error_code ec;
    // The packaged settings stand in only when the installed file is absent. A file that exists
    // but does not parse throws instead of falling back.
    settings = !installed.empty() && std::filesystem::is_regular_file(installed, ec) ? LauncherSettings::LoadJson(installed)
                                                                                    : LauncherSettings::Packaged();

    std::string text = LEManager::Get("text.descriptions.launcher_title");
    // Replaces the first "{0}" only; a translation without the placeholder is shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, settings.PublisherName());
    titleText->SetText(text);
    // Cleared at every opening because listeners add up: without this, a second opening would make
    // one click open the website twice.
    title->onClick.RemoveAllListeners();
    title->onClick.AddListener([this] { OpenPublisherWebsite(settings.PublisherWebsite()); });

    // Also drops the SkipLauncher listener from Awake; left in place, it would run alongside
    // CloseGame when the screen is opened on quitting.
    skipButton->onClick.RemoveAllListeners();
    if (exit)
        skipButton->onClick.AddListener([this] { CloseGame(); });
    else
        skipButton->onClick.AddListener([this] { SkipLauncher(); });
    skipButtonText->SetText(
        LEManager::Get(exit ? "text.descriptions.Text_ExitButton_Canvas" : "text.descriptions.OkPopUp"));

    // The banners and their widgets have to go together, since the widgets' listeners hold plain
    // pointers to the banners.
    banners.clear();
    appContainer->DestroyChildren();
    const auto& apps = settings.GetSteamAppsIds();
    const int limit = settings.BannersToShow();
    const std::string folder = LauncherDirectory();
    // A limit of 0 shows no banner, a negative one shows every app, and a positive one stops at
    // that count: 4 with 10 apps shows the first 4.
    for (std::size_t i = 0; limit != 0 && i < apps.size() && (limit < 0 || static_cast<int>(banners.size()) < limit);
         ++i) {
        auto banner = std::make_unique<AppBanner>();
        // Fills the grid row by row. Index 4 is row 1, column 1, which puts its top left corner at
        // x = 30 + 330 = 360 and y = -(30 + 170) = -200.
        const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
        banner->slot = appContainer->AddChild<engine::Widget>(std::to_string(i));
        banner->slot->SetAnchors({0, 1}, {0, 1});
        banner->slot->SetPivot({0, 1});
        banner->slot->SetAnchoredPosition({kSpacing + column * (kSlotWidth + kSpacing),
                                          -(kSpacing + row * (kSlotHeight + kSpacing))});
        banner->slot->SetSizeDelta({kSlotWidth, kSlotHeight});
        banner->button = banner->slot->AddChild<engine::Button>("Banner");
        banner->button->color = engine::Color{0.1f, 0.12f, 0.16f, 1};
        banner->image = banner->button->AddChild<engine::Image>("Picture");
        banner->image->Stretch(4, 4, 4, 4);
        banner->image->raycastTarget = false;
        banner->image->SetActive(false);  // until its picture is loaded
        // Stays valid after the move into `banners`: the vector may relocate its unique_ptrs, but
        // the AppBanner itself stays where it is on the heap.
        AppBanner* raw = banner.get();
        banner->button->On(engine::PointerEventType::Enter).AddListener([raw](const engine::PointerEventData&) {
            raw->OnPointerEnter(engine::Time::unscaledTimeAsDouble());
        });
        banner->button->On(engine::PointerEventType::Exit).AddListener([raw](const engine::PointerEventData&) {
            raw->OnPointerExit(engine::Time::unscaledTimeAsDouble());
        });
        banner->Init(apps[i].ID(), apps[i].Link(), folder);
        banners.push_back(std::move(banner));
    }
    // Rounds up to whole rows: 4 banners give (4 + 2) / 3 = 2 rows and a height of 30 + 2 * 170 =
    // 370, while none give 0 rows and just the 30 of spacing.
    const int rows = (static_cast<int>(banners.size()) + kColumns - 1) / kColumns;
    appContainer->SetSizeDelta({0, kSpacing + rows * (kSlotHeight + kSpacing)});
    // Back to the top, after the height is final, so a reopened screen does not keep its earlier
    // scroll position.
    scrollRect->SetVerticalNormalizedPosition(1);
    engine::Log::Info("Launcher shown: \"" + text + "\", " + std::to_string(banners.size()) + " banners, skip \"" +
                      skipButtonText->text + "\"");
}

// The entry for buttons and commands, which must not let an exception escape into the event code.
// On failure the warning carries the reason, and hiding `content` removes the half-filled modal
// screen that would otherwise block input.
bool Launcher::Show(bool exit) {
    Launcher* launcher = Ensure();
    try {
        launcher->InitLauncher(exit);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Launcher cannot show: ") + e.what());
        launcher->content->SetActive(false);
        return false;
    }
}

void Launcher::SkipLauncher() { CloseLauncher(); }

void Launcher::CloseLauncher() {
    content->SetActive(false);
    engine::Log::Info("Launcher closed");
}

void Launcher::CloseGame() {
    engine::Log::Info("Launcher quits the game");
    engine::Engine::RequestQuit(0);
}

void Launcher::OpenPublisherWebsite(const std::string& url) {
    OpenWebPage(url);
    SendEvent("OPEN_PUBLISHER_WEBSITE", url);
}

// Both choices are stored, as 1 or 0, but only switching it on is reported to analytics.
void Launcher::ToggleAction(bool value) {
    StoreNeverShowAgainPreference(value ? 1 : 0);
    if (value) SendEvent("NEVERSHOW", "");
}

// Only a stored 1 counts as yes; any other value reads as no.
bool Launcher::NeverShowAgain() { return NeverShowAgainPreference() == 1; }

// ----------------------------------------------------------- LauncherButton

LauncherButton* LauncherButton::Create() {
    auto object = engine::GameObject::Create("LauncherButton");
    return object->AddComponent<LauncherButton>();
}

void LauncherButton::Awake() {
    // Order 1080, below the launcher's 1100, so the opened screen covers this button.
    canvas = engine::UiSystem::Main().CreateCanvas("LauncherButtonCanvas", kSortingOrder - 20);
    button = MakeButton(*canvas, "LauncherBtn");
    button->SetAnchors({0, 0}, {0, 0});
    button->SetPivot({0, 0});
    // Above the installed-mods button when there is one.
    button->SetAnchoredPosition({20, ModsLoader::HasMods() ? 74.0f : 20.0f});
    button->SetSizeDelta({180, 44});
    auto label = Label(*button, "Text", 20);
    label->Stretch();
    // Follows a language change: the button stands over every menu screen.
    gameObject()->AddComponent<StaticTranslateText>("launcher_button", label);
    // Passing false makes the skip button close the screen rather than quit the game.
    button->onClick.AddListener([] { Launcher::Show(false); });
}

void LauncherButton::Update() {
    // Only the button widget is hidden, not this component's object, so Update keeps running and
    // can show it again when the menu allows.
    if (button) button->SetActive(PlayMenu::CornerButtonsShown());
}

void LauncherButton::OnDestroy() {
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
}

}  // namespace Hollowmere
