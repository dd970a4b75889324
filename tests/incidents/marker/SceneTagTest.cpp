// The scene tag's gestures for both control types, the hold that opens the
// panel once, the 0.5 s guard against repeated selections, and the
// management mode that takes no gesture.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/view/GameCamera.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/marker/SceneTagName.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

// Takes the place of the tag's real actions and writes one word per call, so a test can compare
// which calls were made and in what order.
class RecordingActions : public ISceneTagActions {
public:
    void Select(Scene&, bool showInfoPanel) override {
        // The next selections throw, as many as failures says, and each is logged as "failed"
        // first. The log therefore shows the attempt even though it did not succeed.
        if (failures > 0) {
            --failures;
            log.push_back("failed");
            throw std::runtime_error("the panel is not there");
        }
        log.push_back(showInfoPanel ? "panel" : "select");
    }
    bool SendSelectedSquads(Scene&) override {
        log.push_back("send");
        return true;
    }
    bool InManagement() const override { return management; }
    std::vector<std::string> log;
    bool management = false;
    int failures = 0;
};

class SceneTagGestures : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneTag::actions = &actions;
        // The last click is static state for the guard against repeated selections. Left over from
        // an earlier test, it could swallow the first gesture of this one.
        SceneTag::sceneLastClick = {};
        tag = MakeTag("first");
    }
    void TearDown() override {
        // The control type lives in the shared configuration, so a test that ends on Classic would
        // change the gestures of the tests after it.
        Config::instance().playerConfig.preferredControlsType = MobileControlsType::Modern;
        EngineFixture::TearDown();
    }
    // SetUp points the static seam at a member of this fixture, so the old value has to come back
    // before that member is gone.
    SeamSwap<decltype(SceneTag::actions)> keptActions_{SceneTag::actions};
    SceneTag* MakeTag(const std::string& name) {
        engine::Handle<engine::GameObject> object = engine::GameObject::Create(name);
        auto* scene = object->AddComponent<Scene>();
        auto* t = engine::GameObject::Create("tag", object->transform())->AddComponent<SceneTag>();
        // A tag built by hand has no template to connect it, so its scene is set here. Each call
        // makes a separate scene, which the guard tells apart from the others.
        t->scene = engine::Handle<Scene>(scene);
        return t;
    }
    // Past the guard of repeated selections.
    void Later() { RunFrames(40); }

    RecordingActions actions;
    SceneTag* tag = nullptr;
};

TEST_F(SceneTagGestures, EachControlTypeMapsTheButtonsToItsGestures) {
    struct Case {
        MobileControlsType controls;
        const char* gesture;
        std::vector<std::string> expected;
    };
    // The order inside each list matters: the scene must be selected before the squads are sent to
    // it.
    const std::vector<Case> cases = {
        {MobileControlsType::Modern, "tap", {"select", "send"}},
        {MobileControlsType::Modern, "right", {}},
        {MobileControlsType::Classic, "tap", {"panel"}},
        {MobileControlsType::Classic, "right", {"select", "send"}},
    };
    for (const Case& c : cases) {
        Config::instance().playerConfig.preferredControlsType = c.controls;
        actions.log.clear();
        // All cases use the same tag, so without the wait the guard would drop the later ones. The
        // 40 frames are about 0.67 s at 60 frames a second, just past the 0.5 s limit.
        Later();
        if (std::string(c.gesture) == "tap")
            tag->LeftMouseButtonUp();
        else
            tag->RightMouseButtonClick();
        EXPECT_EQ(actions.log, c.expected) << static_cast<int>(c.controls) << " " << c.gesture;
    }
}

