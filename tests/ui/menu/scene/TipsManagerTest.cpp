// The loading screen's tips: the first tip once, then random ones; paging
// wraps, is refused during a fade and takes 29 frames each way; an empty
// library shows nothing; the packaged library has its English texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/config/Config.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "ui/menu/scene/TipsManager.h"

namespace {

// Steps the tips manager's routines by hand, without a frame loop. GetTipClip returns its routine
// to the caller, while NextTip and PreviousTip hand theirs to startRoutine, which the first
// fixture collects in started so that a page change can be halted midway and inspected. The second
// fixture points the paths at the packaged data and checks the real library, its texts and its
// clips. Each fixture's TearDown puts back process-wide state: the first-tip flag in one, the
// configured paths in the other.
class TipsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag sits in the shared configuration and decides what GetTipClip(-1) picks, so a
        // tip shown by an earlier test must not count here.
        Config::instance().playerConfig.firstTipShown = false;
        // The ids come with and without the folder; the log checks expect tips_first for
        // "Tips/first" and tips_third for "third", so both forms must end in a name with one
        // prefix.
        for (const char* id : {"Tips/first", "Tips/second", "third"}) manager.tips.push_back({id, {}});
        manager.Build(root);
        // Only stores the routine: a page change advances when a test calls Step, not before.
        manager.startRoutine = [this](engine::Routine r) {
            started.push_back(std::move(r));
        };
    }
    void TearDown() override { Config::instance().playerConfig.firstTipShown = false; }

    static void RunToEnd(engine::Routine r) {
        while (r.Step()) {
        }
    }
    // Steps the last page change to its end; answers the frames it took.
    int FinishPage() {
        // Counts the steps that answered true; the one that ends the routine is left out, so a
        // routine finishing on its 30th step gives 29. A page change must have been started, as
        // back() needs a non-empty vector.
        int frames = 0;
        while (started.back().Step()) ++frames;
        return frames;
    }

    engine::Widget root{"LoadingScreen"};
    TipsManager manager;
    std::vector<engine::Routine> started;
    engine::LogCapture log;
};

TEST_F(TipsManagerTest, FirstTipOnceThenRandomOnes) {
    // Answers 2 only for the bounds 0 and 2, so the draw must pass the last index of the three
    // tips as its upper bound. Bounds of 0 and 3 would give -1 and miss the index expected below.
    manager.randomRange = [](int low, int high) { return low == 0 && high == 2 ? 2 : -1; };
    RunToEnd(manager.GetTipClip(-1));
    EXPECT_EQ(manager.lastTipIdx, 0);
    EXPECT_TRUE(Config::instance().playerConfig.firstTipShown);
    EXPECT_TRUE(log.Contains("Shown tip with id = tips_first"));
    EXPECT_EQ(manager.tipTitle->text, GameStateServices::Text("text.names.tips_first"));
    // The same -1 now leads to the random draw, because the first call has set firstTipShown.
    RunToEnd(manager.GetTipClip(-1));
    EXPECT_EQ(manager.lastTipIdx, 2) << "drawn from 0 to the last index";
    EXPECT_TRUE(log.Contains("Shown tip with id = tips_third"));
    ASSERT_EQ(manager.panelIndicatorsManager.indicators.size(), 3u);
    EXPECT_TRUE(manager.panelIndicatorsManager.indicators[2].selectedObj->activeSelf());
    EXPECT_FALSE(manager.panelIndicatorsManager.indicators[0].selectedObj->activeSelf());
    EXPECT_FALSE(manager.rawImage->activeSelf()) << "a tip without video shows no picture";
}

TEST_F(TipsManagerTest, PagingWrapsBothWaysAndIgnoresRequestsDuringAFade) {
    struct Case {
        int from;
        bool forward;
        int to;
    } cases[] = {{2, true, 0}, {0, false, 2}, {0, true, 1}, {1, false, 0}};
    for (const Case& c : cases) {
        RunToEnd(manager.GetTipClip(c.from));
        // The previous case's page change is still in the list; without clearing it the size check
        // would count two.
        started.clear();
        if (c.forward) manager.NextTip();
        else manager.PreviousTip();
        ASSERT_EQ(started.size(), 1u);
        // One step leaves the page change suspended in its fade, the state in which further
        // requests must be refused.
        started.back().Step();
        EXPECT_FALSE(manager.nextButton->interactable) << "locked during the fade";
        manager.NextTip();
        manager.PreviousTip();
        EXPECT_EQ(started.size(), 1u) << "a second request during a fade is ignored";
        FinishPage();
        EXPECT_EQ(manager.lastTipIdx, c.to) << c.from << (c.forward ? " next" : " previous");
        EXPECT_TRUE(manager.swipingEnable);
        EXPECT_TRUE(manager.previousButton->interactable);
    }
}

