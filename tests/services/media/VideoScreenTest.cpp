// The duty's videos on screen: the packaged list read into clips and subtitles
// for both orientations, every clip and text it names packaged, and a video
// played on the built screen, decoded, subtitled, skipped by a held Space.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/state/LEManager.h"
#include "app/VideoManager.h"
#include "app/config/Config.h"
#include "engine/assets/Resources.h"
#include "engine/core/Cursor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "model/duty/TimeController.h"
#include "model/input/InputServices.h"
#include "services/media/VideoScreen.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {

// Parses small JSON lists, checks the packaged list against its media files and then plays videos
// on the screen that VideoScreen::Install builds. The fixture tests create a VideoManager, call
// PlayVideo with a callback that counts endings, and step frames with RunUntil until a state or
// that count shows. Window size, orientation, decoding, the duty's clock, key input and the cursor
// are process-wide, so TearDown or a local restorer puts them back. A test that needs real
// pictures turns decoding on before its first PlayVideo.
TEST(VideoScreenReadTest, EntriesBecomeClipsAndSubtitlesForBothOrientations) {
    struct Case {
        const char* what;
        const char* document;
        // One list serves two checks: the clip ids and the subtitle names must both equal it, in
        // this order. A video gives two entries, the plain name first and its _LandScape twin
        // after it.
        std::vector<std::string> ids;
        std::size_t lines;  // of the first video
    };
    // In the second case three lines go in and one stays: the first has no key, and b starts at 2
    // but ends at 1, so c alone counts. In the third, V has no clip and is dropped with both its
    // names, while W keeps its two subtitle entries although they hold no lines.
    const Case cases[] = {
        {"a video with two lines",
         R"({"videos":[{"id":"V","clip":"Video/V","subtitles":[{"key":"a","timeStart":0,"timeEnd":1},
             {"key":"b","timeStart":1,"timeEnd":2}]}]})",
         {"V", "V_LandScape"}, 2},
        {"a line without a key or ending before it starts",
         R"({"videos":[{"id":"V","clip":"Video/V","subtitles":[{"timeStart":0,"timeEnd":1},
             {"key":"b","timeStart":2,"timeEnd":1},{"key":"c","timeStart":1,"timeEnd":3}]}]})",
         {"V", "V_LandScape"}, 1},
        {"a video without a clip", R"({"videos":[{"id":"V"},{"id":"W","clip":"Video/W"}]})", {"W", "W_LandScape"}, 0},
        {"no list", R"({"clips":[]})", {}, 0},
        {"not JSON", "videos", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VideoCatalogue catalogue = VideoScreen::Read(c.document);
        std::vector<std::string> ids, subtitled;
        for (const auto& clip : catalogue.clips) ids.push_back(clip.id);
        for (const auto& data : catalogue.subtitles) subtitled.push_back(data.nameVideo);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(subtitled, c.ids);
        // The guard keeps the empty results from being indexed. Entries 0 and 1 are the two names
        // of the first video, so both must hold the same number of lines.
        if (!catalogue.subtitles.empty()) {
            EXPECT_EQ(catalogue.subtitles[0].subtitleDatas.size(), c.lines);
            EXPECT_EQ(catalogue.subtitles[1].subtitleDatas.size(), c.lines);
        }
    }
    // A tall window's cut is its name's clip; the wide name keeps the clip.
    const VideoCatalogue cuts =
        VideoScreen::Read(R"({"videos":[{"id":"V","clip":"Video/V","portraitClip":"Video/V_tall"}]})");
    ASSERT_EQ(cuts.clips.size(), 2u);
    EXPECT_EQ(cuts.clips[0].id, "V");
    EXPECT_EQ(cuts.clips[0].videoReference.address, "Video/V_tall");
    EXPECT_EQ(cuts.clips[1].id, "V_LandScape");
    EXPECT_EQ(cuts.clips[1].videoReference.address, "Video/V");
}

