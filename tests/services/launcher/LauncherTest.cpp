// The cross-promotion screen: its settings, the background download that
// replaces the launcher folder only when every picture arrived (and only with
// pictures), the screen's banners, links, skip and quit, the banner zoom and
// the "neverShowAgain" preference.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../LoopbackCollector.h"
#include "app/state/LEManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/JpegEncoder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/launcher/Launcher.h"
#include "services/launcher/LauncherDownloader.h"
#include "services/launcher/LauncherServices.h"
#include "services/launcher/LauncherSettings.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/scene/MenuServices.h"

namespace {

namespace fs = std::filesystem;
using namespace Hollowmere;

// Tests the promotion screen from its settings to its banners against a loopback server and a
// temporary user folder. The downloader fetches a settings document and one picture per app into a
// download folder, then moves them into the launcher folder, from which the screen reads its
// settings and pictures, falling back to the packaged ones. The fixture records opened addresses
// instead of opening them. Download addresses, the store page prefix, the analytics client and the
// play menu pointer are static, so tests set them and they must be cleared before what they refer
// to goes away.
std::string Jpeg(int width, int height) {
    return engine::EncodeJpeg(std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200), width,
                              height, 80);
}

// Reads in binary so that pictures compare byte for byte; a file that cannot be opened gives an
// empty string, which fails the comparisons instead of throwing.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first and replaces existing content. The stream is a temporary, so
// the file is flushed and closed before the function returns.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds a settings document from pairs of id and link; an empty link is written as such. The
// default of 9 equals the value that the settings take when the key is absent.
std::string Settings(const std::vector<std::pair<std::string, std::string>>& apps, int bannersToShow = 9) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, link] : apps) list.push_back({{"id", id}, {"link", link}});
    return nlohmann::json{{"publisherName", "Pub"},
                          {"publisherWebsite", "https://pub.example/"},
                          {"bannersToShow", bannersToShow},
                          {"steamAppsIds", list}}
        .dump();
}

// Each test gets a user folder of its own, named by process id and test name, with whatever an
// earlier run left there removed first.
class LauncherTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        user_ = fs::temp_directory_path() /
                ("cr-launcher-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(user_);
        fs::create_directories(user_);
        ASSERT_TRUE(engine::Paths::Configure(user_.string(), CONTROLROOM_DATA_DIR));
        // The packaged English texts, for the captions.
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        ASSERT_TRUE(RunUntil([] { return LEManager::IsInitialized; }, 10));
        opened_.clear();
        // The handler stores a pointer to the fixture, so TearDown has to unset it before the
        // fixture is destroyed. Returning true reports the page as opened.
        engine::SystemInfo::openUrlHandler = [this](const std::string& url) {
            opened_.push_back(url);
            return true;
        };
    }
    void TearDown() override {
        engine::SystemInfo::openUrlHandler = nullptr;
        AppBanner::storePageUrlPrefix.clear();
        // The client is a local of the test body and no longer exists when TearDown runs, so the
        // pointer to it is dropped before anything else could use it.
        AnalyticsClient::SetInstance(nullptr);
        LEManager::Reset();
        EngineFixture::TearDown();
        engine::Paths::Reset();
        fs::remove_all(user_);
    }

    // Runs the download on the calling thread, so the outcome is final on return. The steamID part
    // of the picture address is replaced by each app's id: app 11 is fetched from
    // /apps/11/header.jpg. The cancel token is new and nobody cancels it.
    LauncherDownloader::Outcome Download(LoopbackCollector& files, LauncherDownloader::State& state) {
        LauncherDownloader::Run(files.Url("/launcher/apps.json"), files.Url("/apps/steamID/header.jpg"),
                                LauncherTempPath(), LauncherDirectory(), engine::net::MakeCancelToken(), state);
        return state.outcome;
    }

    fs::path user_;
    // Addresses in the order they were opened, so that a test can compare both the order and the
    // number of openings.
    std::vector<std::string> opened_;
};

