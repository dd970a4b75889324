/*
 * Captures the log while the handler lives and, on request, turns it into a report the player can
 * look over, describe and post. ShowReport only starts the work: a draw pass takes the screenshot,
 * and the next Frame calls FinishPreparing, which fills the dialog and the payload. SendReport
 * completes that payload and starts the web request, which Frame then polls until Finished
 * announces the result. preparingStep_ carries the preparation from 1 (waiting for a drawn frame)
 * through 2 (ready to finish) back to 0, while payloadData and request_ decide whether a send may
 * start.
 */
#include "services/errors/ErrorHandler.h"

#include <sys/utsname.h>

#include <SDL.h>

#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Display.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/JpegEncoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/assets/BuildVersion.h"
#include "model/duty/GameManager.h"
#include "services/mods/ModsLoader.h"
#include "start/GameSaves.h"
#include "ui/toolkit/popup/Notifications.h"

namespace {

// The one handler, owned here and shared by instance, Create and Destroy; it is empty until Create
// runs and again after Destroy.
std::unique_ptr<ErrorHandler>& Held() {
    static std::unique_ptr<ErrorHandler> handler;
    return handler;
}

// Above every game canvas, below the developer console.
constexpr int kSortingOrder = 32000;
// After the interface, before the console and the debug overlay.
constexpr int kCaptureOrder = 600;
constexpr int kJpegQuality = 75;
// The dialog shows the newest lines; the report carries them all.
constexpr std::size_t kShownLogLines = 200;
// The sending ring: a turn in a little over a second, never drawn empty.
constexpr float kProgressTurnsPerSecond = 0.8f;
constexpr float kProgressStart = 0.05f;

// Levels other than Error and Warning all become plain Log entries.
LogType TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error: return LogType::Error;
        case engine::LogLevel::Warning: return LogType::Warning;
        default: return LogType::Log;
    }
}

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, engine::Vector2 pos,
                                    engine::Vector2 size, float fontSize) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetAnchoredPosition(pos);
    text->SetSizeDelta(size);
    text->SetFontSize(fontSize);
    text->color = engine::Color{0.92f, 0.94f, 0.97f, 1};
    text->raycastTarget = false;
    return text;
}

// The key is looked up through LEManager once, when the button is made. The label fills the button
// but is no raycast target, so a click on the letters reaches the button itself.
std::shared_ptr<engine::Button> MakeButton(engine::Widget& parent, const char* name, const char* key,
                                           engine::Vector2 pos) {
    auto button = parent.AddChild<engine::Button>(name);
    button->SetAnchoredPosition(pos);
    button->SetSizeDelta({200, 46});
    button->color = engine::Color{0.16f, 0.27f, 0.42f, 1};
    auto label = button->AddChild<engine::Text>("Text");
    label->Stretch();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->SetFontSize(22);
    label->raycastTarget = false;
    label->color = engine::Color::White();
    label->SetText(LEManager::Get(key));
    return button;
}

// The search goes on after the inserted text, so a replacement that contains the searched text
// cannot loop for ever. The length check also turns away an empty string, which would match at
// every position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.size() < 2) return;  // never "/" alone
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

ErrorHandler* ErrorHandler::instance() { return Held().get(); }

// A second call returns the handler that already exists and ignores its endpoint; a new address
// takes effect only after Destroy.
ErrorHandler& ErrorHandler::Create(std::string endpoint) {
    if (!Held()) Held() = std::make_unique<ErrorHandler>(std::move(endpoint));
    return *Held();
}

void ErrorHandler::Destroy() { Held().reset(); }

ErrorHandler::ErrorHandler(std::string endpoint) : endpoint_(std::move(endpoint)) {
    engine::Log::Info("ErrorHandler: capturing the log");
    // Sinks run under the log's lock on the logging thread; the ring takes no lock of its own.
    sinkId_ = engine::Log::AddSink(
        [this](const engine::LogRecord& r) { HandleLogThreaded(r.message, "", TypeOf(r.level)); });
    // Frame drives everything that happens after a button press or a ShowReport call: no other
    // code here finishes the preparation or collects the response.
    frameSubscription_ = engine::Engine::onFrameBegin.Subscribe([this] { Frame(); });
    OnSendOk.Subscribe(nullptr, [] { ErrorReporterNotifications::NotifySuccess(); });
    // The toast does not use the error text; Finished has already written it to the log.
    OnSendError.Subscribe(nullptr, [](const std::string&) { ErrorReporterNotifications::NotifyFailure(); });
}

