// Event sounds and the timed change of incident popularities.
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentPopularities.h"
#include "story/actions/PresentationActions.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Checks story event actions that play media or shift incident popularities by running them
// against fakes. The fixture points ScenarioServices at a recording media fake and a popularity
// fake, then each test builds an action, calls Execute and steps frames. The actions report back
// through the recorded strings, the entries' base values, the recalculation counts and their own
// ActionRoutine. Tests steer a running action by switching the fakes' public flags between frames,
// so the order of flag changes and frame steps matters.
class RecordingMedia : public IStoryMedia {
public:
    bool MutedByCall() const override { return mutedByCall; }
    // The co_yield makes this a coroutine, so the entry is recorded when its body runs. The id is
    // taken by value because a reference could dangle once the routine is suspended.
    engine::Routine PlayOneShot(std::string id) override {
        played.push_back("one-shot " + id);
        co_yield nullptr;
    }
    void PlayEventBackground(const std::string& id, bool loop) override {
        played.push_back(std::string(loop ? "loop " : "once ") + id);
    }
    void FadeOutEventBackground() override { played.push_back("fade"); }
    void PlayVideo(const std::string& name) override { played.push_back("video " + name); }
    bool IsVideoPlaying() const override { return videoPlaying; }
    // The callback is dropped and never called; an action can learn of the end only through
    // IsCutsceneRunning, which the test controls.
    void RunCutscene(const std::string& name, std::function<void()>) override { played.push_back("cut-scene " + name); }
    bool IsCutsceneRunning() const override { return cutsceneRunning; }
    bool mutedByCall = false, videoPlaying = false, cutsceneRunning = false;
    std::vector<std::string> played;
};

// Two districts' tables of one incident type each; recalculations counted.
class FakePopularities : public IStoryPopularities {
public:
    bool PerDistrictGenerator() const override { return perDistrict; }
    std::vector<std::shared_ptr<IncidentPopularities>> Entries(District* district) override {
        // Indexing creates an empty table for an unknown district. The returned vector is a copy,
        // but its shared pointers lead to the same entries the tests hold, so changes show up
        // there.
        return tables[district];
    }
    void Recalculate(District* district) override { ++recalculated[district]; }
    bool perDistrict = true;
    std::map<District*, std::vector<std::shared_ptr<IncidentPopularities>>> tables;
    std::map<District*, int> recalculated;
};

// Made-up, distinct addresses that serve here purely as map keys. No District exists behind them,
// so code under test must not dereference them.
District* const kNorth = reinterpret_cast<District*>(0x10);
District* const kSouth = reinterpret_cast<District*>(0x20);

class PresentationActionsTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::media = &media;
        ScenarioServices::popularities = &popularities;
    }
    // The entry is shared between the district's table and the caller, which lets a test read the
    // base popularity after an action has changed it.
    std::shared_ptr<IncidentPopularities> Entry(District* district, std::vector<std::string> tags, float base) {
        auto type = std::make_shared<IncidentType>();
        type->tag = std::move(tags);
        auto entry = std::make_shared<IncidentPopularities>(base, type);
        popularities.tables[district].push_back(entry);
        return entry;
    }
    // The change is additive, with the number in the matching tag as its amount: base 3 with
    // blackout{2} becomes 5.
    static std::shared_ptr<ChangePopularitiesEventAction> Change(std::vector<District*> districts, float duration,
                                                                 bool revert, std::string tag = "blackout") {
        return std::make_shared<ChangePopularitiesEventAction>(
            std::vector<std::string>{std::move(tag)}, [](float current, float amount) { return current + amount; },
            1.0f, std::move(districts), duration, revert, ActionDelay());
    }
    // Stays unfinished for n yields, standing in for a stop routine of known length.
    static engine::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_yield nullptr;
    }

    RecordingMedia media;
    FakePopularities popularities;
};

TEST_F(PresentationActionsTest, SoundsMutedByACallAreSkippedAndAStopRoutineLoopsTheSound) {
    media.mutedByCall = true;
    // Both the one-shot and the background path have to respect the mute.
    for (bool oneShot : {true, false}) {
        auto muted = std::make_shared<PlaySoundEventAction>("siren", nullptr, oneShot, ActionDelay());
        muted->Execute();
    }
    // Extra frames give a merely postponed sound the time to appear in the record.
    RunFrames(3);
    EXPECT_TRUE(media.played.empty()) << "skipped, not delayed";

    media.mutedByCall = false;
    // With no stop routine the background sound is started without looping; the one below has a
    // routine and loops.
    auto once = std::make_shared<PlaySoundEventAction>("siren", nullptr, false, ActionDelay());
    once->Execute();
    auto untilStopped =
        std::make_shared<PlaySoundEventAction>("crowd", std::make_shared<engine::Routine>(Frames(5)), false, ActionDelay());
    untilStopped->Execute();
    EXPECT_EQ(media.played, (std::vector<std::string>{"once siren", "loop crowd"}));
    // Three frames fall within the stop routine's five yields, so no fade may be recorded yet.
    RunFrames(3);
    EXPECT_EQ(media.played.size(), 2u) << "the loop goes on while the stop routine runs";
    EXPECT_GE(FramesUntil([&] { return !untilStopped->ActionRoutine.IsRunning(); }, 10), 0);
    EXPECT_EQ(media.played.back(), "fade");
}