TEST(LauncherSettingsTest, KeysDefaultsAndRefusedIds) {
    LauncherSettings empty = LauncherSettings::FromJson("{}");
    EXPECT_EQ(empty.BannersToShow(), 9);
    EXPECT_TRUE(empty.GetSteamAppsIds().empty());

    // Of five ids two are kept, in their order: the number, and the one made of letters, digits,
    // an underscore and a hyphen. Path separators and an empty id get the entry dropped without
    // failing the whole document.
    LauncherSettings s = LauncherSettings::FromJson(R"({"publisherName": "P", "timeToLoad": 2.5,
        "bannersToShow": 3, "steamAppsIds": [{"id": "123"}, {"id": "../../evil"}, {"id": "a/b"},
        {"id": ""}, {"id": "ok_id-2", "link": "https://x.example/"}]})");
    EXPECT_EQ(s.PublisherName(), "P");
    EXPECT_FLOAT_EQ(s.TimeToLoad(), 2.5f);
    EXPECT_EQ(s.BannersToShow(), 3);
    ASSERT_EQ(s.GetSteamAppsIds().size(), 2u) << "ids that could name a file outside the folder are dropped";
    EXPECT_EQ(s.GetSteamAppsIds()[0].ID(), "123");
    EXPECT_EQ(s.GetSteamAppsIds()[1].Link(), "https://x.example/");

    // The array is valid JSON but not an object, and must be refused like the empty, truncated and
    // HTML texts.
    for (const char* broken : {"", "[1, 2]", "{\"publisherName\": ", "<html>"})
        EXPECT_THROW(LauncherSettings::FromJson(broken), std::runtime_error) << broken;
}

TEST_F(LauncherTest, EveryPackagedAppHasItsPackagedPicture) {
    LauncherSettings packaged = LauncherSettings::Packaged();
    ASSERT_FALSE(packaged.GetSteamAppsIds().empty());
    // The id doubles as the picture's resource name, so an app added to the packaged settings
    // needs a picture of that name.
    for (const SteamAppsIds& app : packaged.GetSteamAppsIds())
        EXPECT_NE(engine::Resources::LoadTexture("Launcher/" + app.ID()), nullptr) << app.ID();
}

TEST(LauncherPictureTest, OnlyJpegAndPngPicturesOfBoundedSidesPass) {
    const std::string jpeg = Jpeg(40, 20);
    ASSERT_FALSE(jpeg.empty());
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        bool picture;
    };
    // The picture is 40 by 20: a bound of 2048 lets it pass and 30 refuses it for its width,
    // although its height would fit. Six bytes hold the start marker and the head of the next
    // segment, not yet the frame header with the size, so the sides cannot be checked and the data
    // is refused.
    const Case cases[] = {
        {"a JPEG", jpeg, 2048, true},
        {"a JPEG wider than allowed", jpeg, 30, false},
        {"a JPEG cut before its frame header", jpeg.substr(0, 6), 2048, false},
        {"a web page", "<html><body>not found</body></html>", 2048, false},
        {"nothing", "", 2048, false},
        {"a JPEG's start alone", "\xFF\xD8\xFF", 2048, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LauncherDownloader::IsPicture(c.bytes, c.maxSide), c.picture) << c.what;
}

TEST_F(LauncherTest, ACompleteDownloadReplacesTheLauncherFolderAndClearsTheDownloadFolder) {
    LoopbackCollector files;
    files.Serve("/launcher/apps.json", Settings({{"11", ""}, {"22", ""}}));
    files.Serve("/apps/11/header.jpg", Jpeg(46, 21));
    files.Serve("/apps/22/header.jpg", Jpeg(46, 21));
    // A different content under a name the download also brings, so that replacing it can be seen.
    Write(fs::path(LauncherDirectory()) / "11.jpg", "old");
    // If the download folder were not emptied first, this file would be moved along with the new
    // pictures.
    Write(fs::path(LauncherTempPath()) / "leftover.jpg", "from an earlier run");

    LauncherDownloader::State state;
    ASSERT_EQ(Download(files, state), LauncherDownloader::Outcome::Installed);
    EXPECT_EQ(state.downloaded, 2);
    // Encoding the same pixels again gives the same bytes, so the expected file can be made anew
    // here.
    EXPECT_EQ(Read(fs::path(LauncherDirectory()) / "11.jpg"), Jpeg(46, 21)) << "same names are replaced";
    EXPECT_TRUE(fs::exists(fs::path(LauncherDirectory()) / "22.jpg"));
    EXPECT_EQ(LauncherSettings::LoadJson(fs::path(LauncherDirectory()) / "launcherSettings.json").GetSteamAppsIds().size(),
              2u);
    EXPECT_FALSE(fs::exists(fs::path(LauncherDirectory()) / "leftover.jpg")) << "the download folder was emptied first";
    // The folder itself has to remain, since is_empty throws for a path that does not exist.
    EXPECT_TRUE(fs::is_empty(LauncherTempPath()));
}