TEST_F(SceneTagGestures, AModernHoldOpensThePanelOnceAndTheReleaseResetsIt) {
    // A frame passes before every held call because the hold is measured in time. The loop goes on
    // after the panel has opened, which shows that further held calls do not open it again.
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        tag->LeftMouseButtonHeld();
    }
    EXPECT_EQ(actions.log, std::vector<std::string>{"panel"});
    // In Modern controls this call would normally select and send. After a completed hold it does
    // neither, and the release that follows puts the timer back to its full length for the next
    // press.
    tag->LeftMouseButtonUp();
    EXPECT_EQ(actions.log, std::vector<std::string>{"panel"}) << "a long hold is no tap";
    tag->LeftMouseButtonReleased(nullptr);
    EXPECT_FLOAT_EQ(tag->currentTimeToShow, SceneTag::TimeToShow);
}

TEST_F(SceneTagGestures, ASecondSelectionOfTheSameSceneWithinHalfASecondIsDropped) {
    // The guard remembers only the last selected scene. With no time passing, the calls go first
    // (1), first again (dropped), second (2), first (3), first again (dropped), and after the wait
    // first (4).
    SceneTag* other = MakeTag("second");
    tag->ShowSceneInformationPanel();
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 1u);
    other->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 2u) << "another scene is selected at once";
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 3u) << "the last selected scene is now the other one";
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 3u);
    Later();
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 4u);
}

TEST_F(SceneTagGestures, InManagementOrHiddenATapSendsNothing) {
    actions.management = true;
    tag->LeftMouseButtonUp();
    EXPECT_TRUE(actions.log.empty());
    actions.management = false;
    // No wait is needed before the next tap, because the one refused in management did not start
    // the guard. The hidden tag then stops after the selection, and "send" never follows.
    tag->hidden = true;
    tag->LeftMouseButtonUp();
    EXPECT_EQ(actions.log, std::vector<std::string>{"select"}) << "a hidden tag selects but never sends";
}

}  // namespace

// The name label slides out on the marker's first click, holds and slides
// back in real time; a later click only hides it at once, so it plays once.
TEST_F(SceneTagGestures, TheNameLabelPlaysOnceOnTheFirstClickAndALaterClickHidesIt) {
    engine::Handle<engine::GameObject> marker = SceneMarkerTemplate::Spawn(nullptr);
    Scene* scene = marker->GetComponent<Scene>();
    ASSERT_NE(scene, nullptr);
    SceneTagName* label = scene->nameLabel.Get();
    ASSERT_NE(label, nullptr) << "the marker template carries the label";
    scene->title = "Car theft";
    // The label takes its message from the scene's title at the moment of the click, so the title
    // has to be set before.
    scene->OnClick(false);
    EXPECT_EQ(label->message, "Car theft");
    EXPECT_TRUE(label->textShown);
    // Step takes seconds, so the test moves the animation on directly instead of running frames.
    // Opening lasts one second: 0.5 s gives a cut-off of 0.5, and another 0.6 s stops at 1.
    label->Step(0.5f);
    EXPECT_FLOAT_EQ(label->cutOff, 0.5f);
    EXPECT_FLOAT_EQ(label->textAlpha, 0.5f);
    label->Step(0.6f);
    EXPECT_FLOAT_EQ(label->cutOff, 1) << "open";
    EXPECT_FLOAT_EQ(label->textAlpha, 1);
    // The step that finished the opening counts in full towards the hold: 0.6 + 2.3 = 2.9 s. The
    // next 0.2 s makes 3.1 and ends it. The 0.1 s too much is not carried over, so the following
    // 0.5 s closes the label exactly halfway.
    label->Step(2.3f);
    EXPECT_FLOAT_EQ(label->cutOff, 1) << "held 2.9 s of 3";
    label->Step(0.2f);
    label->Step(0.5f);
    EXPECT_FLOAT_EQ(label->cutOff, 0.5f) << "closing";
    label->Step(0.6f);
    EXPECT_FALSE(label->Animating());
    EXPECT_FALSE(label->textShown);
    EXPECT_FLOAT_EQ(label->textAlpha, 0);

    // The new title makes a replay visible: if the second click played the label again, its
    // message would change to "Other".
    scene->title = "Other";
    scene->OnClick(false);
    EXPECT_EQ(label->message, "Car theft") << "a second click plays nothing";
    EXPECT_FALSE(label->Animating());

    engine::Handle<engine::GameObject> other = SceneMarkerTemplate::Spawn(nullptr);
    SceneTagName* shown = other->GetComponent<Scene>()->nameLabel.Get();
    other->GetComponent<Scene>()->OnClick(false);
    // Stops the second label halfway through its opening, so the next click meets a running
    // animation. It must drop straight to 0 and not slide back.
    shown->Step(0.5f);
    other->GetComponent<Scene>()->OnClick(false);
    EXPECT_FALSE(shown->Animating()) << "a click while it shows hides it at once";
    EXPECT_FLOAT_EQ(shown->cutOff, 0);
    EXPECT_FALSE(shown->textShown);
    engine::Destroy(marker.Get());
    engine::Destroy(other.Get());
}