// The sink and the draw pass hold a bare pointer to this object, so both must be gone before its
// members are. With the sink removed first, the closing log line is not sent back into a handler
// being destroyed. The display may already be gone, hence the check.
ErrorHandler::~ErrorHandler() {
    engine::Log::RemoveSink(sinkId_);
    if (capturePass_ && engine::Display::Main()) engine::Display::Main()->RemoveDrawPass(capturePass_);
    if (UiCanvas && UiCanvas->system) UiCanvas->system->RemoveCanvas(UiCanvas.get());
    engine::Log::Info("ErrorHandler: log capture ended");
}

// The user directory goes first because it may lie below the home directory. With HOME "/home/u"
// and user directory "/home/u/game", replacing the home first would leave "~/game", which the
// longer path no longer matches.
std::string ErrorHandler::Scrub(const std::string& text) {
    std::string out = text;
    ReplaceAll(out, engine::Paths::UserDir(), "<user-dir>");
    if (const char* home = std::getenv("HOME")) ReplaceAll(out, home, "~");
    return out;
}

// Called twice for each report: without the extra entries for the dialog's text, and with them for
// the payload. Values passed through add show as "[null]" when empty, so an unknown value still
// has its line.
std::vector<SystemDataEntry> ErrorHandler::ReadSystemData(bool withSentOnlyEntries) {
    std::vector<SystemDataEntry> entries;
    auto add = [&](std::string name, std::string value) {
        entries.push_back({std::move(name), value.empty() ? "[null]" : std::move(value)});
    };
    // The device: what a fault depends on, nothing that names the player or the machine.
    utsname os{};
    if (uname(&os) == 0) {
        add("sys_operatingSystem", std::string(os.sysname) + " " + os.release);
        add("sys_processorType", os.machine);
    } else {
        // When uname fails, the system entry stays as "[null]" and the processor type is left out.
        add("sys_operatingSystem", "");
    }
    // The standard library answers 0 here when it cannot tell the number of threads.
    add("sys_processorCount", std::to_string(std::thread::hardware_concurrency()));
    add("sys_systemMemorySize", std::to_string(engine::SystemInfo::systemMemorySize()));
    engine::Display* display = engine::Display::Main();
    add("sys_graphicsDeviceType", GraphicsDevice(display));
    add("scr_width", std::to_string(engine::Screen::width()));
    add("scr_height", std::to_string(engine::Screen::height()));
    add("scr_orientation", engine::Screen::IsPortrait() ? "Portrait" : "Landscape");
    // These two are pushed directly, without add, so an empty mod list stays an empty value and
    // does not become "[null]". The build version stands in when the cloud build's version is
    // empty.
    if (withSentOnlyEntries) {
        std::string version = VersionCloudBuild::VERSION();
        if (version.empty()) version = Version::GetBuildVersion();
        entries.push_back({"brambleway.game.version", version});
        entries.push_back({"installedMods", InstalledModsText(ModsLoader::allMods())});
    }
    return entries;
}

// Each mod in use starts on its own line, after a comma if it is not the first: a mod "A" with
// itemId 12 and a mod "B" without one give "\n12 A, \n<in_development> B". With no mod in use the
// text is empty.
std::string ErrorHandler::InstalledModsText(const std::vector<ModConfig>& mods) {
    std::string out;
    for (const ModConfig& mod : mods) {
        // A refused mod is not used, as a switched-off one is not.
        if (ModsLoader::IsDisabled(mod) || !mod.meta.refusal.empty()) continue;
        if (!out.empty()) out += ", ";
        out += "\n" + (mod.itemId ? std::to_string(*mod.itemId) + " " : std::string("<in_development> ")) + mod.title;
    }
    return out;
}