TEST_F(LauncherTest, AFailedRunLeavesTheLauncherFolderAsItWas) {
    struct Case {
        const char* what;
        std::string settings;
        // Anything but 200 means that the document is not served at all.
        int settingsStatus;
        std::string secondPicture;
        LauncherDownloader::Outcome outcome;
    };
    // One byte past the limit, the smallest size that has to be refused.
    const std::string tooLarge(LauncherDownloader::kMaxPictureBytes + 1, '\xFF');
    const Case cases[] = {
        {"no settings document", "", 404, Jpeg(10, 10), LauncherDownloader::Outcome::NoSettings},
        {"settings that do not parse", "{broken", 200, Jpeg(10, 10), LauncherDownloader::Outcome::NoSettings},
        {"a missing picture", Settings({{"11", ""}, {"22", ""}}), 200, "", LauncherDownloader::Outcome::PictureFailed},
        {"a page instead of a picture", Settings({{"11", ""}, {"22", ""}}), 200, "<html>moved</html>",
         LauncherDownloader::Outcome::PictureFailed},
        {"a picture past the size bound", Settings({{"11", ""}, {"22", ""}}), 200, tooLarge,
         LauncherDownloader::Outcome::PictureFailed},
    };
    for (const Case& c : cases) {
        // Every case starts from the same earlier installation of one app, so what one case leaves
        // cannot hide a failure in the next.
        fs::remove_all(LauncherDirectory());
        Write(fs::path(LauncherDirectory()) / "launcherSettings.json", Settings({{"11", ""}}));
        Write(fs::path(LauncherDirectory()) / "11.jpg", "earlier");
        LoopbackCollector files;
        if (c.settingsStatus == 200) files.Serve("/launcher/apps.json", c.settings);
        // The first picture can always be fetched, so the picture cases fail on the second. The
        // old 11.jpg must survive even then, which shows that nothing is installed until all
        // pictures have arrived.
        files.Serve("/apps/11/header.jpg", Jpeg(10, 10));
        if (!c.secondPicture.empty()) files.Serve("/apps/22/header.jpg", c.secondPicture);

        LauncherDownloader::State state;
        EXPECT_EQ(Download(files, state), c.outcome) << c.what;
        EXPECT_EQ(Read(fs::path(LauncherDirectory()) / "11.jpg"), "earlier") << c.what;
        // One app is the earlier document; finding two would mean that the new settings were
        // installed without their pictures.
        EXPECT_EQ(LauncherSettings::LoadJson(fs::path(LauncherDirectory()) / "launcherSettings.json")
                      .GetSteamAppsIds()
                      .size(),
                  1u)
            << c.what;
        EXPECT_FALSE(fs::exists(fs::path(LauncherDirectory()) / "22.jpg")) << c.what;
    }
}

