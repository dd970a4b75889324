#pragma once
// The publisher's cross-promotion screen: a title naming the publisher (its
// click opens the website), the apps' banners (each opens its store page or
// link) and a skip button that hides the screen or, opened on quitting, quits.
// Shown from the main menu's button, the console and the escape menu's quit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "services/launcher/LauncherSettings.h"

namespace engine {
class Button;
class Canvas;
class Image;
class ScrollView;
class Text;
class Toggle;
class Widget;
}  // namespace engine

namespace Hollowmere {

class AppBanner {
public:
    // The store page an app without a link opens: this prefix + its id
    // (configuration; empty: such a banner opens nothing).
    static inline std::string storePageUrlPrefix;

    std::shared_ptr<engine::Widget> slot;      // the banner's place in the list
    std::shared_ptr<engine::Button> button;    // zoomed inside its slot
    std::shared_ptr<engine::Image> image;
    float X_scale = 1.09f, Y_scale = 1.19f, animSpeed = 1;
    std::string path;
    engine::Vector2 baseSize{300, 140};
    engine::Vector2 scale{1, 1};

    struct Zoom {
        engine::Vector2 target;
        float distance = 0;
        double start = 0;
    };
    std::optional<Zoom> zoomINRoutine, zoomOUTRoutine;

    void Init(const std::string& id, const std::string& link, const std::string& picturesFolder);
    void OnPointerEnter(double now);
    void OnPointerExit(double now);
    // One frame of the running zoom.
    void Tick(double now);
    void SetScale(engine::Vector2 value);

private:
    void LoadPicture(const std::string& id, const std::string& picturesFolder);
    // One step of a zoom; false once it has arrived.
    bool Step(Zoom& zoom, double now);
    Zoom StartZoom(engine::Vector2 target, double now) const;
};

class Launcher : public engine::Component {
public:
    static constexpr const char* NEVER_SHOW_AGAIN_KEY = "neverShowAgain";

    static Launcher* instance;
    // The screen on the current scene, made when there is none.
    static Launcher* Ensure();

    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Widget> content;
    std::shared_ptr<engine::Button> title;
    std::shared_ptr<engine::Text> titleText;
    std::shared_ptr<engine::Toggle> neverShowAgain;
    std::shared_ptr<engine::Button> skipButton;
    std::shared_ptr<engine::Text> skipButtonText;
    std::shared_ptr<engine::ScrollView> scrollRect;
    std::shared_ptr<engine::Widget> appContainer;
    std::shared_ptr<engine::Image> loadingCircle;
    LauncherSettings settings;
    std::vector<std::unique_ptr<AppBanner>> banners;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the screen with the installed settings (else the packaged ones);
    // a settings file that does not parse throws std::runtime_error.
    void InitLauncher(bool exit);
    // InitLauncher on the current scene's screen for a button or command: a
    // screen that cannot show is logged and hidden, and false answered.
    static bool Show(bool exit);
    void SkipLauncher();
    void CloseLauncher();
    void CloseGame();
    void OpenPublisherWebsite(const std::string& url);
    void ToggleAction(bool value);
    static bool NeverShowAgain();
    bool IsShown() const;

private:
    bool removed_ = false;  // a second screen, removed at once
};

// The main menu's button that opens the screen.
class LauncherButton : public engine::Component {
public:
    static LauncherButton* Create();
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Button> button;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Hollowmere
