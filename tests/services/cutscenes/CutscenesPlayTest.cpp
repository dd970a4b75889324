// The scene's runner plays the packaged cut-scenes: the request runs, the
// subtitles type out, the after-end action runs once at the end (or when the
// cut-scene is ended), a request nobody can play is declined, the set-up's
// check of the audio outputs, the volumes, and the campaign's closing screen
// with its sound read from its own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/state/LEManager.h"
#include "app/audio/AudioMixer.h"
#include "app/config/Config.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/cutscenes/Cutscenes.h"
#include "services/lastduty/LastDutyFinalCanvas.h"
#include "services/media/AudioClipLoader.h"
#include "services/timeline/Tracks.h"

namespace {

// Steps the cut-scene runner through engine frames and judges it by what it leaves behind:
// subtitle text, shade, log lines, source volumes and the number of end-action calls. The fixture
// points the paths at the packaged data, reloads the configuration, resets the mixer and loads the
// English texts before a test body runs. Tests that request a scene create the runner, run one
// frame and then call RunCutscene, whose end action counts into a local variable. Configuration,
// mixer, texts, the running scene and the clip loader are process-wide, so the fixture resets them
// around the tests.
class CutscenesPlayTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "cutscenes_user", CONTROLROOM_DATA_DIR));
        Config::instance().Reload();
        AudioMixer::Reset();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        // The texts are not ready when the language is set, so frames run until they are; later
        // checks compare subtitles and captions with LEManager::Get and need them loaded.
        ASSERT_TRUE(RunUntil([] { return LEManager::IsInitialized; }, 10));
    }
    void TearDown() override {
        // This is static and outlives the scene's objects, so a test that stops in the middle of a
        // scene must not leave its entry to the next one.
        Cutscenes::runningCutscene.clear();
        LEManager::Reset();
        EngineFixture::TearDown();
        // Runs while the paths are still configured, and drops in-memory changes such as the
        // runCutscenes option that the declined-request test switches off.
        Config::instance().Reload();
        engine::Paths::Reset();
    }
    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 35.9999 gives 36
    // frames, where plain truncation would give 35 and shift the timed checks.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5)); }
    // Takes the real loader when the fixture is built, so the failing loader assigned by the
    // closing-screen test does not stay for later tests.
    SeamSwap<decltype(AudioClipLoader::load)> keptLoad_{AudioClipLoader::load};
};

