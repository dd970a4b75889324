/*
 * Drives a call window through calls while fakes stand in for the services it reaches through
 * static slots. SetUp puts the addresses of the three fakes into those slots before it creates the
 * window. A test then starts a call on the host component, runs frames until the window reaches a
 * state or logs a text, and reads what the fakes recorded. Some public fields of the fakes steer
 * what they answer, others collect what the window did. TearDown clears the static events and lets
 * go of the scheduler before the base fixture is torn down.
 */
#pragma once
// A call window on a headless engine with the fixture calls in the
// scheduler's catalogue, the packaged English texts, the frame clock at one
// step per 1/60 s, and recording fakes of the incidents, the duty screen and
// the duty platform (analytics).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "app/audio/AudioMixer.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/DialogueOption.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "foundation/assets/TmpTextResorces.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "tests/calls/CallsTestSupport.h"

// Runs the console's call starts: a routine of a component other than the window.
class CallStarterHost : public engine::Component {};

class FakeCallerScene : public ICallerScene {
public:
    std::string Address() const override { return address; }
    engine::Vector3 WorldPosition() const override { return position; }
    void AddAarLine(const std::string& key) override { aarLines.push_back(key); }
    void CenterCameraAndSelect() override { ++centred; }
    void TriggerInteraction() override { ++interactions; }

    std::string address = "Boulevard Albert 1er";
    engine::Vector3 position{10, 0, 20};
    std::vector<std::string> aarLines;
    int centred = 0, interactions = 0;
};

class RecordingIncidents : public ICallWindowIncidents {
public:
    // A stand-in incident: the window only holds and hands it back.
    static std::shared_ptr<Incident> MakeIncident() {
        // The aliasing constructor shares ownership of the int but points at it as an Incident.
        // The last release therefore frees an int and runs no Incident destructor. The pointer is
        // non-null and can be compared, but it must never be dereferenced, as no Incident lives
        // there.
        auto owner = std::make_shared<int>(0);
        return std::shared_ptr<Incident>(owner, reinterpret_cast<Incident*>(owner.get()));
    }
    engine::Routine SpawnIncident(std::shared_ptr<Conversation>, std::shared_ptr<IncidentResult> result) override {
        co_yield nullptr;
        // The flag is read after the yielded frame. When it is false the routine still ends
        // normally and leaves the result unset, which is how a test plays a failed spawn.
        if (spawnIncident) result->Set(MakeIncident());
    }
    engine::Routine SpawnCallerScene(std::shared_ptr<Conversation>, std::shared_ptr<Incident>,
                                     std::shared_ptr<CallerSceneResult> result) override {
        // Counted before the wait, so a spawn that is cut short or gives no scene counts as well.
        // With spawnFrames at 0 the routine ends without yielding.
        ++sceneSpawns;
        for (int i = 0; i < spawnFrames; ++i) co_yield nullptr;
        if (spawnScene) result->Set(scene);
    }
    std::optional<engine::Vector2> CallerLatLong(const Conversation&) override { return engine::Vector2{43.73f, 7.42f}; }
    std::string CallerAddress(const Conversation&) override { return scene->address; }
    std::optional<float> CallerCoastDistanceMeters(const Conversation&) override { return coast; }
    void SetCallerOpinionOnIgnore(Conversation&, int value) override { opinionOnIgnore = value; }
    // One value serves every conversation. It answers -3 until SetCallerOpinionOnIgnore overwrites
    // it, and a test can empty it to play a caller without an opinion.
    std::optional<int> CallerOpinionOnIgnore(const Conversation&) override { return opinionOnIgnore; }
    void IgnoreCall(Conversation& call, int opinion) override { ignored.emplace_back(call.id, opinion); }
    void AddOpinionEffect(Conversation&, int delta) override { opinionEffects.push_back(delta); }

    bool spawnIncident = true, spawnScene = true;
    int spawnFrames = 1, sceneSpawns = 0;
    std::shared_ptr<FakeCallerScene> scene = std::make_shared<FakeCallerScene>();
    std::optional<float> coast;
    std::optional<int> opinionOnIgnore = -3;
    std::vector<std::pair<std::string, int>> ignored;
    std::vector<int> opinionEffects;
};

class RecordingScreens : public ICallWindowScreens {
public:
    void SetCallIconSprite(const std::string& id) override { icons.push_back(id); }
    void ShowNewConversationButton(float) override { ++newCallShown; }
    void HideNewConversationButton() override { ++newCallHidden; }
    std::vector<std::string> icons;
    int newCallShown = 0, newCallHidden = 0;
};

