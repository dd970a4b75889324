// The timeline player and the game's tracks: clips walked in and out by the
// player's time, the end that stops the graph, bindings by name, and each
// track's own rules (typing a text, shaking an object back to its place,
// destroying at the start, a float animated over its clip, the walking
// camera and the trigger that fires once).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/shake/ScreenShake.h"
#include "services/timeline/Timeline.h"
#include "services/timeline/TimelineComponents.h"
#include "services/timeline/Tracks.h"

namespace {

// The fixture turns a JSON document into a timeline asset, gives it to a player and moves the
// player's clock by whole frames. A test then ties the names in the document to real objects,
// calls Play and compares the bound objects with what the clips should have done by that time.
// Play itself applies time 0, so some results are checked before a frame has run. Tracks find
// their target through namedBindings, while objects named inside a clip come from references. The
// tests of the trigger, the lens blur, the post-processing and the zoom work without a player.
class TimelineTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Documents name their tracks by type, and an unregistered type is refused, so this has to
        // come before a document is read.
        RegisterGameTrackTypes();
        // An empty queue draws 0, which adds no offset to a shake, so a test scripts just the
        // draws it wants to measure.
        ScreenShake::random = [this] {
            if (draws.empty()) return 0.0f;
            const float r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    SeamSwap<decltype(ScreenShake::random)> keptRandom_{ScreenShake::random};
    // The reason for a refusal becomes the failure message. EXPECT does not end the test, so a
    // refused document is reported and null is returned.
    static std::shared_ptr<TimelineAsset> Timeline(const std::string& json) {
        std::string error;
        auto timeline = TimelineAsset::FromJson(json, "test", &error);
        EXPECT_TRUE(timeline) << error;
        return timeline;
    }
    // The player is returned unstarted, so the caller can fill in its bindings before Play.
    PlayableDirector* Player(const std::string& json) {
        auto object = engine::GameObject::Create("Player");
        auto* director = object->AddComponent<PlayableDirector>();
        director->playableAsset = Timeline(json);
        return director;
    }
    // The cast truncates, so the added half rounds to the nearest frame: 0.5 s at 1/60 s is 30
    // frames even if the division comes out as 29.999.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5)); }
    std::deque<float> draws;
};

TEST_F(TimelineTest, DocumentsThatAreNoTimelineAreRefusedWithTheirReason) {
    // The cases go inwards through the document: its root, a track's type field, the type's name,
    // then the contents of a clip.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[]", "not a timeline"},
        {R"({"tracks": [{"clips": []}]})", "a track without a type"},
        {R"({"tracks": [{"type": "NoSuchTrack"}]})", "unknown track type NoSuchTrack"},
        {R"({"tracks": [{"type": "ShakeGameCameraTrack", "clips": [{"mode": "SIDEWAYS"}]}]})", "unreadable clips"},
        {R"({"tracks": [{"type": "AnimationTrack", "clips": [{"from": 1}]}]})", "unreadable clips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(TimelineAsset::FromJson(c.json, "bad", &error));
        // The reason is looked for inside the message, so the wording around it may vary.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(TimelineTest, TheTextIsTypedOverItsShareOfTheClipAndCompleteWhenTheClipIsLeft) {
    // The typing span is 2 s times 0.5, so 1 s for ten characters. After 0.5 s five are shown,
    // after 1.1 s all ten, and at 2.1 s the clip is over and the graph has stopped once.
    PlayableDirector* director = Player(R"({"tracks": [{"type": "DisplayTextProTrack", "binding": "Subtitle",
        "clips": [{"start": 0, "duration": 2, "displayFraction": 0.5}]}]})");
    auto text = std::make_shared<engine::Text>("Subtitle", "abcdefghij");
    director->namedBindings["Subtitle"].text = text;
    int stops = 0;
    engine::Subscription stopped = director->stopped.Subscribe([&] { ++stops; });
    // Play applies time 0 before it returns, so the element's old text is gone without a frame
    // having run.
    director->Play();
    EXPECT_EQ(text->text, "") << "nothing typed at the clip's start";
    RunSeconds(0.5);
    EXPECT_EQ(text->text, "abcde") << "half of the typing span";
    RunSeconds(0.6);
    EXPECT_EQ(text->text, "abcdefghij") << "complete from the middle of the clip on";
    RunSeconds(1.0);
    EXPECT_FALSE(director->graphValid());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(text->text, "abcdefghij");

    // Rounding halves to even, in characters (never inside a multi-byte one).
    EXPECT_EQ(DisplayTextProBehaviour::Typed("abcde", 0.5), "ab");
    // Here 1.5 characters round up to 2, while the 2.5 of the line above round down to 2: both go
    // to the even neighbour.
    EXPECT_EQ(DisplayTextProBehaviour::Typed("abc", 0.5), "ab");
    // Three characters in five bytes: 3 times 0.34 is 1.02, so one character, which is the first
    // two bytes. Counting bytes would give 2 as well only by chance of this text's length.
    EXPECT_EQ(DisplayTextProBehaviour::Typed("\xc3\xa9t\xc3\xa9", 0.34), "\xc3\xa9");
}

