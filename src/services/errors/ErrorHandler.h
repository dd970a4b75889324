#pragma once
// The player's problem report: every log line since start (captured from any
// thread through the log ring), a screenshot, the device's system data, an
// optional description and the last save of this session, posted as JSON to
// the configured address. Nothing is gathered for sending until the player
// opens the report (the escape menu's button or the console's ReportError),
// and nothing is sent until they press Send. The per-user folder and the home
// folder are written as "<user-dir>" and "~" in what is sent, so the report
// names no player's path.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "services/errors/ErrorData.h"
#include "services/errors/LogRing.h"

namespace engine {
class Button;
class Canvas;
class Display;
class Image;
class InputField;
class Text;
class Widget;
namespace net {
class WebRequest;
}
}  // namespace engine

class ModConfig;

class ErrorHandler {
public:
    // The reporter of the process; null before Create.
    static ErrorHandler* instance();
    // Made once with the endpoint (empty: the game has no reporter and the
    // escape menu shows no button); hooks the log and the frame.
    static ErrorHandler& Create(std::string endpoint);
    static void Destroy();

    explicit ErrorHandler(std::string endpoint);
    ~ErrorHandler();

    const std::string& WwwSendEndpoint() const { return endpoint_; }

    // Prepares the report and opens the dialog: the capture of the screen
    // without the escape menu comes with the next frame.
    void ShowReport();
    void SendReport();
    void CancelReport();
    void LockUi(bool lock);
    bool IsShowing() const;

    // The log hook (any thread) and the frame's drain (main thread).
    void HandleLogThreaded(const std::string& condition, const std::string& stackTrace, LogType type) {
        ring_.HandleLogThreaded(condition, stackTrace, type);
    }
    void Drain() { ring_.Drain(Logs); }

    engine::Event<> OnSendOk;
    engine::Event<const std::string&> OnSendError;  // the error's text

    std::vector<LogEntry> Logs;
    std::optional<ErrorData> payloadData;

    // The dialog's parts.
    std::shared_ptr<engine::Canvas> UiCanvas;
    std::shared_ptr<engine::Button> SendButton, CancelButton;
    std::shared_ptr<engine::Image> ProgressCircleObj;
    std::shared_ptr<engine::Image> ScreenshotPreview;
    std::shared_ptr<engine::InputField> ProblemDescription;
    std::shared_ptr<engine::Text> SystemData, LogData;

    // The report's system data: the device's, then the screen's, then the
    // build version and the installed mods (these two are sent, not shown).
    static std::vector<SystemDataEntry> ReadSystemData(bool withSentOnlyEntries);
    // The mods in use (known, not switched off, not refused), each as "\n"
    // and its item id and title, or "<in_development>" and its title.
    static std::string InstalledModsText(const std::vector<ModConfig>& mods);
    // What draws the window: "headless", the OpenGL driver, or SDL's renderer
    // by its name.
    static std::string GraphicsDevice(const engine::Display* display);
    // The text with the per-user and home folders replaced.
    static std::string Scrub(const std::string& text);

private:
    void BuildDialog();
    void Frame();
    void FinishPreparing();
    void Finished();

    std::string endpoint_;
    LogRing ring_;
    int sinkId_ = 0;
    engine::Subscription frameSubscription_;
    // 0: nothing waiting; 1: the escape menu is hidden for the capture.
    int preparingStep_ = 0;
    int capturePass_ = 0;
    std::string capturedJpeg_;
    std::shared_ptr<engine::net::WebRequest> request_;
};

// The report's outcome as a toast.
class ErrorReporterNotifications {
public:
    static void NotifySuccess();
    static void NotifyFailure();
};