TEST_F(CutscenesPlayTest, EveryPackagedCutsceneReadsAndNamesOnlyPackagedTextsAndBindings) {
    // The track types are registered before the first document is read, because reading a timeline
    // has to turn its type names into tracks.
    RegisterGameTrackTypes();
    const std::vector<std::string> names = engine::Resources::ListTexts("Cutscenes");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        std::shared_ptr<TimelineAsset> timeline = TimelineAsset::Packaged(name, &error);
        ASSERT_TRUE(timeline) << error;
        // A document's triggers are bindings of their own.
        std::set<std::string> triggers;
        // The raw document is read beside the built timeline because its trigger and prop names
        // are needed as plain sets; an absent text counts as an empty object.
        const nlohmann::json document =
            nlohmann::json::parse(engine::Resources::LoadText("Cutscenes/" + name).value_or("{}"), nullptr, false);
        // A document without triggers yields an empty array here, so its tracks may bind to the
        // four fixed names alone.
        for (const nlohmann::json& trigger : document.value("triggers", nlohmann::json::array()))
            triggers.insert(trigger.value("name", std::string()));
        // What a destroy track removes is one of the document's props.
        const std::set<std::string> props = document.value("props", std::set<std::string>());
        EXPECT_GT(timeline->duration(), 0);
        for (const auto& track : timeline->tracks) {
            if (track->bindingType() != TrackAsset::BindingType::None) {
                EXPECT_TRUE(track->binding == Cutscenes::kSubtitleBinding || track->binding == Cutscenes::kCameraBinding ||
                            track->binding == Cutscenes::kSoundBinding ||
                            track->binding == Cutscenes::kFinalScreenBinding || triggers.count(track->binding))
                    << track->name << " binds " << track->binding;
            }
            for (const TrackAsset::Clip& clip : track->clips)
                if (auto* destroy = dynamic_cast<DestroyObjAsset*>(clip.asset.get())) {
                    EXPECT_TRUE(props.count(destroy->owner)) << destroy->owner;
                }
            for (const TrackAsset::Clip& clip : track->clips)
                if (auto* text = dynamic_cast<DisplayTextProAsset*>(clip.asset.get()); text && !text->leTextKey.empty())
                    {
                    std::string found;
                    EXPECT_TRUE(LEManager::TryGet(text->leTextKey, found)) << text->leTextKey;
                }
        }
    }
    // Capturing starts after the documents were read, so the zero counts below speak of the
    // runner's own set-up and not of the parsing above.
    engine::LogCapture log;
    Cutscenes* runner = Cutscenes::Create();
    for (const std::string& name : names) EXPECT_TRUE(runner->CutsceneObject(name)) << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "every audio output sounds through the runner's sources";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CutscenesPlayTest, ARequestedCutscenePlaysItsSubtitlesAndRunsItsEndActionOnceAtItsEnd) {
    Cutscenes* runner = Cutscenes::Create();
    RunFrames(1);
    // Both passes use the same runner, so the second also shows that the prop, the trigger and the
    // end action are renewed for a replay.
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        // A fresh capture in each pass keeps the counts per play; with a shared one the second
        // pass would count two.
        engine::LogCapture log;
        int ended = 0;
        Cutscenes::RunCutscene("cutscene_blackout", [&] { ++ended; }, force);
        EXPECT_TRUE(Cutscenes::IsCutsceneRunning());
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Not running cutscene"));
        // Its prop, made anew for each play, goes as the timeline starts.
        RunFrames(1);
        const auto info = log.Messages(engine::LogLevel::Info);
        EXPECT_EQ(std::count(info.begin(), info.end(), std::string("Timeline cutscene_blackout: StreetLights destroyed")), 1);
        RunSeconds(2);
        const std::string typed = runner->subtitleText->text;
        EXPECT_FALSE(typed.empty());
        // A search limited to position 0 is a prefix test: the text typed so far must be the
        // beginning of the full subtitle. The empty string would pass too, hence the check before
        // it.
        EXPECT_EQ(LEManager::Get("text.descriptions.cutscene_blackout_1").rfind(typed, 0), 0u) << typed;
        // The grid fails: its trigger fires once a play and the view stays dark to the end.
        const auto fired = [&log] {
            const std::vector<std::string> infos = log.Messages(engine::LogLevel::Info);
            return std::count(infos.begin(), infos.end(), std::string("GridFailure trigger called"));
        };
        // The view is still lit about 2 seconds in and dark at about 2.6, which places the trigger
        // between those two moments.
        EXPECT_FALSE(runner->shade->activeSelf());
        RunSeconds(0.6);
        EXPECT_TRUE(runner->shade->activeSelf());
        EXPECT_EQ(fired(), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Cutscene cutscene_blackout darkens the view"));
        // Brings the total to about 7 seconds, past the scene's end, where the shade must be
        // lifted again and the trigger count must still be 1.
        RunSeconds(4.4);
        EXPECT_FALSE(runner->shade->activeSelf());
        EXPECT_EQ(fired(), 1);
        EXPECT_FALSE(Cutscenes::IsCutsceneRunning());
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(runner->CutsceneObject("cutscene_blackout")->activeSelf());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Cutscene cutscene_blackout ended"));
        // One more second of frames would expose an end action that runs again after the scene is
        // over.
        RunSeconds(1);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(CutscenesPlayTest, EndingARunningCutsceneRunsItsEndActionAndANewRequestEndsTheOnePlaying) {
    Cutscenes::Create();
    RunFrames(1);
    int first = 0, second = 0;
    Cutscenes::RunCutscene("cutscene_blackout", [&] { ++first; }, false);
    RunSeconds(1);
    // Requesting the same name while it plays still ends the first play: its action has run by the
    // time this call returns, and the new play is under way.
    Cutscenes::RunCutscene("cutscene_blackout", [&] { ++second; }, false);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Cutscenes::IsCutsceneRunning());
    Cutscenes::EndCutscene();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Cutscenes::IsCutsceneRunning());
    // With nothing running, ending is a no-op, so the count stays at 1.
    Cutscenes::EndCutscene();
    EXPECT_EQ(second, 1);
}