TEST_F(SceneTagGestures, AClickRightAfterAFailedSelectionGoesThrough) {
    actions.failures = 1;
    // This call must deal with the exception itself, since one that escaped would fail the test.
    // It must also leave the guard open, because the second call follows with no time in between
    // and has to reach the panel.
    tag->ShowSceneInformationPanel();
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log, (std::vector<std::string>{"failed", "panel"}));
    // The selection that worked guards as before.
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 2u);
}

namespace {

// The marker's parts as the map input and the renderer see them: an ending
// scene's tag takes no more clicks, a big fire draws no dot, and a hidden
// marker shows and catches nothing.
TEST_F(SceneTagGestures, TheMarkersClickAreasAndPicturesFollowItsState) {
    engine::Handle<engine::GameObject> object = SceneMarkerTemplate::Spawn(nullptr);
    Scene* scene = object->GetComponent<Scene>();
    auto* marker = object->GetComponentsInChildren<SceneTag>(true).front();
    // Looks the collider up again on each call, so it always reports the present state. A tag
    // without a collider counts as not clickable.
    const auto clickable = [&] {
        auto colliders = marker->gameObject()->GetComponents<engine::PlaneCollider>();
        return !colliders.empty() && colliders.front()->enabled();
    };
    // Searches only the marker's direct children and gives null when no name matches. The cast is
    // needed because both returns of the lambda must have the same type.
    const auto part = [&](const std::string& name) {
        for (engine::Transform* child : object->transform()->children())
            if (child->gameObject()->name == name) return child->gameObject();
        return static_cast<engine::GameObject*>(nullptr);
    };
    marker->ToggleCollider(false);
    EXPECT_FALSE(clickable());
    marker->ToggleCollider(true);
    EXPECT_TRUE(clickable());

    // One switch has to change three things together: the scene's flag, the tag's collider and
    // every mesh renderer under the marker. A collider left on would let an invisible marker catch
    // clicks.
    scene->ToggleSceneSprites(false);
    EXPECT_FALSE(scene->showSprites);
    EXPECT_FALSE(clickable());
    for (auto* renderer : object->GetComponentsInChildren<engine::MeshRendererComponent>(true))
        EXPECT_FALSE(renderer->enabled());
    scene->ToggleSceneSprites(true);
    EXPECT_TRUE(clickable());

    // The checks below read through these parts, so a template without them must stop the test
    // here.
    ASSERT_TRUE(part("dot") && part("arrowPin"));
    EXPECT_TRUE(part("dot")->activeSelf());
    // Takes away the dot and the arrow pin but leaves the tag, so the scene keeps its symbol on
    // the map.
    scene->DisableDot();
    EXPECT_FALSE(part("dot")->activeSelf());
    EXPECT_FALSE(part("arrowPin")->activeSelf());
    EXPECT_TRUE(part("tag")->activeSelf());
    engine::Object::Destroy(object.Get());
}

}  // namespace

