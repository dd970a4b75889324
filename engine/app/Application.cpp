#include "engine/app/Application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "engine/app/ConsoleWindow.h"
#include "engine/audio/AudioClip.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSplit.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Display.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Texture.h"
#include "engine/ui/GraphicsPasses.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Drawn after the interface, before ImGui's own pass ends the frame.
constexpr int kConsoleDrawOrder = ImGuiLayer::kDrawOrder - 1;

MouseButton ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::Left;
    }
}

// An existing folder the game cannot write would run a game that saves
// nothing: it is refused at the start, as a folder that cannot be made is.
bool UserDirWritable(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path probe = fs::path(folder) / (".write-check-" + std::to_string(std::random_device{}()));
    errno = 0;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (out && out.put('\n') && out.flush()) {
            out.close();
            std::error_code ec;
            fs::remove(probe, ec);
            return true;
        }
    }
    const std::string why = errno != 0 ? std::strerror(errno) : "the file could not be written";
    std::error_code ec;
    fs::remove(probe, ec);
    Log::Error("Cannot write in the user folder '" + folder + "': " + why);
    return false;
}

bool g_layoutCheck = true;
}  // namespace

Application::Application(AppOptions options, std::string executablePath)
    : options_(std::move(options)), executablePath_(std::move(executablePath)) {}

Application::~Application() { Close(); }

bool Application::Open() {
    if (!Paths::Configure(options_.userDir, options_.dataDir, executablePath_) || !UserDirWritable(Paths::UserDir())) {
        openFailure_ = 2;
        return false;
    }
    net::AllowOnlyHost(options_.onlyHost);
    Time::SetFixedStep(options_.FixedStep() ? options_.fixedDt : 0.0f);

    DisplayOptions displayOptions;
    displayOptions.headless = options_.headless;
    displayOptions.device = options_.UseGl() ? DisplayDevice::Gl : DisplayDevice::Sdl;
    std::string error;
    display_ = Display::Create(displayOptions, &error);
    // Without a display SDL falls back to its invisible "offscreen" window,
    // which would run until killed with nothing shown; one asked for by
    // name (SDL_VIDEODRIVER) is the caller's choice.
    const char* driver = display_ && !display_->IsHeadless() ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (display_ && driver && (!asked || asked[0] == '\0') &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        display_.reset();
        error = "no display to open a window on";
    }
    if (!display_) {
        std::fprintf(stderr, "controlroom: %s; run with --headless to play without a window\n", error.c_str());
        openFailure_ = 1;
        return false;
    }
    if (!display_->DisplayModes().empty()) Screen::SetResolutions(display_->DisplayModes());
    imgui_ = std::make_unique<ImGuiLayer>(*display_);
    // Headless runs keep the device closed: clips load as silent stand-ins.
    if (!display_->IsHeadless()) Audio::Open();
    // Windowed runs open web addresses in the system's browser.
    if (!display_->IsHeadless() && !SystemInfo::openUrlHandler)
        SystemInfo::openUrlHandler = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };

    Console& console = Console::Instance();
    console.SetQuitHandler([] { Engine::RequestQuit(0); });
    if (!display_->IsHeadless()) {
        consoleWindow_ = std::make_unique<ConsoleWindow>(console);
        consolePass_ = display_->AddDrawPass(kConsoleDrawOrder, [this](SDL_Renderer*) { consoleWindow_->Draw(); });
    }
    // A windowed run can hold the drawing to a budget of draw calls.
    ConsoleCommand drawCalls = ConsoleFunction<int>(
        "FrameDrawCalls",
        [this](int most) {
            GlRenderDevice* gl = display_ ? display_->Gl() : nullptr;
            if (!gl) throw std::runtime_error("the window does not draw with OpenGL");
            const std::size_t calls = gl->PresentedFrameDrawCalls();
            Log::Info(fmt::format("Frame draw calls: {}", calls));
            if (most > 0 && calls > static_cast<std::size_t>(most))
                throw std::runtime_error(fmt::format("the last frame drawn took {} draw calls, more than {}", calls, most));
        },
        {{"most", std::int32_t{0}}},
        "Logs the draw calls of the last frame drawn; fails when they are more than MOST (0: no limit)");
    drawCalls.owner = this;
    console.RegisterDeveloper(std::move(drawCalls));

    std::unique_ptr<ConsoleLineSource> source;
    if (!options_.consoleScript.empty()) {
        source = MakeFileLineSource(options_.consoleScript);
        if (!source) {
            openFailure_ = 2;
            return false;
        }
    } else if (options_.consoleStdin) {
        source = MakeStreamLineSource(std::cin);
    }
    if (source) {
        runner_ = std::make_unique<ConsoleRunner>(console, std::move(source),
                                                  [](int code) { Engine::RequestQuit(code); });
        ConsoleRunner::OutsideWait() = [] { return net::InFlight() > 0; };
        ConsoleRunner::WidgetLocator() = [](const std::string& path) -> std::optional<Vector2> {
            UiSystem& ui = UiSystem::Main();
            Widget* w = ui.FindShown(path);
            if (!w) return std::nullopt;
            const Rect r = w->screenRect();
            return Vector2{r.x + r.width * 0.5f, static_cast<float>(ui.screenSize().y) - (r.y + r.height * 0.5f)};
        };
        ConsoleRunner::WidgetAt() = [](Vector2 point) -> std::optional<std::string> {
            UiSystem& ui = UiSystem::Main();
            const Widget* hit = ui.Raycast({point.x, static_cast<float>(ui.screenSize().y) - point.y});
            // A widget showing a camera's picture is a map itself: the
            // pointer reaches what it shows.
            const auto* picture = dynamic_cast<const Image*>(hit);
            if (!hit || (picture && picture->sprite &&
                         dynamic_cast<const RenderTexture*>(picture->sprite->texture.get())))
                return std::nullopt;
            std::string path = hit->name;
            for (const Widget* w = hit->parent(); w; w = w->parent()) path = w->name + "/" + path;
            return path;
        };
        ConsoleRunner::ScreenshotTaker() = [this](const std::string& file, std::string& reason) {
            if (display_->IsHeadless()) {
                reason = "a headless run has no window";
                return false;
            }
            pendingScreenshots_.push_back(file);
            return true;
        };
        ConsoleRunner::WindowResizer() = [this](int width, int height) {
            if (SDL_Window* window = display_->Window()) SDL_SetWindowSize(window, width, height);
            // The size counts from this frame on, whether or not the window
            // system reports it back.
            display_->Resize(width, height);
        };
        // The script's input of a frame is injected before the interface
        // reads the frame's input, so scripted clicks reach the widgets.
        feed_ = Engine::onFrameBegin.Subscribe(
            [this] { runner_->BeginFrame(Time::unscaledTimeAsDouble(), FrameSplit::SubframeIndex() > 0); });
    }
    graphics_ = std::make_unique<GraphicsPasses>(*display_, imgui_.get(), MainRenderScene(), UiSystem::Main());
    // A scripted run judges every screen it shows: after each layout pass,
    // windowed or headless, the check's faults fail the run, names shown
    // empty and map labels on each other among them (neither needs pixels).
    // In a window, faint texts are judged too, from the drawn frames.
    if (runner_ && g_layoutCheck) {
        const bool windowed = !display_->IsHeadless();
        layoutCheck_ = UiSystem::Main().onLaidOut.AddListener([this, watch = std::make_shared<LayoutFaultWatch>()] {
            LayoutCheckOptions options;
            options.emptyNames = true;
            std::vector<LayoutFault> faults = CheckLayout(UiSystem::Main(), options);
            std::vector<LayoutFault> labels = CheckWorldLabels(UiSystem::Main());
            faults.insert(faults.end(), labels.begin(), labels.end());
            const std::vector<std::string> failing = watch->Pass(faults);
            if (!failing.empty()) runner_->ReportLayoutFaults(failing);
        });
        // Drawn frames come ten a second: five in a row is the half second
        // the other faults stand before they count.
        if (windowed) contrastWatch_ = std::make_unique<LayoutFaultWatch>(5);
        // A scripted run also holds the tracked layout to a whole one now
        // and then: a change that skipped the marks fails it.
        constexpr int kMarkCheckEvery = 30;
        UiSystem::Main().layoutMarkCheckEvery = kMarkCheckEvery;
    }
    return true;
}