TEST_F(CutscenesPlayTest, RequestsNobodyCanPlayAreDeclinedAndTheirEndActionRunsAtOnce) {
    Cutscenes::Create();
    RunFrames(1);
    // Two separate grounds for declining: a name without a scene while the option is on, and a
    // packaged scene while the option is off. Both requests are forced, so force overrides
    // neither.
    struct Case {
        const char* name;
        bool option;
    } cases[] = {{"no_such_cutscene", true}, {"cutscene_blackout", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::instance().playerConfig.options.gameplay.runCutscenes = c.option;
        engine::LogCapture log;
        int ended = 0;
        Cutscenes::RunCutscene(c.name, [&] { ++ended; }, true);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(Cutscenes::IsCutsceneRunning());
        // An unknown name is logged with the same "because config" wording as a switched-off
        // option, so the message alone does not tell the two apart.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("Not running cutscene '") + c.name + "', because config"));
    }
}

TEST_F(CutscenesPlayTest, TheSetUpReportsAnAudioOutputBoundOutsideTheRunnersSourcesAndVolumesFollowTheMixer) {
    RegisterGameTrackTypes();
    auto root = engine::GameObject::Create("Cutscenes");
    // The root stays inactive while the director, its tracks and its bindings are put together;
    // the runner's set-up happens on activation below and must find them complete.
    root->SetActive(false);
    auto* runner = root->AddComponent<Cutscenes>();
    auto child = engine::GameObject::Create("cs_test", root->transform());
    auto* director = child->AddComponent<PlayableDirector>();
    std::string error;
    director->playableAsset = TimelineAsset::FromJson(
        R"({"tracks": [{"type": "AudioTrack", "name": "Loose", "binding": "Elsewhere"},
                       {"type": "AudioTrack", "name": "Bound", "binding": "Here"}]})", "cs_test", &error);
    // This source sits below the runner's root, while the next one stands outside it; that
    // difference decides which track is reported.
    auto* own = engine::GameObject::Create("Source", child->transform())->AddComponent<TimelineAudioSource>();
    auto* outside = engine::GameObject::Create("Outside")->AddComponent<TimelineAudioSource>();
    director->namedBindings["Elsewhere"].audio = engine::Handle<TimelineAudioSource>(outside);
    director->namedBindings["Here"].audio = engine::Handle<TimelineAudioSource>(own);
    // Set before activation, so the first volume check covers what set-up applies by itself: 0.5
    // main times 0.5 background is 0.25.
    AudioMixer::SetMain(0.5f);
    AudioMixer::SetBackground(0.5f);
    engine::LogCapture log;
    root->SetActive(true);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "audio track Loose"));
    ASSERT_EQ(runner->audioSources.size(), 1u);
    EXPECT_FLOAT_EQ(own->source.volume(), 0.25f);
    // Sources follow the mixer at once, with no frame in between: 0.5 times 1 gives 0.5, then 0.2
    // times 1 gives 0.2.
    AudioMixer::SetBackground(1);
    EXPECT_FLOAT_EQ(own->source.volume(), 0.5f);
    AudioMixer::SetMain(0.2f);
    EXPECT_FLOAT_EQ(own->source.volume(), 0.2f);
}