// Gives a test its own user folder, loaded English texts and an installed video screen. Tests
// start from that state and may leave clock, keys, cursor and decoding changed, because TearDown
// resets them.
class VideoScreenTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes that run side by side out of one another's folder.
        user_ = ::testing::TempDir() + "video_screen_" + std::to_string(::getpid());
        ASSERT_TRUE(engine::Paths::Configure(user_, CONTROLROOM_DATA_DIR));
        Config::instance().Reload();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        // The language set is not ready as soon as it is chosen, so frames are run until it
        // reports itself initialized. Without the wait a test could look up a subtitle text before
        // it is there.
        ASSERT_TRUE(RunUntil([] { return LEManager::IsInitialized; }, 10));
        VideoScreen::Install();
    }
    void TearDown() override {
        TimeController::Proxy().SetTimeSpeed(TimeController::TimeSpeeds::PAUSE);
        InputServices::keyInputEnabled = true;
        engine::Cursor::Reset();
        engine::VideoPlayer::SetDecodingEnabled(false);
        // Also drops a Space that is still held when a test stops between its press and its
        // release.
        engine::Input::Reset();
        LEManager::Reset();
        EngineFixture::TearDown();
        Config::instance().Reload();
        engine::Paths::Reset();
        // Runs last, once the engine is down and the paths no longer point here. The quotes keep a
        // temporary path with spaces in one piece for the shell.
        std::string command = "rm -rf '" + user_ + "'";
        (void)std::system(command.c_str());
    }
    // The manager comes back with its player, picture, subtitle and skip bar already attached, so
    // tests read them right after this call. The pointer doesn't own the manager; its GameObject
    // does.
    VideoManager* Create() { return engine::GameObject::Create("VideoManager")->AddComponent<VideoManager>(); }
    std::string user_;
    // The install fills both; each gets back what it held when the test ends.
    SeamSwap<decltype(VideoManager::sceneParts)> sceneParts_{VideoManager::sceneParts};
    SeamSwap<Seam<VideoManagerHost>> host_{VideoManager::host};
};

TEST_F(VideoScreenTest, EveryVideoTheGameAsksForIsPackagedWithTextsThatEndInsideItsClip) {
    const VideoCatalogue catalogue = VideoScreen::Packaged();
    // Five names in two forms make ten ids. Each must lead to a clip entry, a file that opens and
    // a subtitle list with at least one line.
    for (const char* name : {"INTRO_V1", "End_Game_V1", "cutscene_last", "PLANE_V1", "Plane"})
        for (const std::string& id : {std::string(name), std::string(name) + "_LandScape"}) {
            SCOPED_TRACE(id);
            // Points into the catalogue above, which outlives the loop. The trace names the id if
            // the search finds nothing.
            const VideoAssetReference* clip = nullptr;
            for (const auto& c : catalogue.clips)
                if (c.id == id) clip = &c;
            ASSERT_TRUE(clip);
            // The address in the list carries no extension, so the file is looked for under the
            // three listed ones.
            const std::optional<std::string> file =
                engine::Resources::Find(clip->videoReference.address, {".mp4", ".webm", ".avi"});
            ASSERT_TRUE(file);
            engine::VideoDecoder decoder;
            // Opening the file shows that it is a video the decoder can read, and it gives the
            // duration that bounds the subtitle times below.
            ASSERT_TRUE(decoder.Open(*file));
            const SubtitleDataToCutscene* lines = nullptr;
            for (const auto& s : catalogue.subtitles)
                if (s.nameVideo == id) lines = &s;
            ASSERT_TRUE(lines);
            ASSERT_FALSE(lines->subtitleDatas.empty());
            // Starting at 0 also rules out a first line with a negative start. After a line that
            // ends at 2.5 the next may start at 2.5, but not at 2.4.
            float previousEnd = 0;
            for (const SubtitleData& line : lines->subtitleDatas) {
                std::string text;
                EXPECT_TRUE(LEManager::TryGet(line.key, text)) << line.key;
                // The lines advance one at a time: each after the one before, all before the clip ends.
                EXPECT_GE(line.timeStart, previousEnd) << line.key;
                EXPECT_LE(line.timeEnd, decoder.Duration()) << line.key;
                previousEnd = line.timeEnd;
            }
        }
}