namespace {
bool g_runInBackground = true;
}  // namespace

void Application::SetRunInBackground(bool run) { g_runInBackground = run; }
bool Application::RunInBackground() { return g_runInBackground; }
void Application::SetLayoutCheck(bool on) { g_layoutCheck = on; }

void Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        display_->HandleEvent(event);
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_BACKQUOTE) {
            Console::Instance().Toggle();
            continue;
        }
        bool forImGui = imgui_->ProcessEvent(event);
        switch (event.type) {
            case SDL_QUIT: Engine::RequestQuit(0); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Input::Reset();
                    focused_ = false;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused_ = true;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A release always reaches the game, so no key stays held.
                if (event.key.repeat == 0 && (!forImGui || event.type == SDL_KEYUP))
                    Input::InjectKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                if (!forImGui) Input::InjectText(event.text.text);
                break;
            case SDL_MOUSEMOTION:
                Input::InjectMouseMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (!forImGui || event.type == SDL_MOUSEBUTTONUP)
                    Input::InjectMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                if (!forImGui)
                    Input::InjectScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vector2 at{event.tfinger.x * static_cast<float>(display_->Width()),
                           event.tfinger.y * static_cast<float>(display_->Height())};
                if (event.type == SDL_FINGERDOWN) Input::InjectTouchDown(event.tfinger.fingerId, at);
                else if (event.type == SDL_FINGERMOTION) Input::InjectTouchMove(event.tfinger.fingerId, at);
                else Input::InjectTouchUp(event.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }
}

