#pragma once
// Story modules on a duty controller over recording stand-ins: the duty
// fixture's controller and game, the story tests' routine runner, game clock
// and call and incident fakes (with calls and incidents they refuse), mails
// caught on their way to the mail box, and scenario events of test ids that
// record what is asked of them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/loading/SceneLoader.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "model/story/StoryModule.h"
#include "story/events/ScenarioEvent.h"
#include "story/modules/StoryModuleHooks.h"
#include "story/modules/StoryModuleRuntime.h"
#include "tests/model/DutyFixture.h"
#include "tests/story/StoryTestSupport.h"

class RefusingCalls : public FakeCalls {
public:
    bool CanSpawnCall(const std::string& id) override { return !refused.count(id); }
    std::set<std::string> refused;
};

class RefusingIncidents : public FakeIncidents {
public:
    bool CanSpawnIncident(const std::string& id) override { return !refused.count(id); }
    std::set<std::string> refused;
};

class MailCatchingStory : public StoryModuleStoryServices {
public:
    void AddMailToSend(const std::shared_ptr<MailToSend>& mail) override {
        mails.push_back(mail && mail->mail ? mail->mail->id : std::string("?"));
    }
    std::shared_ptr<MailType> GetMailOfType(const std::string& id) const override {
        auto it = types.find(id);
        return it == types.end() ? nullptr : it->second;
    }
    void AddType(const std::string& id) {
        auto type = std::make_shared<MailType>();
        type->id = id;
        types[id] = type;
    }
    std::vector<std::string> mails;
    std::map<std::string, std::shared_ptr<MailType>> types;
};

// What the lifecycle asks of an event, in order, as "<id> <step>".
struct EventRecord {
    std::vector<std::string> steps;
    bool prerequisites = true;
    bool throwOnStart = false;
    // Frame counter and the frame in which a started event's action ran.
    int frame = 0;
    std::vector<std::pair<std::string, int>> actionsRun;
};

class RecordingEvent : public ScenarioEvent {
public:
    RecordingEvent(const std::string& id, EventRecord& record) : ScenarioEvent(id, {}), record_(record) {}
    bool CheckPrerequisites() override {
        record_.steps.push_back(eventId() + " check");
        return record_.prerequisites;
    }
    void FindPositions() override { record_.steps.push_back(eventId() + " find"); }
    void StartEvent() override {
        record_.steps.push_back(eventId() + " start");
        if (record_.throwOnStart) throw std::runtime_error("event failed to start");
        EnqueueAction();
    }
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& params) override {
        record_.steps.push_back(eventId() + " init " + std::to_string(params.size()));
        EnqueueAction();
        return shared_from_this();
    }
    void OnStopScenario() override { record_.steps.push_back(eventId() + " stop"); }

private:
    class Note : public IEventAction {
    public:
        Note(std::string id, EventRecord& record) : id_(std::move(id)), record_(record) {}
        void Execute() override { record_.actionsRun.emplace_back(id_, record_.frame); }

    private:
        std::string id_;
        EventRecord& record_;
    };
    void EnqueueAction() { EnqueueEvent(std::make_shared<Note>(eventId(), record_)); }
    EventRecord& record_;
};

class StoryModuleTest : public DutyFixture {
protected:
    static constexpr const char* kEventIds[] = {"ev_a", "ev_b", "ev_timed", "ev_param", "ev_long"};

    void SetUp() override {
        DutyFixture::SetUp();
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        Utils::SetGameplayClock(&clock);
        ScenarioServices::calls = &calls;
        ScenarioServices::incidents = &incidents;
        story.duty = &fake;
        DutyServices::story = &story;
        story.DutyControllerCreated(*manager);
        StoryModuleRuntime::ForgetAll();
        StoryModuleListing::ActiveIds().clear();
        LevelDataHelper::StoryModuleWhichChangedTimeOfDay = nullptr;
        ScenarioEvent::InitializedScenarioEvents().clear();
        for (const char* id : kEventIds)
            ScenarioEvent::Factory()[id] = [this](const std::string& eventId, const EventParamList&) {
                return std::make_shared<RecordingEvent>(eventId, events);
            };
        // Every game starts with a call queue, so call scripts have one to change.
        game->GetCallGenerator();
        log.Clear();
    }
    void TearDown() override {
        for (const char* id : kEventIds) ScenarioEvent::Factory().erase(id);
        ScenarioEvent::InitializedScenarioEvents().clear();
        for (const auto& module : game->storyModulesList)
            if (module) StoryModuleRuntime::UnsetHandlers(*module);
        StoryModuleRuntime::ForgetAll();
        StoryModuleListing::ActiveIds().clear();
        LevelDataHelper::StoryModuleWhichChangedTimeOfDay = nullptr;
        ScenarioServices::incidents = nullptr;
        Utils::SetGameplayClock(nullptr);
        DutyFixture::TearDown();
    }
    SeamSwap<decltype(ScenarioServices::calls)> keptCalls_{ScenarioServices::calls};

    // The modules of a list text ("<storyModule .../>" elements), added to the game.
    std::vector<std::shared_ptr<StoryModule>> Load(const std::string& modules) {
        std::shared_ptr<StoryModuleListData> list = StoryModuleListData::FromText("<data>" + modules + "</data>");
        EXPECT_TRUE(list && list->storyModules) << "the fixture list does not read";
        if (!list || !list->storyModules) return {};
        for (const auto& module : *list->storyModules) game->storyModulesList.push_back(module);
        return *list->storyModules;
    }
    std::shared_ptr<StoryModule> LoadOne(const std::string& module) {
        auto modules = Load(module);
        return modules.empty() ? nullptr : modules.front();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++events.frame;
            engine::Engine::Frame();
        }
    }
    // Positions of the messages in the log (any level), in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& record : log.Records()) lines.push_back(record.message);
        return lines;
    }
    bool InOrder(const std::vector<std::string>& wanted) const {
        const std::vector<std::string> lines = Lines();
        auto at = lines.begin();
        for (const std::string& line : wanted) {
            at = std::find(at, lines.end(), line);
            if (at == lines.end()) return false;
            ++at;
        }
        return true;
    }

    FakeClock clock;
    RefusingCalls calls;
    RefusingIncidents incidents;
    std::shared_ptr<MailCatchingStory> storyServices = std::make_shared<MailCatchingStory>();
    SeamSwap<Seam<IStoryServices>> previousStory{StorySeams::services, storyServices.get()};
    // The modules' real duty side; the duty start's "any" calls stay the duty
    // fixture's, as these tests watch the modules' own events.
    struct ModulesStory : StoryDutyStory {
        RecordingDuty* duty = nullptr;
        int32_t RunAnyCallsGenerator() override { return duty->RunAnyCallsGenerator(); }
    };
    ModulesStory story;
    EventRecord events;
    engine::LogCapture log;
};