TEST_F(VideoScreenTest, TheBuiltScreenIsHiddenUntilAVideoPlaysAndHeadlessVideosEndAtOnceWithoutErrors) {
    VideoManager* manager = Create();
    ASSERT_TRUE(manager->videoPlayer);
    ASSERT_TRUE(manager->videoContainer && manager->subtitle && manager->skipImage);
    EXPECT_FALSE(manager->videoContainer->activeSelf());
    bool canvas = false;
    // The or keeps the flag set once the canvas has been met, whatever canvases follow it in the
    // list.
    for (const auto& c : engine::UiSystem::Main().canvases()) canvas = canvas || c->name == VideoScreen::kCanvasName;
    EXPECT_TRUE(canvas);

    // Opened after the screen is built, so the error count below covers the three plays and not
    // the building.
    engine::LogCapture log;
    int ended = 0;
    for (const char* name : {"INTRO_V1", "End_Game_V1", "cutscene_last"}) {
        SCOPED_TRACE(name);
        // The counter runs on through all three names, so a pass waits for one more ending than it
        // started with.
        const int before = ended;
        manager->PlayVideo(name, [&] { ++ended; });
        // The log keeps the lines of earlier passes. From the second name on the message may
        // already be there, and then the callback decides the wait.
        ASSERT_TRUE(RunUntil([&] { return ended > before && log.Contains("WaitForVideoToEnd5"); }, 30));
        EXPECT_FALSE(manager->videoContainer->activeSelf());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Every asset handle taken for the three clips must have been given back by now; a count above
    // 0 would mean that a finished video still holds its clip.
    EXPECT_EQ(engine::Addressables::LiveHandleCount(), 0);

    // The canvas goes with the manager's scene.
    engine::Object::Destroy(manager->gameObject());
    // The destroyed object gets a frame to go before the canvases are searched again. The manager
    // pointer must not be used from here on.
    RunFrames(1);
    canvas = false;
    for (const auto& c : engine::UiSystem::Main().canvases()) canvas = canvas || c->name == VideoScreen::kCanvasName;
    EXPECT_FALSE(canvas);
}

TEST_F(VideoScreenTest, ADecodedVideoShowsItsPictureAndSubtitlesAndAHeldSpaceSkipsIt) {
    engine::VideoPlayer::SetDecodingEnabled(true);
    VideoManager* manager = Create();
    int ended = 0;
    manager->PlayVideo("End_Game_V1", [&] { ++ended; });
    const std::string first = LEManager::Get("text.descriptions.video_end_1");
    // Waiting for the first text proves two things at once: the video is running, and its time has
    // reached the first subtitle line.
    ASSERT_TRUE(RunUntil([&] { return manager->subtitle->text == first; }, 60));
    EXPECT_TRUE(manager->videoContainer->activeSelf());
    ASSERT_TRUE(manager->videoContainer->sprite && manager->videoContainer->sprite->texture);
    EXPECT_EQ(manager->videoContainer->sprite->texture->width(), 320);
    EXPECT_TRUE(manager->IsVideoPlaying());

    // Two seconds of holding fill the bar; the video ends there, before its own end.
    engine::Input::InjectKey(engine::Input::KeyFromName("Space"), true);
    RunFrames(60);
    // Halfway through the hold the bar is well filled but not full, so the callback must not have
    // come yet.
    EXPECT_GT(manager->skipImage->fillAmount, 0.4f);
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 70));
    // The player's time shows where the video stopped: below 4 it was the skip that ended it, not
    // the end of the clip.
    EXPECT_LT(manager->videoPlayer->time(), 4.0);
    engine::Input::InjectKey(engine::Input::KeyFromName("Space"), false);
    RunFrames(2);
    EXPECT_FALSE(manager->videoContainer->activeSelf());
    // The bar must be empty again, or the next video would begin with part of a skip already
    // filled.
    EXPECT_FLOAT_EQ(manager->skipImage->fillAmount, 0);
}

