#include "story/StoryWiring.h"

#include <memory>

#include "app/GameStateServices.h"
#include "engine/console/Console.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/IncidentsServices.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "model/duty/DutyServices.h"
#include "story/events/BigFireEvent.h"
#include "story/events/ScenarioEvent.h"
#include "story/events/FinalChase.h"
#include "story/events/LastStationEventZone.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/modules/StoryModuleHooks.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/modules/StoryModuleServices.h"
#include "story/objectives/ObjectiveActivation.h"

namespace {

constexpr const char* kAnyCallsGenerator = "event_any_calls_generator";

// The duty's calls: the "any" calls generator here, every other step to the
// calls service installed before (the call window's).
class StoryDutyCalls : public IDutyCalls {
public:
    explicit StoryDutyCalls(IDutyCalls& inner) : inner_(inner) {}

    bool HasCurrentConversation() const override { return inner_.HasCurrentConversation(); }
    bool IsRollingConversation() const override { return inner_.IsRollingConversation(); }
    void IterateUnmappedCalls() override { inner_.IterateUnmappedCalls(); }
    void ClearStartedCalls() override { inner_.ClearStartedCalls(); }
    void ForgetPlayedConversations() override { inner_.ForgetPlayedConversations(); }
    void SetUpNextDuty(const LevelData& game, int32_t extraCalls) override { inner_.SetUpNextDuty(game, extraCalls); }
    void RemoveSetLocationEvent() override { inner_.RemoveSetLocationEvent(); }
    void DispatchersCustomUpdate() override { inner_.DispatchersCustomUpdate(); }
    void CleanDispatcherStatic() override { inner_.CleanDispatcherStatic(); }
    void SetLastRadioMessageTime(double realTime) override { inner_.SetLastRadioMessageTime(realTime); }

    // Gets the generator, starts it, forgets it (the next duty builds it
    // anew), runs it and answers its call count.
    int32_t RunAnyCallsGenerator() override {
        // A call given up at the last duty's end leaves its action waiting
        // for the next call end; its leftover calls would ring on top of
        // this duty's budget.
        if (std::shared_ptr<ScenarioEvent> last = std::exchange(last_, nullptr); last && last->IsRunning()) {
            engine::Log::Info("The any-calls event of the last duty still runs: it is stopped");
            last->UnhookFromStaticEvents();
            last->StopScenarioEvent();
        }
        std::shared_ptr<ScenarioEvent> generator = ScenarioEvent::GetEventById(kAnyCallsGenerator, {});
        if (!generator) return inner_.RunAnyCallsGenerator();
        generator->StartEvent();
        ScenarioEvent::InitializedScenarioEvents().erase(kAnyCallsGenerator);
        generator->RunScenarioEvent();
        last_ = generator;
        return generator->GetCallCount();
    }

private:
    IDutyCalls& inner_;
    std::shared_ptr<ScenarioEvent> last_;
};

// The current game's facade with the registry clear; every other step to the
// facade installed before.
class StoryGameState : public IGameStateFacade {
public:
    explicit StoryGameState(IGameStateFacade& inner) : inner_(inner) {}

    bool HasLevelData() const override { return inner_.HasLevelData(); }
    int DutyNumber() const override { return inner_.DutyNumber(); }
    bool OnlyAutoSave() const override { return inner_.OnlyAutoSave(); }
    void SaveAutosave() override { inner_.SaveAutosave(); }
    bool Paused() const override { return inner_.Paused(); }
    void StopGame() override { inner_.StopGame(); }
    void UnStopGame() override { inner_.UnStopGame(); }
    void MuteForEscMenu(bool muted) override { inner_.MuteForEscMenu(muted); }
    void SetKeyInputEnabled(bool enabled) override { inner_.SetKeyInputEnabled(enabled); }
    void ToggleScrollWheel() override { inner_.ToggleScrollWheel(); }
    void RestartInitializedScenarioDictionary() override {
        inner_.RestartInitializedScenarioDictionary();
        ScenarioEvent::RestartInitializedScenarioDictionary();
    }

private:
    IGameStateFacade& inner_;
};

// The place functions of the city being set up; the fake one without a city.
class StoryCityFuncLibrary : public ICityFuncLibrary {
public:
    engine::Value Make(const std::shared_ptr<CityArea>& area) override {
        if (!area) return engine::Value::From(std::make_shared<FakeCityDataFuncLibrary>());
        return engine::Value::From(std::make_shared<CityDataFuncLibrary>(area));
    }
};

// For scripts: the developer listing of the story modules, whatever the
// configuration says about showing it.
void RegisterShowStoryModules() {
    engine::ConsoleCommand show;
    show.name = "ShowStoryModules";
    show.description = "Logs the active story modules and every module of the game with its running events";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        std::string text = StoryModuleListing::Text();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            engine::Log::Info(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    };
    engine::Console::Instance().Register(std::move(show));
}

}  // namespace

void StoryWiring::Install() {
    static StoryDutyCalls calls(DutyServices::Calls());
    DutyServices::calls = &calls;
    static StoryGameState game(GameStateServices::Game());
    GameStateServices::game = &game;
    SetStoryServices(std::make_shared<StoryModuleStoryServices>());
    static StoryDutyStory story;
    DutyServices::story = &story;
    static StoryCityFuncLibrary cityFunc;
    IncidentsServices::cityFunc = &cityFunc;
    static ObjectiveActivation objectives;
    StoryModuleServices::objectives = &objectives;
    static FinalChase finalChase;
    SceneMovement::finalChase = &finalChase;
    static AreaFireSignals areaFires;
    LiveIncidentServices::bigFire = &areaFires;
    static LastStationEventZone eventZones;
    EventZoneInteraction::eventZones = &eventZones;
    RegisterShowStoryModules();
}
