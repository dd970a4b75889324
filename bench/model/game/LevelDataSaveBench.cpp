// Saves happen on the main thread at management start, duty start and when
// leaving a game, so they must stay short. This saves and loads a game state of
// 60 squads with 300 team members (each squad with its vehicle) and 40 finished
// duties of statistics (member events, per-vehicle purchase counts and incident
// counters), hired dispatchers, placed facilities, the weather forecast, the
// mailbox and a free game's story modules with their objectives in the
// object-graph form. Each iteration also writes and parses the same text with
// nlohmann-json alone, so the cost reads as a ratio to the plain library work
// on any machine (x_plain; aim for the load: within 1.5).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"
#include "foundation/serialization/ObjectGraphDocument.h"
#include "foundation/serialization/Serializer.h"
#include "model/people/Dispatcher.h"
#include "model/squads/FacilityInstance.h"
#include "model/story/GenericObjective.h"
#include "model/statistics/IncidentStats.h"
#include "model/game/LevelData.h"
#include "model/story/mail/MailInstance.h"
#include "model/game/ModelSettings.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/duty/WeatherForecast.h"
#include "model/people/PersonDetails.h"

namespace {

constexpr int kSquads = 60;
constexpr int kMembersPerSquad = 5;
constexpr int kDuties = 40;
constexpr int kVehicleTypes = 30;
constexpr int kMemberEventsPerDuty = 8;
constexpr int kIncidentCountersPerDuty = 24;
constexpr int kDispatchers = 6;
constexpr int kFacilities = 20;
constexpr int kMails = 80;
constexpr int kStoryModules = 40;

// A module of a free-game list: mails, events with parameters, scripts and
// objectives, the objectives also in the game's list.
std::shared_ptr<StoryModule> MakeModule(int n, LevelData& game) {
    auto module = std::make_shared<StoryModule>();
    module->id = "sm_free_" + std::to_string(n);
    module->actionOnStart = "AddMoney(100); Delay(AddCareerPoints(2), 3)";
    module->completionState = n % 4 == 0 ? CompletionState::IN_PROGRESS : CompletionState::COMPLETED;
    module->freegameSpecification = std::make_shared<FreegameSpecification>();
    module->mailSpecification = std::make_shared<std::vector<std::shared_ptr<DutyObjectSpecification>>>();
    module->eventSpecification = std::make_shared<std::vector<std::shared_ptr<DutyObjectSpecification>>>();
    module->execSpecification = std::make_shared<std::vector<std::shared_ptr<StoryModule::ScriptedEvent>>>();
    module->objectives = std::make_shared<std::vector<std::shared_ptr<GenericObjective>>>();
    for (int i = 0; i < 3; ++i) {
        auto mail = std::make_shared<DutyObjectSpecification>();
        mail->id = "mail_story_" + std::to_string(i);
        mail->SetDutyDaysXml(std::to_string(i));
        module->mailSpecification->push_back(mail);
    }
    for (int i = 0; i < 2; ++i) {
        auto event = std::make_shared<DutyObjectSpecification>();
        event->id = "ev_fire";
        event->SetDutyDaysXml("1,3,5");
        event->parameters = std::make_shared<EventParams>();
        event->parameters->data = std::make_shared<std::vector<std::shared_ptr<EventParam>>>();
        for (int p = 0; p < 4; ++p) {
            auto param = std::make_shared<EventParam>();
            param->name = "cell";
            param->value = std::to_string(p);
            event->parameters->data->push_back(param);
        }
        module->eventSpecification->push_back(event);
        auto exec = std::make_shared<StoryModule::ScriptedEvent>();
        exec->expr = "LevelData.currentCallLevel = LevelData.currentCallLevel + 1";
        exec->SetDutyDaysXml("*");
        module->execSpecification->push_back(exec);
        auto objective = std::make_shared<GenericObjective>();
        objective->id = "obj_" + std::to_string(n) + "_" + std::to_string(i);
        objective->dutiesToComplete = "5";
        objective->progressCheckFunction = "GetReputation()";
        objective->goalDefinition = "50";
        module->objectives->push_back(objective);
        game.allObjectives.push_back(objective);
    }
    return module;
}

std::shared_ptr<LevelData> MakeGame() {
    ModelSettings::Source() = [] { return ModelSettings{}; };
    auto game = std::make_shared<LevelData>();
    for (int q = 0; q < kSquads; ++q) {
        auto squad = std::make_shared<Squad>();
        squad->Name = "Squad " + std::to_string(q);
        squad->vehicle = std::make_shared<VehicleInstance>();
        squad->vehicle->ofTypeId = "vehicle_type_" + std::to_string(q % kVehicleTypes);
        squad->vehicle->assignedSquad = squad;
        game->vehicles.push_back(squad->vehicle);
        for (int m = 0; m < kMembersPerSquad; ++m) {
            auto member = std::make_shared<Policeman>();
            member->assignedSquad = squad;
            member->injuredOnDutyNumber = q;
            squad->members.push_back(member);
            game->members.push_back(member);
        }
        game->squads.push_back(squad);
    }
    for (int d = 0; d < kDuties; ++d) {
        auto s = std::make_shared<Statistics>();
        s->opinion = static_cast<float>(d) * 1.5f;
        s->spentMoney = d * 1000;
        s->maxReputationToGet = 100 + d;
        for (int v = 0; v < kVehicleTypes; ++v) s->boughtUnitsOfId["vehicle_type_" + std::to_string(v)] = v % 3;
        for (int e = 0; e < kMemberEventsPerDuty; ++e)
            s->lastDutyMemberEvents.push_back(std::make_shared<TeamMemberEvent>(
                game->members[(d * kMemberEventsPerDuty + e) % game->members.size()],
                TeamMemberEvent::TeamMemberEventType::INJURED));
        for (int i = 0; i < kIncidentCountersPerDuty; ++i) {
            auto counter = std::make_shared<IncidentStats>("incident_type_" + std::to_string(i % 12),
                                                           std::vector<std::string>{"road", "night"}, i / 12,
                                                           "incident_" + std::to_string(i));
            counter->occurrences = 3;
            counter->resolved = 2;
            counter->info->billed->value = i;
            s->incidentsStats.push_back(counter);
        }
        game->dutiesStatistics.push_back(s);
    }
    for (int d = 0; d < kDispatchers; ++d) {
        auto dispatcher = std::make_shared<Dispatcher>();
        dispatcher->DistrictsId = {d, d + 10};
        game->dispatchers.push_back(dispatcher);
    }
    for (int f = 0; f < kFacilities; ++f)
        game->FacilityInstances.push_back(std::make_shared<FacilityInstance>(
            FacilitiesObjectType::CCTV, engine::Vector3{1.0f * f, 0, -2.0f * f}, engine::Vector2{10.0f * f, 20.0f},
            "0f8fad5b-d9cb-469f-a165-70867728950e"));
    game->weatherData = std::make_shared<WeatherForecast>();
    for (std::size_t i = 0; i < WeatherForecast::kSamples; ++i) {
        game->weatherData->temperature.push_back(12.5f);
        game->weatherData->precipitation.push_back(0.5f);
        game->weatherData->windSpeed.push_back(4);
        game->weatherData->windDir.push_back(180);
        game->weatherData->clouds.push_back(50);
        game->weatherData->storm.push_back(false);
    }
    for (int m = 0; m < kMails; ++m) {
        auto mail = std::make_shared<MailInstance>();
        mail->id = "mail_" + std::to_string(m % 20);
        mail->subjectProperties = {"Duty " + std::to_string(m)};
        mail->bodyProperties = {"Officer Smith", "3", "ve_polcar"};
        mail->mailData = std::make_shared<MailData>();
        mail->mailData->campaign = game->campaignData;
        if (m > 0 && m % 5 == 0) mail->inReplyTo = game->mails.back();
        game->mails.push_back(mail);
    }
    for (int n = 0; n < kStoryModules; ++n) game->storyModulesList.push_back(MakeModule(n, *game));
    for (int n = 0; n < kStoryModules; n += 4) game->currentStoryModulesList.push_back(game->storyModulesList[n]);
    game->activeStatistics = game->dutiesStatistics.back();
    for (int i = 0; i < 60; ++i) game->districtsNamesWithInitializedSquads.push_back("District " + std::to_string(i));
    return game;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Times the game's part and the plain part of every iteration; the benchmark's
// time is the game's part, the counters the plain part and their ratio. What
// each part makes is freed after its clock stops: a load's wait ends with the
// loaded game, not with freeing it. Each clock starts on a settled heap: the
// allocator gathers the blocks the other part freed into its free lists at
// its first large request, and that sweep (about a tenth of the load) would
// be charged to whichever part comes next.
template <class Game, class Plain>
void TimeAgainstPlain(benchmark::State& state, Game game, Plain plain) {
    double gameSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        malloc_trim(0);  // untimed: the sweep of the plain part's frees
        auto t0 = Clock::now();
        {
            auto made = game();
            const double g = SecondsSince(t0);
            gameSeconds += g;
            state.SetIterationTime(g);
        }
        malloc_trim(0);  // untimed: the sweep of the game part's frees
        t0 = Clock::now();
        {
            auto made = plain();
            plainSeconds += SecondsSince(t0);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds * 1e3 / n;
    state.counters["x_plain"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0;
}

// Plain: nlohmann-json writes the same document, parsed beforehand, as the
// game writes it (four-space indent).
void BM_SaveGameState(benchmark::State& state) {
    engine::Log::SetChattyEnabled(false);
    auto game = MakeGame();
    const std::string written = Serializer::SaveObjectGraphToString(game);
    // The text written straight out must be the background save's document text.
    SerializeResult built;
    if (written != ObjectGraphDocument::Of(game, built).Text()) {
        state.SkipWithError("the written text differs from the document's");
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(written);
    std::size_t bytes = 0;
    TimeAgainstPlain(
        state,
        [&] {
            std::string text = Serializer::SaveObjectGraphToString(game);
            bytes = text.size();
            benchmark::DoNotOptimize(text);
            return text;
        },
        [&] {
            std::string text = document.dump(4);
            benchmark::DoNotOptimize(text);
            return text;
        });
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGameState)->UseManualTime()->Unit(benchmark::kMillisecond);

// The background save's snapshot, taken on the main thread: the text written
// straight out (timed) against the document built for the worker to dump
// (plain); x_plain under 1 means the text is the cheaper snapshot.
void BM_SaveSnapshotAsText(benchmark::State& state) {
    engine::Log::SetChattyEnabled(false);
    auto game = MakeGame();
    TimeAgainstPlain(
        state,
        [&] {
            std::string text = Serializer::SaveObjectGraphToString(game);
            benchmark::DoNotOptimize(text);
            return text;
        },
        [&] {
            SerializeResult built;
            ObjectGraphDocument document = ObjectGraphDocument::Of(game, built);
            benchmark::DoNotOptimize(document);
            return document;
        });
}
BENCHMARK(BM_SaveSnapshotAsText)->UseManualTime()->Unit(benchmark::kMillisecond);

// Plain: nlohmann-json parses the same text into its own document.
void BM_LoadGameState(benchmark::State& state) {
    const std::string text = Serializer::SaveObjectGraphToString(MakeGame());
    TimeAgainstPlain(
        state,
        [&] {
            auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
            benchmark::DoNotOptimize(loaded);
            return loaded;
        },
        [&] {
            auto document = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(document);
            return document;
        });
}
BENCHMARK(BM_LoadGameState)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