// A tall window plays the first duty's tall cut, a wide one its wide cut; a
// window turned while the video plays goes on with the other cut, its picture
// at that cut's size, and a turn back brings the first again.
TEST_F(VideoScreenTest, AVideoPlaysInTheCutOfTheWindowsShapeAndATurnWhilePlayingSwitchesTheCut) {
    engine::VideoPlayer::SetDecodingEnabled(true);
    VideoManager* manager = Create();
    // A destructor does this because a failed ASSERT leaves the test at once; the window and the
    // orientation are put back on that way out too.
    struct Restore {
        ~Restore() {
            engine::Screen::SetSize(1280, 720);
            DeviceOrientationManager::ResetStatic();
        }
    } restore;
    struct Case {
        const char* what;
        int width, height;
        ScreenOrientation orientation;
        int pictureWidth, pictureHeight;
    };
    // The picture sizes tell the cuts apart: 144 by 256 is 9:16 and 320 by 180 is 16:9. The tall
    // window is not 9:16 itself, so its size can't be mistaken for the picture's.
    const Case tall{"tall", 600, 880, ScreenOrientation::Portrait, 144, 256},
        wide{"wide", 1280, 720, ScreenOrientation::LandscapeLeft, 320, 180};
    // Size and orientation are separate states, and a turned window changes both, so they are set
    // together.
    auto turn = [](const Case& c) {
        engine::Screen::SetSize(c.width, c.height);
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
    };
    auto shows = [&](const Case& c) {
        return RunUntil(
            [&] {
                // The sprite's own rectangle is checked beside the texture. After a switch a 320
                // by 180 texture with a rectangle still 144 by 256 would show a cropped picture.
                // Sprite and texture may be missing in the first frames, hence the tests before
                // the sizes.
                const auto& sprite = manager->videoContainer->sprite;
                return sprite && sprite->texture && sprite->texture->width() == c.pictureWidth &&
                       sprite->texture->height() == c.pictureHeight && sprite->rect.width == c.pictureWidth &&
                       sprite->rect.height == c.pictureHeight;
            },
            30);
    };
    // Both directions are run, so neither cut passes just because it is the one a video starts
    // with.
    for (const auto& [first, second] : {std::pair{tall, wide}, std::pair{wide, tall}}) {
        SCOPED_TRACE(first.what);
        // The window is turned before PlayVideo, since the cut to start with is picked by the
        // window's shape.
        turn(first);
        int ended = 0;
        manager->PlayVideo("INTRO_V1", [&] { ++ended; });
        ASSERT_TRUE(shows(first));
        ASSERT_TRUE(manager->IsVideoPlaying());
        const auto firstCut = manager->videoPlayer->clip;
        turn(second);
        ASSERT_TRUE(shows(second)) << "turned while playing";
        EXPECT_NE(manager->videoPlayer->clip, firstCut);
        EXPECT_TRUE(manager->IsVideoPlaying());
        turn(first);
        ASSERT_TRUE(shows(first)) << "turned back";
        EXPECT_EQ(manager->videoPlayer->clip, firstCut);
        // Nothing skips the video here, so it plays to its own end before the next pair begins.
        // That is why the limit is far above the one in shows.
        ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 600));
    }
    // A video with one cut for both shapes plays on through a turn.
    turn(wide);
    // Opened after the two pairs above, whose switches would otherwise fill the log that is
    // searched below.
    engine::LogCapture log;
    int ended = 0;
    manager->PlayVideo("End_Game_V1", [&] { ++ended; });
    ASSERT_TRUE(shows(wide));
    turn(tall);
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 600));
    EXPECT_FALSE(log.Contains("Video cut changed"));
}