TEST_F(PresentationActionsTest, VideosAndCutScenesHoldTheirRoutinesWhileTheyPlay) {
    media.videoPlaying = true;
    auto video = std::make_shared<PlayVideoEventAction>("cutscene_last", ActionDelay(), true);
    video->Execute();
    RunFrames(3);
    EXPECT_TRUE(video->ActionRoutine.IsRunning());
    media.videoPlaying = false;
    // The routine notices the cleared flag on the next frame, hence exactly 1.
    EXPECT_EQ(FramesUntil([&] { return !video->ActionRoutine.IsRunning(); }, 2), 1);

    // A cut-scene waits for the rolling conversation to stop before it runs.
    calls.rolling = true;
    // Set before the start because RunCutscene in the fake does not raise the flag. Left false,
    // the routine could finish before the check that it is still running.
    media.cutsceneRunning = true;
    auto cutscene = std::make_shared<PlayCutsceneEventAction>("intro", nullptr, ActionDelay(), true);
    cutscene->Execute();
    RunFrames(2);
    // The sole entry is from the video above, which shows that the cut-scene has not been started.
    EXPECT_EQ(media.played, (std::vector<std::string>{"video cutscene_last"}));
    calls.rolling = false;
    RunFrames(2);
    EXPECT_EQ(media.played.back(), "cut-scene intro");
    EXPECT_TRUE(cutscene->ActionRoutine.IsRunning());
    media.cutsceneRunning = false;
    EXPECT_GE(FramesUntil([&] { return !cutscene->ActionRoutine.IsRunning(); }, 2), 0);
}

TEST_F(PresentationActionsTest, AChangeIsRevertedOnceByWhicheverComesFirst) {
    struct Case {
        float tagValue;
        float afterChange, afterRevert;
    };
    // Base 3; the revert of a change the clamp at 0 cut does not restore the base.
    for (const Case& c : std::vector<Case>{{2, 5, 3}, {-5, 0, 5}}) {
        SCOPED_TRACE(c.tagValue);
        popularities.tables.clear();
        // The cast to int keeps the tag text short, as in blackout{-5}; a float would be written
        // with decimals. The night tag comes first so that the match has to look beyond the first
        // tag.
        auto entry = Entry(kNorth, {"night{1}", "blackout{" + std::to_string(static_cast<int>(c.tagValue)) + "}"}, 3);
        auto other = Entry(kNorth, {"blackouts{4}"}, 3);
        auto change = Change({kNorth}, 10, true);
        change->Execute();
        EXPECT_EQ(entry->BasePopularity(), c.afterChange);
        EXPECT_EQ(other->BasePopularity(), 3) << "a tag is compared without its value, whole";
        // Revert is on here, so the timed path gets there first; the frame limit has to outlast
        // the duration of 10.
        EXPECT_GE(FramesUntil([&] { return change->popularitySetBack; }, 700), 0);
        EXPECT_EQ(entry->BasePopularity(), c.afterRevert);
        change->EndEventAction();
        EXPECT_EQ(entry->BasePopularity(), c.afterRevert) << "the end call after the timed revert changes nothing";
    }
}

TEST_F(PresentationActionsTest, TwoDistrictsAreEachRevertedOnce) {
    auto north = Entry(kNorth, {"blackout{2}"}, 3);
    auto south = Entry(kSouth, {"blackout{1}"}, 1);
    Entry(kSouth, {"fire{1}"}, 1);
    // Without the timed revert, EndEventAction is what takes the change back.
    auto change = Change({kNorth, kSouth}, 10, false);
    change->Execute();
    EXPECT_EQ(north->BasePopularity(), 5);
    EXPECT_EQ(south->BasePopularity(), 2);
    change->EndEventAction();
    // A repeated revert would take north from 3 down to 1 and raise the recalculation counts to 3.
    change->EndEventAction();
    EXPECT_EQ(north->BasePopularity(), 3);
    EXPECT_EQ(south->BasePopularity(), 1);
    EXPECT_EQ(popularities.recalculated[kNorth], 2) << "changed and reverted";
    EXPECT_EQ(popularities.recalculated[kSouth], 2);

    // A tag no type carries changes nothing; the district is still recalculated.
    Change({kNorth}, 10, false, "earthquake")->Execute();
    EXPECT_EQ(north->BasePopularity(), 3);
    EXPECT_EQ(popularities.recalculated[kNorth], 3);

    // Another generator: nothing changes and nothing reverts.
    popularities.perDistrict = false;
    // Even zero duration with revert on must leave no routine behind.
    auto none = Change({kNorth}, 0, true);
    none->Execute();
    EXPECT_EQ(north->BasePopularity(), 3);
    EXPECT_FALSE(none->ActionRoutine.IsRunning());
}

}  // namespace
