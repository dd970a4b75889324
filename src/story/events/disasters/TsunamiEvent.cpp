/*
 * Prepares a tsunami at construction and turns it into queued actions at the start. The
 * constructor gets one main wave from the setup factory, fixes the three answers and takes the
 * flood grid; without a setup the event refuses to run. StartEvent reads the answers, builds the
 * fan of waves, works out one common shift for their starts, renews the flood grid and then queues
 * the call, the spawns and the moves in that order. The end of a move leads to StartFlood, which
 * floods from that wave's point of impact.
 */
#include "story/events/disasters/TsunamiEvent.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "incidents/live/Incident.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"
#include "story/events/EventAnswers.h"

using engine::Log;


// Both early returns leave setup empty, and that alone is what CheckPrerequisites and StartEvent
// go by to refuse.
TsunamiEvent::TsunamiEvent(const std::string& eventId, const EventParamList& preset)
    // The base gets no call: it would only load the call's conversation for
    // placing the call's scene without the call, which the waves never use.
    : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly), config(DevSection<EventConfig>().tsunamiEventConfig) {
    GridsParent* holder = GridsParent::instance();
    // This test has to come before the event creates its own grid further down, or the event would
    // take that grid for another flood.
    if (holder && holder->HasFloodGrid()) {
        Log::Info("Other flood event is started already");
        return;
    }
    if (!FindTsunamiPoints()) return;
    answers = preset;
    possibleOutcome["when"] = {"when1", "when2", "when3"};
    possibleOutcome["high"] = {"high1", "high2", "high3"};
    possibleOutcome["deep"] = {"deep1", "deep2", "deep3"};
    // Only "when" is chosen here; the other two follow it by position, so when2 brings high2 and
    // deep2. If the chosen answer is not in the list, ConnectAnswers returns an empty string and
    // the other two stay unset.
    planedAnswered["when"] = ChooseFromAnswersOrRandom("when", answers);
    for (const char* dependent : {"high", "deep"})
        if (std::string answer = ConnectAnswers("when", planedAnswered["when"], dependent); !answer.empty())
            planedAnswered[dependent] = answer;
    // Held from here on, so that a second flood or tsunami refuses itself; the
    // answers' tuning replaces it at the start.
    if (holder) holder->CreateFloodGrid(config.floodConfigForHigh3);
}

// Tries the districts with sea from the largest to the smallest and keeps the first one that
// yields a main wave. False means setup was not filled.
bool TsunamiEvent::FindTsunamiPoints() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    std::vector<WaterDistrict*> seas;
    if (city)
        for (const auto& handle : city->WaterDistricts)
            if (WaterDistrict* district = handle.Get(); district && district->polygons && district->polygons->SeaPolygon)
                seas.push_back(district);
    if (seas.empty()) {
        Log::Warning("no water district with sea in city area");
        return false;
    }
    // The comparator follows polygons and SeaPolygon without a test, relying on the filter above.
    // Districts of equal area keep the city's order.
    std::stable_sort(seas.begin(), seas.end(), [](WaterDistrict* a, WaterDistrict* b) {
        return a->polygons->SeaPolygon->absArea() > b->polygons->SeaPolygon->absArea();
    });
    for (WaterDistrict* district : seas) {
        // The factory reports an unusable district by throwing. Catching inside the loop lets the
        // next district have its turn; otherwise the exception would leave the constructor and no
        // event would exist.
        try {
            setup = TsunamiSetupFactory::GetSetupForDistrict(*district, config);
            return true;
        } catch (const std::exception& e) {
            Log::Info(e.what());
        }
    }
    return false;
}

// Works by position alone, so the outcome lists must stay in matching order: when3 sits at index 2
// and gives deep3 for "deep". A dependent list that is too short gives an empty string instead of
// a read past its end.
std::string TsunamiEvent::ConnectAnswers(const std::string& baseQuestion, const std::string& baseAnswer,
                                         const std::string& dependentQuestion) {
    const std::vector<std::string>& base = possibleOutcome[baseQuestion];
    const std::vector<std::string>& dependent = possibleOutcome[dependentQuestion];
    const auto at = std::find(base.begin(), base.end(), baseAnswer);
    if (at == base.end()) return {};
    const auto index = static_cast<std::size_t>(at - base.begin());
    return index < dependent.size() ? dependent[index] : std::string();
}

