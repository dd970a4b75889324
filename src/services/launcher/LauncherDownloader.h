#pragma once
// Fetches the launcher's settings and banner pictures in the background each
// time the menu starts: everything goes to the download folder first and
// replaces the launcher folder's files only when every picture arrived, so a
// failed run leaves the last complete one. Off without a settings address.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/Http.h"

namespace Hollowmere {

class LauncherDownloader : public engine::Component {
public:
    // The configured addresses: the settings document and the store's header
    // picture of an app, "steamID" standing for the app's id.
    static inline std::string LAUNCHER_SETTINGS_CDN_URL;
    static inline std::string STEAM_GRAPHIC_URL_PART;
    static constexpr const char* STEAM_ID_FORMAT = "steamID";
    // Bounds of what a run accepts: a picture larger than this, or one that is
    // not a JPEG or PNG of sensible size, fails the run.
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;

    // How a run ended.
    enum class Outcome { Running, NoAddress, NoSettings, PictureFailed, Installed };

    // Starts the run of the menu's launcher downloader (made on the current
    // scene, so dropped with it).
    static LauncherDownloader* Create();

    void Init();
    void Update() override;
    void OnDestroy() override;

    int downloadedGraphics() const { return state_ ? state_->downloaded.load() : 0; }
    Outcome outcome() const { return state_ ? state_->outcome.load() : Outcome::NoAddress; }

    // The run itself, blocking (the worker's body; tests call it directly).
    struct State {
        std::atomic<int> downloaded{0};
        std::atomic<int> apps{0};
        std::atomic<Outcome> outcome{Outcome::Running};
    };
    static void Run(const std::string& settingsUrl, const std::string& pictureUrl, const std::string& tempDir,
                    const std::string& launcherDir, const engine::net::CancelToken& cancel, State& state);

    // Whether bytes are a JPEG or PNG picture whose sides are 1 to maxSide.
    static bool IsPicture(const std::string& bytes, int maxSide);

private:
    std::shared_ptr<State> state_;
    engine::net::CancelToken cancel_;
    bool reported_ = false;
};

}  // namespace Hollowmere