namespace {

// The tag shows one symbol per service the scene's type calls for, in the
// layout for that many, and its plain mark when the type has none.
TEST_F(SceneTagGestures, TheTagDrawsTheSymbolsOfItsScenesTypeInTheLayoutForTheirCount) {
    const auto sprite = [](const char* name) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        s->rect = engine::Rect(0, 0, 64, 64);
        return s;
    };
    const auto police = sprite("police"), fire = sprite("fire"), medical = sprite("medical");
    // Each bit of the type adds one symbol, in the fixed order police, medical, fire. The lambda
    // holds the sprites by reference, so the swap is declared after them and is destroyed before
    // them.
    SeamSwap symbols(SceneTag::symbolsFor, [&](std::int32_t type, const IncidentScene*) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        if (type & 1) out.push_back(police);
        if (type & 2) out.push_back(medical);
        if (type & 4) out.push_back(fire);
        return out;
    });
    engine::Handle<engine::GameObject> object = SceneMarkerTemplate::Spawn(nullptr);
    Scene* scene = object->GetComponent<Scene>();
    SceneTag* marker = object->GetComponentsInChildren<SceneTag>(true).front();
    struct Case {
        std::int32_t type;
        int layout;  // -1: the plain mark
        std::vector<std::shared_ptr<engine::Sprite>> shown;
    };
    // The layout's index is the number of symbols less one. Type 5 is 1 + 4, so police and fire
    // use layout 1. Type 7 sets all three bits and uses layout 2, and type 0 has no symbol and
    // falls back to the plain mark.
    const std::vector<Case> cases = {{4, 0, {fire}}, {5, 1, {police, fire}}, {7, 2, {police, medical, fire}}, {0, -1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        scene->sceneTypeView = c.type;
        marker->UpdateTag(*scene);
        for (int layout = 0; layout < 3; ++layout)
            EXPECT_EQ(marker->SymbolContainers[static_cast<std::size_t>(layout)]->activeSelf(), layout == c.layout);
        EXPECT_EQ(marker->plainMark->activeSelf(), c.layout < 0);
        // Symbols is one flat list over all layouts: slot 0 belongs to the first, slots 1 and 2 to
        // the second, and 3 to 5 to the third. For type 5, police is in slot 1 and fire in slot 2.
        // With the plain mark nothing is shown, so the loop does not run and the index -1 is never
        // used.
        const std::size_t first[3] = {0, 1, 3};
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(marker->Symbols[first[c.layout] + i]->renderer->sprite, c.shown[i]);
    }
    engine::Object::Destroy(object.Get());
}

}  // namespace