class RecordingPlatform : public IDutyPlatform {
public:
    void AnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                        int64_t) override {
        events.emplace_back(category, action, label);
    }
    // Compares action and label and leaves the category out. It tells that an event was sent, not
    // how often; count the entries of events for that.
    bool Has(const std::string& action, const std::string& label) const {
        for (const auto& [c, a, l] : events)
            if (a == action && l == label) return true;
        return false;
    }
    std::vector<std::tuple<std::string, std::string, std::string>> events;
};

class CallWindowTest : public CallsTest {
protected:
    void SetUp() override {
        CallsTest::SetUp();
        const std::string data = CONTROLROOM_DATA_DIR;
        // A fatal failure here or at the fixture calls below ends SetUp, and GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(engine::Paths::Configure(user.string(), data));
        TmpTextResorces::Reset();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(data + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        RunFrames(3);
        AudioMixer::Reset();
        TimeController::Proxy().SetTimeSpeed(TimeController::TimeSpeeds::ONE);
        // The slots hold plain addresses of this fixture's members and are filled before
        // CallWindow::Create, so the window finds the fakes from its first use.
        CallWindowServices::incidents = &incidents;
        CallWindowServices::screens = &screens;
        DutyServices::platform = &platform;
        CallServices::scheduler = scheduler;
        for (const char* id : {"c_window", "c_window_forced"}) ASSERT_EQ(LoadFixture(id), "") << id;
        window = CallWindow::Create();
        host = engine::GameObject::Create("Console")->AddComponent<CallStarterHost>();
        // A fixed seed makes the window's random choices repeat from run to run. An added or
        // removed draw shifts the ones after it.
        window->random.seed(7);
        // Comes last so that RunUntilLog cannot match a message written during the set-up.
        log.Clear();
    }
    void TearDown() override {
        // These events are static and outlive the window, so handlers a test subscribed would
        // otherwise still be called in the next test.
        CallWindow::CallStarting.Clear();
        CallWindow::OnCallForced.Clear();
        CallWindow::OnCallPickUpDeadline.Clear();
        CallServices::scheduler.reset();
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        CallsTest::TearDown();
    }
    SeamSwap<decltype(CallWindowServices::incidents)> keptIncidents_{CallWindowServices::incidents};
    SeamSwap<decltype(CallWindowServices::screens)> keptScreens_{CallWindowServices::screens};
    SeamSwap<decltype(DutyServices::platform)> keptPlatform_{DutyServices::platform};

    // Starts a call as the console does, on a component of its own.
    void Start(const std::string& id, CallWindow::PlannedAnswers answers = {}) {
        host->StartRoutine(window->StartCall(id, false, false, false, std::move(answers), "1"));
    }
    bool RunUntilLog(const std::string& text, int maxFrames = 3000) {
        // Searches everything captured since the last clear, so a text logged earlier ends the
        // wait too. Clear the log first to wait for a second occurrence. The default of 3000
        // frames is 50 seconds at 1/60 s each.
        return RunUntil([&] { return log.Contains(engine::LogLevel::Info, text); }, maxFrames);
    }
    // Rings and picks up the call, then runs until the player is asked to answer.
    void PickUpAndWaitForAnswer(const std::string& id, CallWindow::PlannedAnswers answers = {}) {
        // The conversation exists only some frames after the start, hence the wait before
        // StartConversation. A failed ASSERT leaves just this helper, not the calling test, which
        // goes on unless it checks for a fatal failure.
        Start(id, std::move(answers));
        ASSERT_TRUE(RunUntil([&] { return window->CurrentConversation() != nullptr; }));
        window->StartConversation();
        ASSERT_TRUE(RunUntil([&] { return window->WaitingForAnswer(); }));
    }
    std::vector<std::string> OfferedAnswers() const {
        std::vector<std::string> ids;
        // The option objects are named after their answer ids, so the names in child order are the
        // answers in the order offered.
        for (const auto& child : window->dialogueOptions->children()) ids.push_back(child->name);
        return ids;
    }
    DialogueOption* Answer(const std::string& id) const {
        for (const auto& child : window->dialogueOptions->children())
            if (child->name == id) return dynamic_cast<DialogueOption*>(child.get());
        // Null means that no child has this name; a child of that name with another type gives
        // null from the cast above. The pointer is not owned and is good only while the option
        // exists.
        return nullptr;
    }

    engine::testing::TemporaryFolder user{"call-window"};
    RecordingIncidents incidents;
    RecordingScreens screens;
    RecordingPlatform platform;
    CallWindow* window = nullptr;
    CallStarterHost* host = nullptr;
};