TEST_F(LauncherTest, TheMenuDownloaderRunsOnlyWithAnAddressAndReportsOnTheMainThread) {
    LoopbackCollector files;
    files.Serve("/launcher/apps.json", Settings({{"11", ""}}));
    files.Serve("/apps/11/header.jpg", Jpeg(12, 12));

    // An empty address switches the downloader off: the outcome is known as soon as Init returns,
    // and no request goes out.
    LauncherDownloader::LAUNCHER_SETTINGS_CDN_URL.clear();
    LauncherDownloader* off = LauncherDownloader::Create();
    off->Init();
    EXPECT_EQ(off->outcome(), LauncherDownloader::Outcome::NoAddress);
    EXPECT_EQ(files.Gets(), 0) << "nothing is asked without a configured address";

    LauncherDownloader::LAUNCHER_SETTINGS_CDN_URL = files.Url("/launcher/apps.json");
    LauncherDownloader::STEAM_GRAPHIC_URL_PART = files.Url("/apps/steamID/header.jpg");
    LauncherDownloader* on = LauncherDownloader::Create();
    on->Init();
    // Waits for the worker alone. No frame has run yet, so the result has not been reported to the
    // main thread at this point.
    ASSERT_TRUE(engine::net::WaitIdle(30)) << "the run ends on its worker";
    // Cleared before the remaining checks, so the addresses of a local server that is about to go
    // do not reach later tests.
    LauncherDownloader::LAUNCHER_SETTINGS_CDN_URL.clear();
    LauncherDownloader::STEAM_GRAPHIC_URL_PART.clear();
    // Started after the worker is idle, so the line found below must have been logged by the frame
    // and not by the worker.
    engine::LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.Contains("Launcher download installed: 1 of 1 pictures"));
    EXPECT_EQ(on->outcome(), LauncherDownloader::Outcome::Installed);
    EXPECT_EQ(on->downloadedGraphics(), 1);
    EXPECT_TRUE(fs::exists(fs::path(LauncherDirectory()) / "11.jpg"));
}

TEST_F(LauncherTest, TheBannersShownFollowBannersToShow) {
    struct Case {
        int apps;
        int bannersToShow;
        std::size_t shown;
    };
    // The limit caps the number of apps: 3 of 5 are shown, 0 shows none, and 9 with two apps shows
    // 2. A negative limit means no cap, so -1 shows all 4.
    for (const Case& c : {Case{5, 3, 3}, Case{5, 0, 0}, Case{2, 9, 2}, Case{4, -1, 4}, Case{0, 9, 0}}) {
        std::vector<std::pair<std::string, std::string>> apps;
        for (int i = 0; i < c.apps; ++i) apps.push_back({"app" + std::to_string(i), ""});
        Write(fs::path(LauncherDirectory()) / "launcherSettings.json", Settings(apps, c.bannersToShow));
        Launcher* launcher = Launcher::Ensure();
        launcher->InitLauncher(false);
        EXPECT_EQ(launcher->banners.size(), c.shown) << c.apps << " apps, bannersToShow " << c.bannersToShow;
        // Cases after the first reopen the screen, so the count also shows that old banners leave
        // the container within the call, without waiting for a frame.
        EXPECT_EQ(launcher->appContainer->childCount(), static_cast<int>(c.shown)) << "an earlier opening's are removed";
    }
}

TEST_F(LauncherTest, TheTitleAndBannersOpenTheirWebPagesOnceAndSendTheirEvents) {
    LoopbackCollector collector;
    AnalyticsClient client(collector.Url("/collect"), "1");
    AnalyticsClient::SetInstance(&client);
    AppBanner::storePageUrlPrefix = "https://store.example/app/";
    // Three kinds of banner: without a link, which gets the prefix plus its id; with a web link,
    // which wins over the prefix; and with a file link, which must not be opened.
    Write(fs::path(LauncherDirectory()) / "launcherSettings.json",
          Settings({{"11", ""}, {"22", "https://link.example/22"}, {"33", "file:///etc/passwd"}}));

    Launcher* launcher = Launcher::Ensure();
    launcher->InitLauncher(false);
    // Opened a second time on purpose: if each opening added another click handler, the single
    // title press below would open two pages.
    launcher->InitLauncher(false);
    launcher->title->Press();
    ASSERT_EQ(launcher->banners.size(), 3u);
    for (auto& banner : launcher->banners) banner->button->Press();

    EXPECT_EQ(opened_, (std::vector<std::string>{"https://pub.example/", "https://store.example/app/11",
                                                 "https://link.example/22"}))
        << "one website per title click however often the screen opened; a link before the store page; "
           "never a file";
    std::vector<std::string> events;
    for (const auto& post : collector.Posts()) {
        auto e = nlohmann::json::parse(post.body);
        events.push_back(e["category"].get<std::string>() + "|" + e["action"].get<std::string>() + "|" +
                         e["label"].get<std::string>());
    }
    std::sort(events.begin(), events.end());  // posted off the frame, in any order
    // The file link is missing from the opened pages yet still sends its event, because the press
    // is reported whether or not a page opens.
    EXPECT_EQ(events, (std::vector<std::string>{"LAUNCHER|OPEN_PUBLISHER_WEBSITE|https://pub.example/",
                                                "LAUNCHER|SHOWAPP|file:///etc/passwd",
                                                "LAUNCHER|SHOWAPP|https://link.example/22",
                                                "LAUNCHER|SHOWAPP|https://store.example/app/11"}));
}