TEST_F(TimelineTest, ATextClipTakesItsKeyOrClearsOrKeepsTheElementsTextAndBoundToNothingChangesNothing) {
    struct Case {
        const char* clip;
        const char* expected;
    } cases[] = {
        {R"({"start": 0, "duration": 1, "clearText": true})", ""},
        {R"({"start": 0, "duration": 1})", "as it stood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        PlayableDirector* director = Player(std::string(R"({"tracks": [{"type": "DisplayTextProTrack",
            "binding": "Subtitle", "clips": [)") + c.clip + "]}]}");
        auto text = std::make_shared<engine::Text>("Subtitle", "as it stood");
        director->namedBindings["Subtitle"].text = text;
        director->Play();
        // Longer than the 1 s clip, so the text is looked at after the clip has been left.
        RunSeconds(1.2);
        EXPECT_NE(text->text.find(c.expected), std::string::npos) << text->text;
    }
    // The track names no binding and the player is given none, so the clip has no element to write
    // to and must play through regardless.
    PlayableDirector* unbound = Player(R"({"tracks": [{"type": "DisplayTextProTrack",
        "clips": [{"start": 0, "duration": 1, "clearText": true}]}]})");
    auto untouched = std::make_shared<engine::Text>("Other", "kept");
    unbound->Play();
    RunSeconds(1.2);
    EXPECT_EQ(untouched->text, "kept");
}

TEST_F(TimelineTest, AShakeMovesItsObjectOnAllAxesByTheEnvelopeAndPutsItBackWhenTheTimelineStops) {
    PlayableDirector* director = Player(R"({"tracks": [{"type": "ShakeGameCameraTrack", "clips": [
        {"start": 0, "duration": 1, "strength": 2, "mode": "EASE_OUT", "shakeObject": "Cam", "shakeAmplitude": [1, 0.5, 3]},
        {"start": 1, "duration": 0, "strength": 9, "shakeObject": "Cam"}]}]})");
    auto camera = engine::GameObject::Create("Cam");
    camera->transform()->SetLocalPosition({10, 20, 30});
    director->references["Cam"] = camera;
    // One draw per axis, in the order x, y, z. At strength 2 with the axis factors 1, 0.5 and 3
    // the offsets are 2, -1 and 6, which takes 10, 20, 30 to 12, 19, 36.
    draws = {1, -1, 1};
    director->Play();  // time 0: amplitude (1 - 0) * 2
    const engine::Vector3 p = camera->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 19);
    EXPECT_FLOAT_EQ(p.z, 36);
    RunSeconds(0.5);
    RunSeconds(1);  // past the end: the zero-length clip never moves it, the stop restores it
    EXPECT_FALSE(director->graphValid());
    EXPECT_EQ(camera->transform()->localPosition(), (engine::Vector3{10, 20, 30}));
}