int Application::Run(const std::function<void()>& setup) {
    if (!Open()) {
        Close();
        return openFailure_;
    }
    try {
        if (setup) setup();
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Start-up failed");
        Close();
        return 1;
    }

    int exitCode = 0;
    bool screenshotFailed = false;
    long frames = 0;
    const bool windowed = !display_->IsHeadless();
    while (!Engine::QuitRequested()) {
        const Uint64 frameStart = windowed ? SDL_GetTicks64() : 0;
        Input::BeginFrame();
        if (windowed) PumpEvents();
        if (windowed && !focused_ && !RunInBackground() && !Engine::QuitRequested()) {
            // Paused in the background: wait for the focus without running frames.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        imgui_->NewFrame(Time::unscaledDeltaTime());
        Engine::Frame();
        // The rest of a split frame, presented once: input arrives with the
        // first part only, so a click is not handled once per part.
        while (FrameSplit::SubframesPending() && !Engine::QuitRequested()) {
            Input::BeginFrame();
            Engine::Frame();
        }
        ++frames;
        if (options_.frames && frames >= *options_.frames && !Engine::QuitRequested()) Engine::RequestQuit(0);
        if (windowed && DrawsThisFrame()) {
            display_->RenderFrame();
            CheckDrawnContrast();
            for (const std::string& file : pendingScreenshots_)
                if (!display_->SaveScreenshotPng(file)) screenshotFailed = true;
            pendingScreenshots_.clear();
            if (Engine::QuitRequested() && !options_.screenshot.empty())
                screenshotFailed = !display_->SaveScreenshotPng(options_.screenshot);
            display_->Present();
            lastDrawn_ = Time::unscaledTimeAsDouble();
            // The game's target frame rate; without one (and without vertical
            // sync, as in software drawing) keep to about 120 frames a second.
            // A script's frames follow one another at once: it waits on game
            // state, not on the wall clock.
            if (!runner_) {
                const int target = Time::targetFrameRate();
                const Uint64 frameMs = target > 0 ? static_cast<Uint64>(1000 / target) : 8;
                Uint64 spent = SDL_GetTicks64() - frameStart;
                if (spent < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - spent));
            }
        } else {
            imgui_->EndFrame();
        }
    }
    feed_.Disconnect();
    Engine::Shutdown();
    exitCode = Engine::ExitCode();
    if (runner_) {
        runner_->Finish();
        exitCode = runner_->ExitCode(exitCode);
    }
    if (screenshotFailed && exitCode == 0) exitCode = 1;
    Close();
    return exitCode;
}

// A script steps a window at the fixed step, and drawing a frame costs a
// hundred times its game step under software GL: a scripted window draws
// ten frames a second of engine time, and every frame a picture is taken of.
// What the game does never depends on the drawing, so it plays as headless.
bool Application::DrawsThisFrame() const {
    if (!runner_) return true;
    if (!pendingScreenshots_.empty() || (Engine::QuitRequested() && !options_.screenshot.empty())) return true;
    constexpr double kScriptedDrawInterval = 0.1;
    return Time::unscaledTimeAsDouble() - lastDrawn_ >= kScriptedDrawInterval - 1e-9;
}

// How readable a scripted window's texts are can only be told from the
// drawn frame, read back before it is shown.
void Application::CheckDrawnContrast() {
    if (!contrastWatch_ || !runner_) return;
    int width = 0, height = 0;
    if (!display_->ReadPixels(framePixels_, width, height)) return;
    const std::vector<std::string> failing =
        contrastWatch_->Pass(CheckContrast(UiSystem::Main(), FramePixels{framePixels_.data(), width, height}));
    if (!failing.empty()) runner_->ReportLayoutFaults(failing);
}

void Application::Close() {
    feed_.Disconnect();
    // The run's checks end with it: the interface outlives the application
    // (a later run, or tests in the same process, lay it out on their own).
    if (layoutCheck_) {
        UiSystem::Main().onLaidOut.RemoveListener(layoutCheck_);
        UiSystem::Main().layoutMarkCheckEvery = 0;
    }
    layoutCheck_ = 0;
    if (runner_) {
        ConsoleRunner::WidgetLocator() = {};
        ConsoleRunner::WidgetAt() = {};
        ConsoleRunner::ScreenshotTaker() = {};
        ConsoleRunner::WindowResizer() = {};
    }
    // The scenes are gone: no worker may still be running what they started.
    net::JoinWorkers();
    runner_.reset();
    Audio::Close();
    Console::Instance().SetQuitHandler({});
    Console::Instance().Unregister("FrameDrawCalls", this);
    if (display_ && consolePass_) display_->RemoveDrawPass(consolePass_);
    consolePass_ = 0;
    consoleWindow_.reset();
    graphics_.reset();
    imgui_.reset();
    display_.reset();
}

}  // namespace engine