TEST_F(LauncherTest, FromTheMenuSkipHidesOnQuittingItQuitsAndBrokenSettingsNeverKeepTheGameOpen) {
    // Ensure makes the screen hidden; it takes InitLauncher to fill and show it.
    Launcher* launcher = Launcher::Ensure();
    EXPECT_FALSE(launcher->IsShown());
    launcher->InitLauncher(false);
    EXPECT_EQ(launcher->settings.PublisherName(), "Hollowmere Games") << "the packaged settings without a download";
    ASSERT_FALSE(launcher->banners.empty());
    EXPECT_TRUE(launcher->banners[0]->image->activeSelf()) << "the packaged picture stands in";
    EXPECT_EQ(launcher->titleText->text, "More games by Hollowmere Games");
    EXPECT_EQ(launcher->skipButtonText->text, "OK");
    launcher->skipButton->Press();
    EXPECT_FALSE(launcher->IsShown());
    EXPECT_FALSE(engine::Engine::QuitRequested());

    // The same screen now opens on the way out: the button reads "Exit" instead of "OK", and
    // pressing it requests the quit that the menu's opening did not.
    InitLauncherOnExit();
    EXPECT_TRUE(launcher->IsShown());
    EXPECT_EQ(launcher->skipButtonText->text, "Exit");
    EXPECT_FALSE(engine::Engine::QuitRequested());
    launcher->skipButton->Press();
    EXPECT_TRUE(engine::Engine::QuitRequested());

    // Clears the quit request made above; otherwise the later checks would find it still set.
    engine::Engine::Reset();
    Write(fs::path(LauncherDirectory()) / "launcherSettings.json", "{not json");
    // Broken settings in the launcher folder throw instead of giving way to the packaged ones, so
    // the callers have to deal with it: the menu button swallows the error and the exit path quits
    // at once.
    EXPECT_THROW(Launcher::Ensure()->InitLauncher(false), std::runtime_error);
    LauncherButton* button = LauncherButton::Create();
    button->button->Press();
    EXPECT_FALSE(Launcher::instance->IsShown()) << "the menu's button neither throws nor shows half a screen";
    EXPECT_FALSE(engine::Engine::QuitRequested());
    InitLauncherOnExit();
    EXPECT_TRUE(engine::Engine::QuitRequested()) << "quitting goes on without the screen";
}

// The menu's "More games" button stands over the menu's first panel only:
// over its other screens (a district map, a window's last switch) and over
// the credits it covered what they show.
TEST_F(LauncherTest, TheMenuButtonStandsOverTheMenusFirstPanelOnly) {
    struct Credits : IMenuCredits {
        bool IsPlaying() const override { return playing; }
        bool playing = false;
    } credits;
    // Declared after the credits object, so the swap is undone before the object it points to is
    // destroyed.
    SeamSwap creditsSwap(MenuServices::credits, &credits);
    PlayMenu menu;
    PlayMenu::instatnce = &menu;
    LauncherButton* button = LauncherButton::Create();
    // The button needs both conditions: the first panel open and no credits playing. The last case
    // keeps the first panel and changes the credits alone.
    const struct {
        const char* what;
        PlayMenuPanel* panel;
        bool credits, shown;
    } cases[] = {
        {"the first panel", &menu.mainPanel, false, true},
        {"the district map", &menu.districtsViewPanel, false, false},
        {"the campaign", &menu.campaignPanel, false, false},
        {"the credits over the first panel", &menu.mainPanel, true, false},
    };
    for (const auto& c : cases) {
        menu.currentPanel = c.panel;
        credits.playing = c.credits;
        // Called by hand, so the visibility follows from this one update and no frame is needed.
        button->Update();
        EXPECT_EQ(button->button->activeSelf(), c.shown) << c.what;
    }
    // The pointer refers to a local menu and is cleared before that goes out of scope; it also
    // sets up the last case.
    PlayMenu::instatnce = nullptr;
    button->Update();
    EXPECT_TRUE(button->button->activeSelf()) << "without the play menu nothing is covered";
}