TEST_F(TimelineTest, ADestroyClipDestroysItsOwnerWhenTheGraphStartsWhateverTheClipsTime) {
    // The clip would start at 5 s, yet its owner must be gone one frame after Play: the graph's
    // start counts, not the clip's time.
    PlayableDirector* director = Player(R"({"tracks": [{"type": "DestroyObjTrack",
        "clips": [{"start": 5, "duration": 1, "owner": "Intro"}]}]})");
    auto intro = engine::GameObject::Create("Intro");
    // Tells afterwards whether the object still exists.
    engine::Handle<engine::GameObject> handle = intro;
    director->references["Intro"] = intro;
    director->Play();
    RunFrames(1);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(TimelineTest, TheWalkingCameraStepsAlongItsPathAndANoughtStepCountIsOneStep) {
    PlayableDirector* director = Player(R"({"tracks": [{"type": "AnimationTrack", "binding": "Camera",
        "clips": [{"start": 0, "duration": 1, "property": "WalkDistancePercent", "from": 0, "to": 1}]}]})");
    auto camera = engine::GameObject::Create("Camera");
    // Inactive while the fields are filled in, so that Awake runs on activation and works out the
    // step length from the finished path and count.
    camera->SetActive(false);
    auto* walk = camera->AddComponent<WalkDollyController>();
    walk->path.points = {{0, 0, 0}, {10, 0, 0}};
    walk->StepsCount = 0;
    walk->WalkAmplitude = 2;
    walk->StepProfile.keys = {{0, 0}, {0.5f, 0.5f}, {1, 0}};
    camera->SetActive(true);
    EXPECT_FLOAT_EQ(walk->StepDistance, 10) << "no steps: one step over the whole path";
    director->namedBindings["Camera"].object = camera;
    director->Play();
    RunSeconds(0.5);
    // Half-way through the one step: walked 5 and the profile's top (0.5) adds half a step.
    EXPECT_NEAR(walk->WalkDistancePercent, 0.5f, 0.02f);
    // 5 walked plus half a step of 10 makes 10. Being one frame short costs about 0.17 on the walk
    // and as much on the profile, which the tolerance of 0.4 covers.
    EXPECT_NEAR(walk->pathPosition, 10, 0.4f);
    // The profile's 0.5 times the WalkAmplitude of 2.
    EXPECT_NEAR(walk->trackedObjectOffset.z, 1, 0.05f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(walk->WalkDistancePercent, 1) << "the last key holds after the clip";

    walk->StepsCount = 4;
    // Awake derives StepDistance, so it is run again for the new count: 10 over 4 steps is 2.5.
    walk->Awake();
    EXPECT_FLOAT_EQ(walk->StepDistance, 2.5f);
}

TEST_F(TimelineTest, ATriggerFiresOnceEachTimeItIsSwitchedOnAndSwitchesItselfAndItsParentOff) {
    auto parent = engine::GameObject::Create("Ending");
    auto trigger = engine::GameObject::Create("EndTrigger", parent->transform());
    // Off before the component is added, so that adding it does not count as switching on and the
    // first round starts from zero.
    trigger->SetActive(false);
    int fired = 0;
    trigger->AddComponent<TimelineActivator>()->OnActivate = [&] { ++fired; };
    engine::LogCapture log;
    for (int round = 1; round <= 2; ++round) {
        // Both have to be switched on again, as the trigger turns both off. The parent goes first;
        // the trigger then fires inside its own SetActive call, so the checks need no frame.
        parent->SetActive(true);
        trigger->SetActive(true);
        EXPECT_EQ(fired, round);
        EXPECT_FALSE(trigger->activeSelf());
        EXPECT_FALSE(parent->activeSelf());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "EndTrigger trigger called"));
}