// Tries the most specific answer first: a missing or headless display, then OpenGL with its own
// description, then the SDL renderer, by name if SDL gives one.
std::string ErrorHandler::GraphicsDevice(const engine::Display* display) {
    if (!display || display->IsHeadless()) return "headless";
    if (const engine::GlRenderDevice* gl = display->Gl()) return "OpenGL " + gl->Describe();
    SDL_RendererInfo info{};
    if (SDL_Renderer* renderer = display->Renderer(); renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
        return std::string("SDL renderer (") + info.name + ")";
    return "SDL renderer";
}

// Builds the dialog once and leaves it hidden; later calls return at once, so the widgets and
// their listeners are not added twice. The canvas is shown by FinishPreparing, when the texts and
// the picture are ready.
void ErrorHandler::BuildDialog() {
    if (UiCanvas) return;
    UiCanvas = engine::UiSystem::Main().CreateCanvas("ErrorReporterCanvas", kSortingOrder);
    auto cover = UiCanvas->AddChild<engine::Panel>("ErrorReport");
    cover->Stretch();
    cover->color = engine::Color{0.02f, 0.03f, 0.05f, 0.85f};
    cover->blocksRaycasts = true;
    // It stands over the escape menu that opened it, on purpose.
    cover->overlay = engine::OverlayKind::ModalDialog;
    auto title = Label(*cover, "Title", {0, 300}, {900, 50}, 34);
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->SetText(LEManager::Get("text.descriptions.error_report_title"));
    auto contents = Label(*cover, "Contents", {0, 255}, {1000, 30}, 18);
    contents->alignment = engine::TextAnchor::MiddleCenter;
    contents->SetText(LEManager::Get("text.descriptions.error_report_contents"));
    ScreenshotPreview = cover->AddChild<engine::Image>("ScreenshotPreview");
    ScreenshotPreview->SetAnchoredPosition({-300, 130});
    ScreenshotPreview->SetSizeDelta({320, 180});
    // Shown once a screenshot has been taken (a blank frame otherwise).
    ScreenshotPreview->SetActive(false);
    ProblemDescription = cover->AddChild<engine::InputField>("ProblemDescription");
    ProblemDescription->SetAnchoredPosition({200, 130});
    ProblemDescription->SetSizeDelta({560, 180});
    ProblemDescription->color = engine::Color{0.9f, 0.92f, 0.95f, 1};
    ProblemDescription->lineType = engine::InputField::LineType::MultiLineNewline;
    ProblemDescription->characterLimit = 4000;
    auto typed = ProblemDescription->AddChild<engine::Text>("Text");
    typed->Stretch();
    typed->SetFontSize(18);
    typed->color = engine::Color{0.1f, 0.1f, 0.12f, 1};
    typed->raycastTarget = false;
    auto hint = ProblemDescription->AddChild<engine::Text>("Placeholder");
    hint->Stretch();
    hint->SetFontSize(18);
    hint->color = engine::Color{0.4f, 0.4f, 0.45f, 1};
    hint->raycastTarget = false;
    hint->SetText(LEManager::Get("text.descriptions.error_report_describe"));
    ProblemDescription->textComponent = typed;
    ProblemDescription->placeholder = hint;
    SystemData = Label(*cover, "SystemData", {-300, -110}, {400, 260}, 14);
    // The log's tail scrolls in its box: two hundred lines do not fit it.
    auto logScroll = cover->AddChild<engine::ScrollView>("LogScroll");
    logScroll->SetAnchoredPosition({230, -110});
    logScroll->SetSizeDelta({620, 260});
    logScroll->horizontal = false;
    logScroll->mask = true;
    auto logContent = logScroll->AddChild<engine::Widget>("Content");
    // Anchored and pivoted at the top edge, the content grows downwards as its text gets longer.
    // Its height of 0 is only a start: the vertical fit sets it from the layout's preferred size.
    logContent->SetAnchors({0, 1}, {1, 1});
    logContent->SetPivot({0.5f, 1});
    logContent->SetSizeDelta({0, 0});
    logContent->SetLayoutGroup<engine::VerticalLayoutGroup>();
    logContent->SetVerticalFit(engine::FitMode::PreferredSize);
    logScroll->content = logContent;
    LogData = Label(*logContent, "LogData", {0, 0}, {620, 0}, 12);
    SendButton = MakeButton(*cover, "SendButton", "text.descriptions.error_report_send", {120, -290});
    CancelButton = MakeButton(*cover, "CancelButton", "text.descriptions.error_report_cancel", {-120, -290});
    SendButton->onClick.AddListener([this] { SendReport(); });
    CancelButton->onClick.AddListener([this] { CancelReport(); });
    // A ring that fills round while the report is on its way: the player sees
    // the send is running, not a blank square beside the locked buttons.
    ProgressCircleObj = cover->AddChild<engine::Image>("ProgressCircleObj");
    ProgressCircleObj->SetAnchoredPosition({340, -290});
    ProgressCircleObj->SetSizeDelta({40, 40});
    ProgressCircleObj->color = engine::Color{0.95f, 0.68f, 0.2f, 1};
    ProgressCircleObj->type = engine::ImageType::Filled;
    ProgressCircleObj->fillMethod = engine::FillMethod::Radial360;
    ProgressCircleObj->raycastTarget = false;
    ProgressCircleObj->SetActive(false);
    UiCanvas->SetActive(false);
}

// BuildDialog leaves the canvas inactive, so a first report still in preparation does not count as
// showing.
bool ErrorHandler::IsShowing() const { return UiCanvas && UiCanvas->activeSelf(); }

// The buttons are null until BuildDialog has run.
void ErrorHandler::LockUi(bool lock) {
    if (SendButton) SendButton->interactable = !lock;
    if (CancelButton) CancelButton->interactable = !lock;
}

// Returns before the dialog is visible: with a display to read, one frame must be drawn first, and
// the next Frame then finishes the work. LockUi(false) frees the buttons that an earlier send left
// locked.
void ErrorHandler::ShowReport() {
    BuildDialog();
    ProgressCircleObj->SetActive(false);
    if (GameManager* duty = GameManager::instance()) duty->LogScenesState();
    LockUi(false);
    // The escape menu is kept out of the picture: hidden for one drawn frame.
    SceneLoader* loader = SceneLoader::instance();
    if (loader && loader->escPopUp) loader->escPopUp->SetActive(false);
    // Without this, a frame that could not be read would send the previous report's picture again.
    capturedJpeg_.clear();
    engine::Display* display = engine::Display::Main();
    if (display && !display->IsHeadless() && !capturePass_) {
        capturePass_ = display->AddDrawPass(kCaptureOrder, [this](SDL_Renderer*) {
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            if (preparingStep_ == 1 && engine::Display::Main()->ReadPixels(rgba, w, h))
                capturedJpeg_ = engine::EncodeJpeg(rgba, w, h, kJpegQuality);
            // The step moves on even when the pixels could not be read, so the report then opens
            // without a new screenshot instead of waiting for ever. It also makes the pass do
            // nothing if it is drawn again before FinishPreparing removes it.
            if (preparingStep_ == 1) preparingStep_ = 2;
        });
        preparingStep_ = 1;
    } else {
        preparingStep_ = 2;  // nothing to capture: ready at the next frame
    }
}

// Runs from Frame once the step is 2. The draw pass comes off and the escape menu returns before
// the dialog is filled and shown over it.
void ErrorHandler::FinishPreparing() {
    preparingStep_ = 0;
    if (capturePass_ && engine::Display::Main()) engine::Display::Main()->RemoveDrawPass(capturePass_);
    // ShowReport adds a new pass only while this is 0.
    capturePass_ = 0;
    SceneLoader* loader = SceneLoader::instance();
    if (loader && loader->escPopUp) loader->escPopUp->SetActive(true);
    if (!capturedJpeg_.empty()) {
        // The 1×1 size is a placeholder until LoadImage has decoded the JPEG, so the sprite's
        // rectangle reads the size afterwards. The preview is decoded from the same bytes that are
        // sent.
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        if (texture->LoadImage(capturedJpeg_.data(), capturedJpeg_.size()))
            ScreenshotPreview->SetSprite(engine::Sprite::Create(
                texture, engine::Rect{0, 0, float(texture->width()), float(texture->height())}));
    }
    ScreenshotPreview->SetActive(ScreenshotPreview->sprite != nullptr);
    Drain();
    std::string shownLog;
    // With 500 lines the loop starts at 300, with 150 at 0. The comparison comes first because the
    // unsigned subtraction would wrap round for a short log.
    std::size_t first = Logs.size() > kShownLogLines ? Logs.size() - kShownLogLines : 0;
    for (std::size_t i = first; i < Logs.size(); ++i) {
        if (!shownLog.empty()) shownLog += "\n";
        shownLog += fmt::format("{0}: {1}", Name(Logs[i].type), Scrub(Logs[i].condition));
    }
    LogData->SetText(shownLog);
    std::string shownSystem;
    for (const SystemDataEntry& e : ReadSystemData(false)) {
        if (!shownSystem.empty()) shownSystem += "\n";
        shownSystem += fmt::format("\"{0}\": {1}", e.name, e.value);
    }
    SystemData->SetText(shownSystem);

    ErrorData data;
    data.systemData.entries = ReadSystemData(true);
    data.screenshot = Base64(capturedJpeg_);
    // Scrub is applied here as well as to the dialog's text, so the paths it replaces are also
    // replaced in what is sent.
    for (const LogEntry& entry : Logs) data.log.push_back({"", Scrub(entry.condition), Scrub(entry.stackTrace)});
    // From here SendReport may run. The description and the save are still empty and are filled in
    // at the send.
    payloadData = std::move(data);
    UiCanvas->SetActive(true);
    engine::Log::Info("Error report prepared");
}

// Dropping the payload makes SendReport do nothing until another report is prepared. The typed
// description is left in its field.
void ErrorHandler::CancelReport() {
    if (UiCanvas) UiCanvas->SetActive(false);
    if (ProgressCircleObj) ProgressCircleObj->SetActive(false);
    payloadData.reset();
}

void ErrorHandler::SendReport() {
    // Nothing is sent without a prepared payload, and a second press while a request is running is
    // ignored.
    if (!payloadData || request_) return;
    LockUi(true);
    if (ProgressCircleObj) {
        ProgressCircleObj->fillAmount = kProgressStart;
        ProgressCircleObj->SetActive(true);
    }
    // Read now, not in FinishPreparing, because the player types it after the dialog has opened.
    // The save is likewise the latest one at the moment of sending.
    payloadData->userDescription = ProblemDescription ? ProblemDescription->text() : "";
    payloadData->lastSave = Scrub(ErrorData::SaveToSend(GameSaves::lastLevelDataSave.Text()));
    engine::net::HttpRequest request;
    request.method = "POST";
    request.url = endpoint_;
    request.body = payloadData->ToJson();
    request.contentType = "application/json";
    request_ = engine::net::WebRequest::Start(std::move(request));
}

// Drain comes first, so a report finished in this frame is built after the log has been drained.
// The response is looked at last, once the ring has moved.
void ErrorHandler::Frame() {
    Drain();
    if (preparingStep_ == 2) FinishPreparing();
    if (request_ && ProgressCircleObj) {
        // From 0.05 to full takes 0.95 / 0.8, about 1.2 seconds, and then the ring starts again at
        // 0.05. Unscaled time keeps it turning at that rate whatever the game's time scale is.
        const float f = ProgressCircleObj->fillAmount + kProgressTurnsPerSecond * engine::Time::unscaledDeltaTime();
        ProgressCircleObj->fillAmount = f >= 1 ? kProgressStart : f;
    }
    if (request_ && request_->IsDone()) Finished();
}

void ErrorHandler::Finished() {
    // Copied before the request is released on the next line; clearing request_ lets SendReport
    // start another and stops Frame from calling this again.
    const engine::net::HttpResponse response = request_->Response();
    request_.reset();
    if (UiCanvas) UiCanvas->SetActive(false);
    if (ProgressCircleObj) ProgressCircleObj->SetActive(false);
    // Any status from 200 to 299 counts as sent. A 404 is reported as "HTTP 404"; with no response
    // at all, the request's own error text is used.
    if (!response.received || response.status < 200 || response.status >= 300) {
        std::string error = response.received ? "HTTP " + std::to_string(response.status) : response.error;
        engine::Log::Warning(fmt::format("Error report - error: {0} \n {1}", error, response.body));
        OnSendError.Invoke(error);
        return;  // the buttons stay locked until the next report
    }
    engine::Log::Info("Error report OK");
    OnSendOk.Invoke();
    // Only a successful send empties the field, so after a failure the player's words are still
    // there in the next report.
    if (ProblemDescription) ProblemDescription->SetText("");
}

// Shows nothing when no Notifications instance exists; the result is still in the log.
void ErrorReporterNotifications::NotifySuccess() {
    if (Notifications* toasts = Notifications::instance())
        toasts->Show(LEManager::Get("text.descriptions.notif_error_sent"), NotificationType::INFO, 4);
}

void ErrorReporterNotifications::NotifyFailure() {
    if (Notifications* toasts = Notifications::instance())
        toasts->Show(LEManager::Get("text.descriptions.notif_error_error"), NotificationType::FAILURE, 4);
}