TEST_F(LauncherTest, TheZoomEasesToItsTargetAndAQuickExitReversesItFromWhereItIs) {
    Launcher* launcher = Launcher::Ensure();
    launcher->InitLauncher(false);
    ASSERT_FALSE(launcher->banners.empty());
    AppBanner& banner = *launcher->banners[0];

    // Times are passed in as seconds, so the zoom depends on these numbers and not on the real
    // clock.
    banner.OnPointerEnter(10.0);
    banner.Tick(10.05);
    const engine::Vector2 partway = banner.scale;
    EXPECT_GT(partway.x, 1.0f);
    EXPECT_LT(partway.x, banner.X_scale);
    // Entering again must not restart the running zoom: a restart would begin over from a smaller
    // scale, and the next tick would not exceed the earlier one.
    banner.OnPointerEnter(10.06);  // no new zoom while one runs
    banner.Tick(10.07);
    EXPECT_GT(banner.scale.x, partway.x);

    banner.OnPointerExit(10.08);
    // Taken right after the exit and before a tick, so it is the scale from which shrinking
    // starts. A jump to the full zoom first would make the next comparison meaningless.
    const engine::Vector2 turned = banner.scale;
    banner.Tick(10.09);
    EXPECT_LT(banner.scale.x, turned.x) << "shrinks from where it stood";
    EXPECT_GT(banner.scale.x, 1.0f);
    // Ticks on for nearly two seconds, well past the zoom's end, after which both scales and the
    // button's width must be back at their starting values.
    for (double t = 10.1; t < 12; t += 0.02) banner.Tick(t);
    EXPECT_FLOAT_EQ(banner.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(banner.scale.y, 1.0f);
    EXPECT_FLOAT_EQ(banner.button->sizeDelta.x, banner.baseSize.x);

    banner.OnPointerEnter(20.0);
    for (double t = 20.0; t < 22; t += 0.02) banner.Tick(t);
    // The target is compared with a small tolerance, as the easing is computed in floating point.
    EXPECT_NEAR(banner.scale.x, banner.X_scale, 1e-4);
    EXPECT_NEAR(banner.scale.y, banner.Y_scale, 1e-4);
}

TEST_F(LauncherTest, NeverShowAgainIsStoredAndOnlyTurningItOnIsReported) {
    LoopbackCollector collector;
    AnalyticsClient client(collector.Url("/collect"), "1");
    AnalyticsClient::SetInstance(&client);
    EXPECT_FALSE(Launcher::NeverShowAgain());
    Launcher* launcher = Launcher::Ensure();
    // On, off and on again makes three changes but two events, since switching off is stored
    // without being reported.
    launcher->neverShowAgain->SetIsOn(true);
    EXPECT_TRUE(Launcher::NeverShowAgain());
    launcher->neverShowAgain->SetIsOn(false);
    EXPECT_FALSE(Launcher::NeverShowAgain());
    launcher->neverShowAgain->SetIsOn(true);
    ASSERT_EQ(collector.Posts().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(collector.Posts()[0].body)["action"], "NEVERSHOW");

    // The reset discards the old screen, so the toggle below belongs to a new one and its state
    // can only come from the stored preference.
    engine::Engine::Reset();
    EXPECT_TRUE(Launcher::Ensure()->neverShowAgain->isOn()) << "a new screen reads the stored preference";
}

}  // namespace