TEST_F(TipsManagerTest, FadeTakes29FramesEachWay) {
    RunToEnd(manager.GetTipClip(0));
    manager.NextTip();
    // The alpha is tested before each step, so the loop stops as soon as the old tip is gone and
    // leaves the same routine suspended there. FinishPage then counts only the fade-in.
    int out = 0;
    while (manager.tipCanvasGroup->alpha > 0 && started.back().Step()) ++out;
    EXPECT_EQ(out, 29);
    EXPECT_EQ(manager.tipCanvasGroup->alpha, 0.0f);
    const int in = FinishPage();
    EXPECT_EQ(in, 29);
    EXPECT_EQ(manager.tipCanvasGroup->alpha, 1.0f);
}

TEST_F(TipsManagerTest, EmptyLibraryShowsNothingAndOneTipPagesOntoItself) {
    TipsManager empty;
    engine::Widget other{"Other"};
    empty.Build(other);
    int starts = 0;
    // Counts starts rather than keeping routines: with no tips, paging must not start one at all.
    empty.startRoutine = [&](engine::Routine) { ++starts; };
    RunToEnd(empty.GetTipClip(-1));
    EXPECT_EQ(empty.lastTipIdx, -1);
    EXPECT_FALSE(empty.tipCanvasGroup->activeSelf());
    empty.NextTip();
    empty.PreviousTip();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(log.Contains("Shown tip"));

    // With a single tip both directions wrap to index 0, yet the page change still starts and
    // runs, unlike in the empty library.
    manager.tips.resize(1);
    RunToEnd(manager.GetTipClip(0));
    manager.NextTip();
    FinishPage();
    EXPECT_EQ(manager.lastTipIdx, 0);
    manager.PreviousTip();
    FinishPage();
    EXPECT_EQ(manager.lastTipIdx, 0);
}

// The packaged data folder for the library's look-ups.
class PackagedTips : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/packaged_tips_XXXXXX";
        user = mkdtemp(pattern);
        ASSERT_TRUE(engine::Paths::Configure(user, CONTROLROOM_DATA_DIR));
    }
    void TearDown() override {
        engine::Paths::Reset();
        std::filesystem::remove_all(user);
    }
    std::string user;
};

TEST_F(PackagedTips, EveryTipHasItsEnglishTitleAndDescription) {
    const std::vector<TipDefinition> tips = LoadTipLibrary();
    EXPECT_GE(tips.size(), 10u);
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    for (const TipDefinition& tip : tips)
        for (const std::string prefix : {"text.names.", "text.descriptions."}) {
            const std::string key = prefix + tip.KeyName();
            // Asserted rather than expected: reading a missing key from a const json object with
            // operator[] is undefined behaviour.
            ASSERT_TRUE(texts.contains(key)) << key;
            EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
        }
    for (const char* key : {"text.descriptions.ReceivedCity", "text.descriptions.Play_ReceivedCity"})
        EXPECT_TRUE(texts.contains(key)) << key;
}

TEST_F(PackagedTips, ATipWithAClipShowsAndPlaysIt) {
    const std::vector<TipDefinition> tips = LoadTipLibrary();
    int withClip = 0;
    for (const TipDefinition& tip : tips) {
        if (tip.videoReference.empty()) continue;
        ++withClip;
        const std::string file = std::string(CONTROLROOM_DATA_DIR) + "/" + tip.videoReference + ".mp4";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LT(std::filesystem::file_size(file), 200u * 1024) << file;
    }
    // Keeps the loop from passing merely because it skipped each tip.
    EXPECT_GE(withClip, 1);

    // Decoded as a window would: the first tip's clip is prepared, its
    // picture shown beside the text, and it plays.
    engine::VideoPlayer::SetDecodingEnabled(true);
    engine::Widget root{"LoadingScreen"};
    TipsManager manager;
    manager.tips = tips;
    manager.Build(root);
    engine::LogCapture log;
    // The indices rely on the library's order: tip 0 must have a clip, and tip 1, used further
    // down, must have none.
    engine::Routine show = manager.GetTipClip(0);
    while (show.Step()) {
    }
    EXPECT_TRUE(manager.hasVideo);
    ASSERT_TRUE(manager.rawImage->sprite);
    EXPECT_TRUE(manager.rawImage->activeSelf());
    EXPECT_GT(manager.rawImage->sprite->texture->width(), 0);
    manager.PlayTipAnimation();
    ASSERT_TRUE(manager.videoPlayer);
    EXPECT_TRUE(manager.videoPlayer->isPlaying());
    EXPECT_TRUE(log.Contains("Tip video playing: Video/Tips/answer_calls"));
    manager.PauseTipAnimation();
    EXPECT_FALSE(manager.videoPlayer->isPlaying());
    // A tip without a clip hides the picture.
    engine::Routine plain = manager.GetTipClip(1);
    while (plain.Step()) {
    }
    EXPECT_FALSE(manager.hasVideo);
    EXPECT_FALSE(manager.rawImage->activeSelf());
    // The switch is static, so it is turned off again for the tests that run after this one.
    engine::VideoPlayer::SetDecodingEnabled(false);
}

TEST_F(PackagedTips, UnreadableLibraryIsEmpty) {
    engine::LogCapture log;
    EXPECT_TRUE(LoadTipLibrary("Tips/NoSuchLibrary").empty());
    EXPECT_TRUE(log.Contains("Tip library not found"));
}

}  // namespace