// The picture covers the whole window at its cut's shape (9:16 tall, 16:9
// wide), centred, cut by the window's frame: no bars and no squashed picture
// in a window of another shape, and the screen passes the layout check.
TEST_F(VideoScreenTest, ThePictureCoversTheWindowAtItsCutsShapeCutByTheFrame) {
    engine::VideoPlayer::SetDecodingEnabled(true);
    VideoManager* manager = Create();
    struct Restore {
        ~Restore() {
            engine::Screen::SetSize(1280, 720);
            // The UI system keeps a screen size of its own beside engine::Screen, and the cases
            // below change both.
            engine::UiSystem::Main().SetScreenSize({1280, 720});
            DeviceOrientationManager::ResetStatic();
        }
    } restore;
    engine::Canvas* canvas = nullptr;
    for (const auto& c : engine::UiSystem::Main().canvases())
        if (c->name == VideoScreen::kCanvasName) canvas = c.get();
    ASSERT_TRUE(canvas);
    struct Case {
        int width, height;
        ScreenOrientation orientation;
        float pictureWidth, pictureHeight;  // window pixels
    };
    // The picture grows until it covers both sides. At 600x880 the full width needs a height of
    // 600 * 16 / 9 = 1066.67, which is enough. At 400x880 the width would give just 711, so the
    // height rules: 880 * 9 / 16 = 495 wide. At 1280x600 the wide cut is 720 high, and 60 pixels
    // go at the top and at the bottom.
    const Case cases[] = {
        {600, 880, ScreenOrientation::Portrait, 600, 1066.67f},
        {400, 880, ScreenOrientation::Portrait, 495, 880},
        {1280, 720, ScreenOrientation::LandscapeLeft, 1280, 720},
        {1280, 600, ScreenOrientation::LandscapeLeft, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        engine::UiSystem::Main().SetScreenSize({c.width, c.height});
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
        int ended = 0;
        manager->PlayVideo("INTRO_V1", [&] { ++ended; });
        ASSERT_TRUE(RunUntil([&] { return manager->IsVideoPlaying() && manager->videoContainer->sprite; }, 30));
        // The second pass lays out what the first one's fit changed.
        engine::UiSystem::Main().Update(0);
        engine::UiSystem::Main().Update(0);
        // canvasRect is in canvas units, and this factor turns them into window pixels. It is read
        // after the layout passes because it follows the window's size.
        const float scale = canvas->scaleFactor();
        const engine::Rect r = manager->videoContainer->canvasRect();
        EXPECT_NEAR(r.width * scale, c.pictureWidth, 1);
        EXPECT_NEAR(r.height * scale, c.pictureHeight, 1);
        // The overhang must be equal on both sides: a picture 1066.67 high in a window of 880
        // stands out by 93.33 at either end.
        EXPECT_NEAR((r.x + r.width / 2) * scale, c.width / 2.0f, 1) << "centred";
        EXPECT_NEAR((r.y + r.height / 2) * scale, c.height / 2.0f, 1) << "centred";
        const engine::Widget* frame = manager->videoContainer->parent();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->mask) << "the window's frame cuts it";
        // The frame keeps the window's width even where the picture is wider, as with 495 in a
        // window of 400.
        EXPECT_NEAR(frame->canvasRect().width * scale, c.width, 1);
        const auto faults = engine::CheckLayout(*canvas);
        std::vector<std::string> lines;
        for (const auto& f : faults) lines.push_back(engine::Describe(f));
        EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        // Skipping saves playing the clip out. The ending must still be awaited, because the
        // callback refers to this pass's own counter.
        manager->SkipVideo();
        ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 60));
    }
}

// PlayVideo pauses the clock, turns key input off and hides the cursor, and the end of the video
// brings back what was there before. The cases differ in that earlier state, so fixed values set
// at the end would fail one of them.
TEST_F(VideoScreenTest, TheDutyHoldsWhileAVideoPlaysAndGoesOnAsItWasAfterIt) {
    using Speed = TimeController::TimeSpeeds;
    struct Case {
        const char* what;
        Speed before;
        bool keysBefore;
    };
    const Case cases[] = {
        {"a running duty", Speed::TWO, true},
        // The duty's end stopped it: the end video must not start it again.
        {"a stopped clock", Speed::PAUSE, true},
        {"keys off for something else", Speed::ONE, false},
    };
    engine::VideoPlayer::SetDecodingEnabled(true);
    VideoManager* manager = Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeController::Proxy().SetTimeSpeed(c.before);
        InputServices::keyInputEnabled = c.keysBefore;
        int ended = 0;
        manager->PlayVideo("INTRO_V1", [&] { ++ended; });
        ASSERT_TRUE(RunUntil([&] { return manager->IsVideoPlaying(); }, 10));
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speed::PAUSE);
        EXPECT_FALSE(InputServices::keyInputEnabled);
        EXPECT_FALSE(engine::Cursor::Visible());
        // A second video over the first: the duty goes on as it was before the first.
        manager->PlayVideo("INTRO_V1", [&] { ++ended; });
        ASSERT_TRUE(RunUntil([&] { return manager->IsVideoPlaying(); }, 10));
        EXPECT_FALSE(engine::Cursor::Visible());
        ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 400));
        // One more frame lets the work that follows the callback finish before the state is
        // compared.
        RunFrames(1);
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), c.before);
        EXPECT_EQ(InputServices::keyInputEnabled, c.keysBefore);
        EXPECT_TRUE(engine::Cursor::Visible());
    }
}

}  // namespace