bool TsunamiEvent::CheckPrerequisites() {
    if (!setup) {
        Log::Warning(fmt::format("{0}: the city has no coast a wave can reach, or another flood runs; the event does "
                                 "not start",
                                 eventId()));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

// Rebuilds allWaves as the main wave plus two waves for each pair that finds a place: two pairs
// give five waves at most, fewer if the fan ends early. It reads setup without a test, so setup
// must be filled first.
void TsunamiEvent::CalculateParralerWaves(const std::string& deep) {
    const int pairs = EventAnswers::ByAnswer(possibleOutcome["deep"], deep, config.parallelWavesForDeep1,
                               config.parallelWavesForDeep2, config.parallelWavesForDeep3);
    allWaves = {*setup};
    for (TsunamiSetup& wave : setup->GetParallelTsunamiSetups(config, pairs)) allWaves.push_back(std::move(wave));
    // Orders the waves by how far their starts lie from the world's origin. These are the starts
    // before the shift, which is added only when the spawns are queued.
    std::stable_sort(allWaves.begin(), allWaves.end(), [](const TsunamiSetup& a, const TsunamiSetup& b) {
        return a.startingPoint.SqrMagnitude() < b.startingPoint.SqrMagnitude();
    });
}

// Computes the shift that puts the main wave's start exactly the chosen distance from its impact
// point, along the same line. With the start 300 from the impact and a distance of 500, the shift
// is 200 outwards; with a distance of 200 it is 100 towards the coast.
void TsunamiEvent::SetStartingPosition(const std::string& when) {
    const float distance = EventAnswers::ByAnswer(possibleOutcome["when"], when, config.distanceForWhen1, config.distanceForWhen2,
                                    config.distanceForWhen3);
    const engine::Vector3 out = setup->startingPoint - setup->impactPoint;
    const float d = out.Magnitude();
    // A start that coincides with the impact has no direction, so the shift becomes zero instead
    // of a division by zero.
    const engine::Vector3 unit = d > 0.00001f ? out * (1.0f / d) : engine::Vector3{};
    startPositionOffset = unit * (distance - d);
}

// Only selects the configuration; it reaches the grid when StartEvent passes it to
// CreateFloodGrid.
void TsunamiEvent::SetFloodConfig(const std::string& high) {
    floodConfig = EventAnswers::ByAnswer(possibleOutcome["high"], high, config.floodConfigForHigh1, config.floodConfigForHigh2,
                           config.floodConfigForHigh3);
}

void TsunamiEvent::StartEvent() {
    GridsParent* holder = GridsParent::instance();
    if (!setup) return;
    CalculateParralerWaves(planedAnswered["deep"]);
    SetStartingPosition(planedAnswered["when"]);
    SetFloodConfig(planedAnswered["high"]);
    // Replaces the grid that the constructor made to hold the place, now with the configuration of
    // the chosen answer. Doing this before anything is queued means a failure here leaves no call
    // and no waves behind.
    if (!holder || !holder->CreateFloodGrid(floodConfig)) {
        Log::Warning(fmt::format("{0}: no flood grid, nothing is spawned", eventId()));
        return;
    }
    if (answerCalls) {
        // A call that cannot be played would hold the waves back for good.
        if (ScenarioServices::Calls().CanSpawnCall(config.tsunamiCallId))
            EnqueueEvent(std::make_shared<StartCallEventAction>(config.tsunamiCallId, planedAnswered, "1",
                                                                ActionDelay(), true, config.useCallScheduling));
        else
            Log::Warning(fmt::format("{0}: its call {1} cannot be played; the waves come without it", eventId(),
                                     config.tsunamiCallId));
    }
    std::vector<std::shared_ptr<IncidentHolder>> holders(allWaves.size());
    // Every wave gets the same shift, so the fan keeps its shape. For the side waves the distance
    // to the coast may still differ from the chosen one, since it was measured on the main wave.
    for (std::size_t i = 0; i < allWaves.size(); ++i)
        EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(
            allWaves[i].incidentId, holders[i], nullptr, allWaves[i].startingPoint + startPositionOffset, nullptr,
            ActionDelay(), 1.0f, false));
    EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(holders.back(),
                                                                                               ActionDelay(), true));
    // The callbacks hold the event weakly and carry their own copy of the impact point, because
    // they run after this method has returned. A wave that lands after the event is gone floods
    // nothing.
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    for (std::size_t i = 0; i < allWaves.size(); ++i) {
        MoveSceneEventAction::Move move;
        move.canFly = true;
        move.speed = config.waveSpeed;
        move.moveTo = allWaves[i].impactPoint;
        const engine::Vector3 impact = allWaves[i].impactPoint;
        std::shared_ptr<IncidentHolder> wave = holders[i];
        move.onFinish = [weak, impact, wave] {
            if (auto e = std::static_pointer_cast<TsunamiEvent>(weak.lock())) e->StartFlood(impact, wave);
        };
        EnqueueEvent(std::make_shared<MoveSceneEventAction>(holders[i], move));
    }
    Log::Info(fmt::format("{0}: {1} waves head for the coast", eventId(), allWaves.size()));
}

// The wave's incident is solved first and regardless of the grid, so a wave does not stay open
// when there is nothing to flood.
void TsunamiEvent::StartFlood(engine::Vector3 impactPoint, const std::shared_ptr<IncidentHolder>& wave) {
    if (std::shared_ptr<Incident> incident = wave ? wave->responseObject : nullptr)
        incident->AutoSolve(ForceFinishType::SOLVE_ALL);
    GridsParent* holder = GridsParent::instance();
    FloodGrid* grid = holder ? holder->Flood() : nullptr;
    if (!grid) return;
    // The flood starts from a grid cell, so the world position of the impact is first turned into
    // the cell's indexes.
    const FloodGrid::Cell cell = grid->FloodCell(impactPoint);
    grid->StartFlood(cell.x, cell.y);
    Log::Info(fmt::format("{0}: a wave struck the coast at {1:.2f},{2:.2f} (cell {3},{4})", eventId(), impactPoint.x,
                          impactPoint.z, cell.x, cell.y));
}