TEST_F(CutscenesPlayTest, TheCampaignsEndShowsTheClosingScreenOverItsSoundUntilContinue) {
    // The loading pass has to come first, because the failing loader stays in place from the
    // second pass until the fixture goes.
    for (bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "the sound loads" : "the sound fails");
        if (!loads)
            AudioClipLoader::load = [](const std::string&, std::string& why) {
                // A null clip together with a reason is how a load fails; the reason must turn up
                // in the warning checked below.
                why = "refused";
                return std::shared_ptr<engine::AudioClip>();
            };
        Cutscenes* runner = Cutscenes::Create();
        RunFrames(1);
        engine::LogCapture log;
        int ended = 0;
        Cutscenes::RunCutscene("cutscene_last_duty", [&] { ++ended; }, false);
        RunSeconds(1);
        ASSERT_TRUE(Cutscenes::IsCutsceneRunning());
        // The word final is an ordinary variable name here; C++ gives it a special meaning only in
        // class and virtual function declarations.
        auto* final = runner->CutsceneObject("cutscene_last_duty")->GetComponentInChildren<LastDutyFinalCanvas>();
        ASSERT_TRUE(final);
        EXPECT_TRUE(final->screen->activeSelf());
        EXPECT_EQ(final->continuedText->text, LEManager::Get("text.descriptions.mission_last_main_fail"));
        EXPECT_NE(final->promoText->text.find("VELSHARROW"), std::string::npos) << final->promoText->text;
        auto* sound = runner->CutsceneObject("cutscene_last_duty")->GetComponentInChildren<TimelineAudioSource>();
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->source.isPlaying(), loads);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "The last duty's sound is not loaded: refused"), !loads);
        // Far more time than the blackout scene takes, to show that this scene does not end by
        // running out.
        RunSeconds(30);
        EXPECT_TRUE(Cutscenes::IsCutsceneRunning()) << "the screen waits for the player";
        final->continueBtn->Press();
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(Cutscenes::IsCutsceneRunning());
        EXPECT_FALSE(final->screen->activeSelf());
        // The runner is destroyed and a frame run so that the next pass creates its own, with a
        // closing screen that has not been continued yet.
        engine::Object::Destroy(runner->gameObject());
        RunFrames(1);
    }
}

TEST_F(CutscenesPlayTest, OnItsOwnTheClosingScreenHidesOnContinueAndRefillsWhenShownAgain) {
    LastDutyFinalCanvas* final = LastDutyFinalCanvas::Create(nullptr, false);
    // The buttons' captions are keyed by their labels' places.
    for (const auto& [button, caption] : {std::pair{final->continueBtn, "Continue"}, std::pair{final->storeBtn, "Visit the store"}}) {
        const auto* label = dynamic_cast<engine::Text*>(button->Find("Text"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, caption);
    }
    engine::LogCapture log;
    // Blanked on purpose: the text found after the screen is shown again can then only come from a
    // refill.
    final->continuedText->SetText("");
    final->continueBtn->Press();
    EXPECT_FALSE(final->gameObject()->activeSelf());
    EXPECT_FALSE(final->screen->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnContinueClickAction"));
    final->gameObject()->SetActive(true);
    EXPECT_EQ(final->continuedText->text, LEManager::Get("text.descriptions.mission_last_main_fail"));
    // With no store address the store button is not offered, and nothing opens.
    EXPECT_FALSE(final->storeBtn->activeSelf());
    // Called directly because the button is hidden, which shows that the action guards itself
    // against a missing address.
    final->OnStoreClickAction();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No store page address, nothing opened"));
    // A configured web address offers it the next time the screen shows; a
    // file address is no web page.
    for (const auto& [address, offered] : {std::pair{"https://store.example/app/1", true}, std::pair{"file:///etc/passwd", false}}) {
        // The address is looked at when the screen is shown, so the object is switched off and on
        // after each change.
        LastDutyFinalCanvas::storePageUrl = address;
        final->gameObject()->SetActive(false);
        final->gameObject()->SetActive(true);
        EXPECT_EQ(final->storeBtn->activeSelf(), offered) << address;
    }
    LastDutyFinalCanvas::storePageUrl.clear();
    // In a cut-scene with none running, continue changes nothing.
    final->inCutscene = true;
    // Outside a cut-scene the same press hid the object; with the flag set, hiding is left to the
    // end of a scene, and none is running.
    final->continueBtn->Press();
    EXPECT_TRUE(final->gameObject()->activeSelf());
}

}  // namespace