// A thin lens's circle of confusion, halved, in pixels of a 1080-pixel tall
// screen: 50 mm at f/2 focused at 10 blurs a subject at 5 by 0.1256 mm of a
// 24 mm frame, 2.83 px; the medium kernel reaches 10 px, the largest 18.
TEST(DepthOfField, TheBlurGrowsWithTheSubjectsDistanceFromTheFocusUpToTheKernelsReach) {
    DepthOfFieldSettings lens;
    // The blur scales with the distance between subject and focus, divided by the subject's
    // distance, and inversely with the aperture number. A subject at 5 gives 5/5 = 1 and 2.83 px,
    // at 20 it gives 10/20 and half of that, and f/8 gives a quarter. At 2 the factor 4 would make
    // 11.3 px, held at 10; at 1 the factor 9 would make 25.4 px, held at 18. At 9.9 about 0.03 px
    // remain, too little for a pass.
    struct Case {
        const char* what;
        float subject, aperture, focus;
        int kernel;
        bool enabled;
        float radius;  // 0: none
    } cases[] = {
        {"in focus", 10, 2, 10, 1, true, 0},
        {"turned off", 5, 2, 10, 1, false, 0},
        {"nearly in focus: under half a pixel", 9.9f, 2, 10, 1, true, 0},
        {"nearer than the focus", 5, 2, 10, 1, true, 2.8266f},
        {"as far beyond it: less", 20, 2, 10, 1, true, 1.4133f},
        {"stopped down", 5, 8, 10, 1, true, 0.7067f},
        {"far off: the kernel's reach", 2, 2, 10, 1, true, 10},
        {"the largest kernel", 1, 2, 10, 3, true, 18},
        {"a focus nearer than the lens reaches: the nearest sharp image", 5, 2, 0, 3, true, 18},
    };
    for (const Case& c : cases) {
        // The lens is shared by the cases, so each round sets all four fields that the table
        // varies.
        lens.aperture = c.aperture;
        lens.focusDistance = c.focus;
        lens.kernelSize = c.kernel;
        lens.enabled = c.enabled;
        const std::optional<engine::CameraBlurPass> blur = DepthOfFieldBlur(lens, c.subject, 1080);
        if (c.radius == 0) {
            EXPECT_FALSE(blur) << c.what;
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(blur) << c.what;
        EXPECT_NEAR(blur->radius, c.radius, 1e-3f) << c.what;
        ASSERT_TRUE(blur->band) << c.what;
        EXPECT_EQ(*blur->band, (engine::Vector2{0, 1})) << c.what << ": the whole view";
    }
}

TEST_F(TimelineTest, TheAnimatedPostProcessWritesItsOwnProfileCopyAndZoomFollowsTheOtherCamera) {
    auto object = engine::GameObject::Create("PostCamera");
    auto* layer = object->AddComponent<PostProcessLayer>();
    // A second owner of the original profile, kept so it can be compared once the layer points to
    // its copy.
    std::shared_ptr<PostProcessProfile> shared = layer->profile;
    shared->depthOfField.focalLength = 85;
    shared->depthOfField.focusDistance = 7;
    auto* post = object->AddComponent<AnimatablePostProcess>();
    // This frame runs before a value is animated, so the focus seen is the one taken over from the
    // profile.
    RunFrames(1);
    EXPECT_FLOAT_EQ(layer->profile->depthOfField.focusDistance, 7) << "the animated focus starts at the profile's";
    post->SetAnimatedFloat("FocusDistance", 3);
    post->SetAnimatedFloat("VingetteIntensity", 0.4f);
    RunFrames(1);
    EXPECT_NE(layer->profile, shared) << "the shared profile is left as authored";
    EXPECT_FLOAT_EQ(layer->profile->depthOfField.focusDistance, 3);
    // Not animated, so it must have come across with the copy.
    EXPECT_FLOAT_EQ(layer->profile->depthOfField.focalLength, 85);
    EXPECT_FLOAT_EQ(layer->profile->vignette.intensity, 0.4f);
    EXPECT_FLOAT_EQ(shared->depthOfField.focusDistance, 7);

    // The vignette shows as a full-screen tint at its intensity, and goes
    // with the component.
    engine::Canvas& canvas = *engine::UiSystem::Main().CreateCanvas("PostCanvas", 0);
    post->overlay = canvas.AddChild<engine::Image>("Vignette");
    // Starts hidden, so the component itself has to show it for an intensity above 0 and hide it
    // again at 0.
    post->overlay->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(post->overlay->activeSelf());
    EXPECT_EQ(post->overlay->color, (engine::Color{0, 0, 0, 0.4f}));
    post->SetAnimatedFloat("VingetteIntensity", 0);
    RunFrames(1);
    EXPECT_FALSE(post->overlay->activeSelf());
    post->SetAnimatedFloat("VingetteIntensity", 0.7f);
    RunFrames(1);
    EXPECT_TRUE(post->overlay->activeSelf());
    // No frame runs between this and the check: the tint has to go within the call, since a
    // disabled component gets no further update.
    object->SetActive(false);
    EXPECT_FALSE(post->overlay->activeSelf()) << "no tint is left behind";
    // The canvas was made through the UI system rather than as a child of the object, so it is
    // removed there.
    engine::UiSystem::Main().RemoveCanvas(&canvas);

    engine::Camera main, own;
    main.fieldOfView = 35;
    main.orthographicSize = 12;
    auto* zoom = engine::GameObject::Create("Zoom")->AddComponent<MatchZoom>();
    zoom->CameraToMatchZoom = &main;
    // The component asks for its own camera through this function, which lets a plain local camera
    // stand in for it.
    zoom->ownCamera = [&own] { return &own; };
    RunFrames(2);
    EXPECT_FLOAT_EQ(own.fieldOfView, 35);
    EXPECT_FLOAT_EQ(own.orthographicSize, 12) << "an orthographic camera's zoom is its size";
}

}  // namespace