namespace {

// A tag has a tooltip, its scene's title in upper case, exactly while
// incident tooltips are on; it shows while the pointer is over the tag and
// goes when the pointer leaves or the tag goes.
TEST_F(SceneTagGestures, TheTagsTooltipCarriesTheTitleWhileIncidentTooltipsAreOn) {
    std::vector<std::string> shown;
    // A null name is the request to hide the tooltip and is logged as "-", so shows and hides
    // appear in one list in their order.
    SeamSwap tooltipSwap(SceneTag::tooltip, [&](SceneTag&, const std::string* name) { shown.push_back(name ? *name : "-"); });
    // This is a reference into the shared configuration, put back by hand at the end. An ASSERT
    // inside the loop would return early and leave the option changed for later tests.
    bool& option = DevSection<IncidentsConfig>().showIncidentTooltip;
    const bool saved = option;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        shown.clear();
        // Set before the marker is spawned and started, so the whole setup of the tag runs under
        // the option being tested.
        option = on;
        engine::Handle<engine::GameObject> object = SceneMarkerTemplate::Spawn(nullptr);
        Scene* scene = object->GetComponent<Scene>();
        auto model = std::make_shared<IncidentScene>();
        model->SetName("Bar brawl");
        scene->incidentScene = model;
        scene->timeToReact = 600;
        scene->CustomStart();
        SceneTag* marker = object->GetComponentsInChildren<SceneTag>(true).front();
        marker->MouseOver();
        marker->MouseOut();
        // The pointer has already left, so this second call must not ask for another hide. The
        // expected list has a single "-".
        marker->MouseOut();
        if (on) {
            EXPECT_EQ(marker->tooltipName, "BAR BRAWL");
            EXPECT_EQ(shown, (std::vector<std::string>{"BAR BRAWL", "-"}));
            // Shows the tooltip again so that there is one to hide when the tag is switched off
            // without the pointer leaving it.
            marker->MouseOver();
            marker->gameObject()->SetActive(false);
            EXPECT_EQ(shown.back(), "-") << "a tag going hides its tooltip";
            // A report that leaves the title empty leaves nothing to show.
            marker->gameObject()->SetActive(true);
            shown.clear();
            marker->SetTooltipTitle("");
            marker->MouseOver();
            EXPECT_TRUE(shown.empty()) << "an untitled tag opened an empty tooltip";
        } else {
            // With the option off the tag holds no name at all, and so neither showing nor hiding
            // is ever requested.
            EXPECT_FALSE(marker->tooltipName);
            EXPECT_TRUE(shown.empty());
        }
        engine::Object::Destroy(object.Get());
        RunFrames(1);
    }
    option = saved;
}

}  // namespace

namespace {

// Does not install the recording actions: they only log a selection, so the camera could never
// move and the test would prove nothing.
class SceneTagClick : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneTag::sceneLastClick = {};
        auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
        camera = engine::GameObject::Create("GameCamera")->AddComponent<GameCamera>();
        camera->Init(3, 2, 4, 1);
        cameras->gameCamera = camera;
    }
    void TearDown() override {
        Config::instance().playerConfig.preferredControlsType = MobileControlsType::Modern;
        EngineFixture::TearDown();
    }
    GameCamera* camera = nullptr;
};

}  // namespace

// A click on a scene's map tag selects the scene where the player sees it:
// the camera stays. A click on its row in a list brings the camera to it.
TEST_F(SceneTagClick, TheTagsClicksLeaveTheCameraWhereItIsAndAListsClickMovesIt) {
    engine::Handle<engine::GameObject> marker = SceneMarkerTemplate::Spawn(nullptr);
    Scene* scene = marker->GetComponent<Scene>();
    SceneTag* tag = marker->GetComponentInChildren<SceneTag>(true);
    ASSERT_TRUE(scene && tag);
    marker->transform()->SetPosition({2, 0, -1});
    struct Gesture {
        MobileControlsType controls;
        const char* what;
        // A pointer to a member function lets one loop run all three gestures, since none of them
        // takes an argument.
        void (SceneTag::*run)();
    };
    for (const Gesture& g : {Gesture{MobileControlsType::Modern, "tap", &SceneTag::LeftMouseButtonUp},
                             Gesture{MobileControlsType::Classic, "right click", &SceneTag::RightMouseButtonClick},
                             Gesture{MobileControlsType::Classic, "panel", &SceneTag::ShowSceneInformationPanel}}) {
        Config::instance().playerConfig.preferredControlsType = g.controls;
        // The gestures hit the same scene with no time between them. Without this reset the guard
        // would drop the second and third, and the camera check would pass although nothing had
        // been selected.
        SceneTag::sceneLastClick = {};
        (tag->*g.run)();
        EXPECT_EQ(camera->target.Get(), nullptr) << g.what;
    }
    // Has to come after the gestures: it gives the camera a target, and their checks rely on there
    // being none.
    scene->OnClick(false);
    ASSERT_NE(camera->target.Get(), nullptr) << "a list's click";
    EXPECT_EQ(camera->target->transform()->position(), (engine::Vector3{2, 0, -1}));
    engine::Destroy(marker.Get());
}
