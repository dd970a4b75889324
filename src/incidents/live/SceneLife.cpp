/*
 * Sets a scene up from its model and takes it down again when the model raises its end event, to
 * which Init subscribes. SceneEndStart closes the search, the movement and the stage, settles
 * points and reputation, and hands over to FinishScene, at once or after the fade. The flags
 * ended_ and removed_ let each half run once. SceneResolveResult carries the outcome from the
 * first half to the opinion calculation and the final removal.
 */
#include "incidents/live/Scene.h"

// A scene's start and end on the map: what its placing sets up (movement,
// horde, road block, search, fire cell) and what its outcome does to the map,
// the stage, the search and the player's reputation, the fire an abandoned one
// may leave, and its fade.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/config/BigFireConfig.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/TrafficConfig.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/hazards/HordeTemplates.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/interaction/Search.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "units/scene/IUnitOnsite.h"
#include "units/tasks/TaskExecuter.h"

namespace {

void ToggleTagColliders(engine::GameObject* marker, bool on) {
    if (!marker) return;
    for (auto* tag : marker->GetComponentsInChildren<SceneTag>(true)) tag->ToggleCollider(on);
}

// Whole numbers are rounded half to even (2.5 to 2, 3.5 to 4, -2.5 to -2).
int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// At most one decimal, none for whole points: "3", "2.5".
std::string FormatPoints(float points) {
    // 2.96 becomes 3.0 and prints as "3", while 2.54 prints as "2.5".
    const double tenths = std::round(static_cast<double>(points) * 10.0) / 10.0;
    std::string text = fmt::format("{:.1f}", tenths);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    // A tiny loss such as -0.04 rounds to negative zero, prints as "-0.0" and is cut to "-0",
    // hence the swap.
    return text == "-0" ? "0" : text;
}

const engine::Color kPointsPositive{0.3f, 0.85f, 0.3f, 1};
const engine::Color kPointsNegative{1.0f, 0.4f, 0.4f, 1};  // readable on its dark plate

}  // namespace

// The model and owner are stored first, because the parts made below receive this scene while it
// is still being set up. Without a model nothing is attached and the end event is not subscribed
// to.
void Scene::Init(std::shared_ptr<IncidentScene> model, engine::Handle<Incident> owner) {
    incidentScene = std::move(model);
    incident = owner;
    if (!incidentScene) return;
    if (incidentScene->onMove && gameObject()) {
        // Avoiding police: never at 0 or less, always at 1 or more, else by chance.
        const float avoid = incidentScene->avoidPolice;
        // At 0.25 the police are avoided when the drawn value is below 0.25. Values outside the
        // open range 0 to 1 use up no random number.
        const bool avoidPolice = avoid >= 1 || (avoid > 0 && GameRandom::Shared().Value() < avoid);
        auto* mover = gameObject()->AddComponent<SceneMovement>();
        movement = engine::Handle<SceneMovement>(mover);
        mover->Init(*this, true, avoidPolice);
    }
    if (incidentScene->horde && gameObject()) {
        // The strength is drawn from the game's range (upper bound excluded).
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        const int hp = GameRandom::Shared().Range(game ? game->minHorde : 15, game ? game->maxHorde : 15);
        engine::Handle<engine::GameObject> object = HordeTemplates::SpawnScene();
        if (auto* horde = object.Get() ? object->GetComponent<SceneHorde>() : nullptr) {
            hordeHandle = engine::Handle<SceneHorde>(horde);
            // A strength of 30 gives 30 / 150 + 0.7 = 0.9. The cast keeps the division in floats;
            // in whole numbers a strength below 150 would add nothing.
            horde->Init(*this, std::nullopt, HordeConfig(hp, static_cast<float>(hp) / 150.0f + 0.7f));
        }
    }
    // A road block jams the traffic behind it from its road.
    if (incidentScene->roadBlock > 0 && incidentScene->location && incidentScene->location->road)
        if (RoadblockJamController* jams = RoadblockJamController::instance())
            incidentScene->jamTree = jams->StartCongestion(incidentScene->location->road, incidentScene->flood,
                                                           static_cast<int>(incidentScene->roadBlock * 1000));
    if (incidentScene->searchArea > 0) search = std::make_shared<Search>(*this);
    // The cell stays empty when burning is off or there is no fire grid, and StartAreaFire then
    // does nothing.
    if (DevSection<BigFireConfig>().burnIncidents) {
        GridsParent* holder = GridsParent::instance();
        if (holder && holder->FireGrid) {
            fireGridCell = holder->FireGrid->FireGridCell(GetPosition());
            if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs) {
                const std::string cell = fmt::format("({0}, {1})", fireGridCell->x, fireGridCell->y);
                engine::Log::Info(fmt::format("Scene {0} spawned at {1} of fire grid", SceneName(), cell));
                engine::Log::Info(fmt::format("Id Scene {0} spawned at {1} of fire grid", SceneId(), cell));
            }
        }
    }
    if (!incidentScene->isSolvable) SceneInteraction = std::make_shared<NoSolvableSceneInteraction>();
    // Comes after the unsolvable case, so the event zone wins when both apply. The type is asked
    // for once the handle or the model has given an incident.
    if ((incident.Get() || incidentScene->Incident()) && IncidentTypeId() == "c_op_last_defend")
        SceneInteraction = std::make_shared<EventZoneInteraction>();
    // The handler holds a bare this, so the event must not reach it after the scene is destroyed.
    endSubscription_ = incidentScene->onSceneEnd.Subscribe(
        [this](SolveType solveType, bool immediate) { SceneEndStart(solveType, immediate); });
    ToggleTagColliders(gameObject(), true);
}

void Scene::SceneEndStart(SolveType solveType, bool immediate) {
    if (ended_ || IsDestroyed()) return;
    // Set before any outside call, so an end raised again from within the steps below returns at
    // once and cannot pay the reputation twice.
    ended_ = true;
    ToggleTagColliders(gameObject(), false);
    // GetOpinionEffectForScene reads the outcome from here, so it must be set before the points
    // are worked out. FinishScene needs it too, possibly after the fade.
    SceneResolveResult = solveType;
    // A search still on when its scene is solved finds its scene now; any
    // other end just switches it off.
    if (search) {
        if (search->active && solveType == SolveType::SOLVED) {
            Incident* owner = incident.Get();
            if (immediate || !owner) {
                // Stepped in place; the found scene's spawn only waits frames.
                engine::Routine resolve = search->ResolveSearch(immediate);
                // The cap ends the loop even if the routine keeps asking for another step.
                for (int step = 0; step < 10000 && resolve.Step(); ++step) {
                }
            } else {
                owner->StartRoutine(search->ResolveSearch(immediate));
            }
        } else {
            search->ClearActiveSearch();
            search->active = false;
        }
    }
    if (SceneMovement* mover = movement.Get()) {
        // Sits inside the movement test, so a solved scene with the configured id but no mover is
        // not counted.
        if (solveType == SolveType::SOLVED &&
            SceneId() == DevSection<GameConfig>().specialIncidents.incidentOccuringWhenSuspectRunAwayFromFinalChase)
            SceneMovement::finalChase.Get().CountSolved();
        if (TaskExecuter* runner = mover->GetTaskExecuter()) runner->AbortAllTasks();
        mover->InvokeSceneEndEvent();
        mover->SetEnabled(false);
    }
    // On an abandoned scene, walked from the last item: fire work left burning
    // may spread to the map, which ends the walk; injured persons whose health
    // still changes die.
    if (solveType == SolveType::TIMEOUT || solveType == SolveType::IGNORED)
        if (IOnsiteScene* stage = Onsite.Get()) {
            GridsParent* holder = GridsParent::instance();
            const bool unlocked = holder && holder->FireGrid && holder->FireGrid->BigFireUnlocked;
            const std::vector<IOnsiteScene::ItemInfo> items = stage->ItemsOnSite();
            std::vector<std::size_t> dying;
            bool spreads = false;
            // The index is tested before it is lowered, so three items give 2, 1, 0 and an empty
            // list gives no pass. The order decides who dies: with a spreading fire at 2 and
            // injured persons at 1 and 3, the walk stops before reaching 1.
            for (std::size_t i = items.size(); i-- > 0 && !spreads;) {
                const IOnsiteScene::ItemInfo& item = items[i];
                if (!item.active || item.done) continue;
                if (unlocked && item.type == OnsiteItemType::FIRE)
                    spreads = FireSpreadsFromAbandonedWork(item.workLeft, GameRandom::Shared().Range(0, 100));
                else if (item.kind == "IncidentInjured" && item.hpChange != 0)
                    dying.push_back(i);
            }
            // The deaths come before the mails below, which ask the stage about its last dead.
            if (!dying.empty()) stage->InjuredDie(dying);
            if (spreads) {
                if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs)
                    engine::Log::Info("TRYING TO START AREA FIRE");
                StartAreaFire();
            }
        }
    if (IOnsiteScene* stage = Onsite.Get(); stage && incidentScene) incidentScene->MailsTrigger(stage->LastDeadIsMale());
    // The stage goes with its scene; a burned one burns down first.
    if (IUnitOnsite* site = Site()) {
        if (solveType == SolveType::BURNED && UnitOnsiteFactory::burn) UnitOnsiteFactory::burn(*site);
        if (UnitOnsiteFactory::end) UnitOnsiteFactory::end(*site);
    }
    Onsite = nullptr;
    Incident* owner = incident.Get();
    if (owner) owner->SceneFinished(*this, solveType);
    // Worked out once, so the points shown and the reputation paid are the same number.
    const float points = GetOpinionEffectForScene();
    if ((sceneType_ & static_cast<int32_t>(SceneType::BIGFIRE)) && incidentScene) CountBurnedArea();
    if (shoudShowPoint) ShowPoints(points);
    // Falls back from the scene's own title to the caller's, then to a key with the type in it
    // twice: type "abc" gives "incident.abc.abc".
    std::string reputationTitle = title;
    if (reputationTitle.empty() && incidentScene) reputationTitle = incidentScene->CallerSceneTitle;
    if (reputationTitle.empty()) reputationTitle = fmt::format("incident.{0}.{0}", IncidentTypeId());
    // dontNotify skips the reputation change itself; ShowPoints above does not look at it.
    if (!incidentScene || !incidentScene->dontNotify)
        LevelDataHelper::AddReputation(points, ReputationInfo::Reason::finishScene, reputationTitle);
    SetMyDistrict(nullptr);
    // A solved road block drains at the default rate, an abandoned one slower.
    if (incidentScene && incidentScene->roadBlock > 0)
        incidentScene->RemoveCongestion(solveType == SolveType::SOLVED
                                            ? 0.0f
                                            : DevSection<TrafficConfig>().roadBlockIgnoreDecrease);
    // The second of three calls to the incident: SceneFinished came before the reputation, and
    // SceneRemove follows from FinishScene.
    if (owner) owner->SceneCleanup(*this, solveType);
    OnSceneFinished.Invoke(solveType);
    SceneScreens::screens.Get().RemoveScene(*this);
    SceneScreens::screens.Get().SceneEnded(*this);
    if (immediate || hideDuration <= 0) {
        FinishScene();
        return;
    }
    // The fade: the marker leaves the map once it has played. It plays in
    // game time, as the map does: a fast game takes it away in a moment, a
    // paused one holds it.
    struct Fade {
        // Takes its values as parameters because a coroutine copies those into its own frame,
        // while the captures of a temporary lambda would be gone after the first wait. The handle
        // is resolved after the wait, since the scene may have been destroyed meanwhile.
        static engine::Routine Run(engine::Handle<Scene> scene, float seconds) {
            co_yield Utils::WaitByGameplayTime(seconds);
            if (Scene* s = scene.Get()) s->FinishScene();
        }
    };
    StartRoutine(Fade::Run(engine::Handle<Scene>(this), hideDuration));
}

// Uses the model unchecked, so the caller must have tested it. The size of a grid tile depends on
// the latitude, which falls back to 0 without district data.
void Scene::CountBurnedArea() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const float lat = game && game->districtsData ? game->districtsData->lat : 0.0f;
    const float area = MetricUnits::SqMetersTileSize(lat, BigFireGrid::ZOOM) * static_cast<float>(burnedGridsCount);
    incidentScene->burnedMeters += area;
    // The model's total gets the unrounded area, the report whole metres: 712.8 is reported as
    // 712.
    incidentScene->AddAarFormat("aar_big_fire_damage_meters", {std::to_string(static_cast<int64_t>(std::floor(area)))});
}

// Reached directly from SceneEndStart or later from the fade. Destroying the object comes last, as
// the calls before it still take this scene.
void Scene::FinishScene() {
    if (removed_) return;
    removed_ = true;
    if (Incident* owner = incident.Get()) owner->SceneRemove(*this, SceneResolveResult);
    IncidentsOnMap::Remove(this);
    if (gameObject()) engine::Object::Destroy(gameObject());
}

// Two limits, both percentages of the threshold, frame the chance: at or below the lower one the
// fire stays, at or above the upper one it spreads whatever the roll.
bool Scene::FireSpreadsFromAbandonedWork(float workAmount, int roll) {
    const auto& bigFire = DevSection<BigFireConfig>();
    const float threshold = bigFire.startAreaFireThreshold;
    // Also keeps the division below from dividing by zero.
    if (threshold <= 0) return false;
    // With a threshold of 200, work of 50 gives a chance of 25, so rolls from 0 to 25 spread.
    const int chance = RoundHalfEven(static_cast<double>(workAmount) * 100.0 / threshold);
    // With a threshold of 200 and a minimum of 10 percent, work of 20 still does not spread.
    // Tested first, so this limit wins if the two overlap.
    if (workAmount <= bigFire.minPercentageValueOfFireThreshold / 100.0f * threshold) return false;
    return workAmount >= bigFire.maxPercentageValueOfFireThreshold / 100.0f * threshold || chance >= roll;
}

// Each check returns before anything is reported or lit, so a refused fire leaves no trace in the
// log or the model.
void Scene::StartAreaFire() {
    if (!DevSection<BigFireConfig>().burnIncidents || !fireGridCell || !incidentScene) return;
    GridsParent* holder = GridsParent::instance();
    if (!holder || !holder->FireGrid || holder->HasFloodGrid()) return;
    BigFireGrid& grid = *holder->FireGrid;
    const engine::Vector2Int cell = *fireGridCell;
    // A locked grid would not light the cell: no report of a spread that never happened.
    if (!grid.BigFireUnlocked) return;
    // Fuel of exactly 15 is still too little, and a cell already burning is not lit again.
    if (grid.GetFuel(cell) <= 15 || !grid.HasRoad(cell) || grid.GetFire(cell) > 0) return;
    // Rain, frost or a missing reading hold the fire back.
    const WeatherForecast* weather = grid.Weather();
    const auto at = [&grid](const std::vector<float>& series) -> std::optional<float> {
        // A time outside the series gives no value instead of reading past its end: 24 readings
        // cover times 0 to 23.
        const int t = grid.WeatherTime();
        if (t < 0 || static_cast<std::size_t>(t) >= series.size()) return std::nullopt;
        return series[static_cast<std::size_t>(t)];
    };
    if (!weather) return;
    for (const std::vector<float>* series : {&weather->precipitation, &weather->temperature, &weather->windSpeed}) {
        const std::optional<float> v = at(*series);
        if (!v || *v < 0) return;
    }
    if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs) {
        engine::Log::Info("AREA FIRE STARTED from " + SceneName());
        engine::Log::Info("Id AREA FIRE STARTED from " + SceneId());
    }
    incidentScene->AddAarFormat("aar_big_fire_spread", {});
    // The runner takes the routine over; without one it is stepped here on the spot, up to the
    // cap.
    engine::Routine fire = grid.AddFire(cell.x, cell.y, 10, false);
    if (RoutineRunner* runner = RoutineRunner::instance())
        runner->StartRoutine(std::move(fire));
    else
        for (int step = 0; step < 10000 && fire.Step(); ++step) {
        }
}

// Just stores what is to be shown. 3 becomes "+3" and -3 becomes "-3"; 0 gets no sign but the
// positive colour.
void Scene::ShowPoints(float points) {
    pointsText = fmt::format("{0}{1}", points > 0 ? "+" : "", FormatPoints(points));
    pointsColor = points >= 0 ? kPointsPositive : kPointsNegative;
    pointsShown = true;
}

float Scene::GetOpinionEffectForScene() const {
    if (!incidentScene) return 0;
    const auto& bigFire = DevSection<BigFireConfig>();
    SceneOpinionInputs in;
    in.outcome = SceneResolveResult;
    in.bigFire = (sceneType_ & static_cast<int32_t>(SceneType::BIGFIRE)) != 0;
    in.opinionOnIgnore = incidentScene->opinionOnIgnore;
    in.opinionOnSuccess = incidentScene->opinionOnSuccess();
    in.additionalOpinion = incidentScene->additionalOpinion;
    in.burnedGridsCount = burnedGridsCount;
    in.amountOfGridsThatCanBeBurn = amountOfGridsThatCanBeBurn;
    in.bigFireBasicOpinion = bigFire.bigFireBasicOpinion;
    in.extraSourceBigFireOpinion = bigFire.extraSourceBigFireOpinion;
    in.sourceOfBigFire = bigFire.sourceOfBigFire;
    in.minOpinion = static_cast<int32_t>(bigFire.minOpinion);
    in.opinionOnBurned = bigFire.opinionOnBurned;
    // Without level data the multiplier stays unset, and OpinionEffect then leaves a loss
    // unscaled.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
        in.removingReputationMultiplier =
            DevSection<GameConfig>().dificultyConfig.GetDificulty(game->dificulty).multiplayerRemovingReputationPoint;
    // Although the method is const, this writes to the shared model: a solved big fire's basic
    // opinion becomes its maximum.
    if (in.bigFire && in.outcome == SolveType::SOLVED) incidentScene->maximumOpinionEffect = in.bigFireBasicOpinion;
    return OpinionEffect(in);
}

// Works from its argument alone, in three steps: a value by outcome, an override, then the scaling
// of losses.
float Scene::OpinionEffect(SceneOpinionInputs in) {
    int32_t v = 0;
    switch (in.outcome) {
        case SolveType::TIMEOUT:
        case SolveType::IGNORED:
        case SolveType::NO_REACTION: v = in.opinionOnIgnore; break;
        case SolveType::SOLVED:
            if (!in.bigFire) {
                v = in.opinionOnSuccess;
            } else {
                // Zero counts as one cell in both, which also keeps the division below from
                // dividing by zero.
                const int32_t burnable = in.amountOfGridsThatCanBeBurn == 0 ? 1 : in.amountOfGridsThatCanBeBurn;
                const int32_t burned = in.burnedGridsCount == 0 ? 1 : in.burnedGridsCount;
                // With 10 burnable cells, 3 burned, a basic opinion of 20, an extra of 5 and a
                // source value of 2, this gives 0.7 * 20 + 5 * 1 = 19.
                const double x = static_cast<double>(burnable - burned) / burnable * in.bigFireBasicOpinion +
                                 in.extraSourceBigFireOpinion * (in.sourceOfBigFire - 1);
                // The upper bound is applied first, so the minimum wins should it exceed the basic
                // opinion.
                v = std::max(std::min(RoundHalfEven(x), in.bigFireBasicOpinion), in.minOpinion);
            }
            break;
        case SolveType::BURNED: v = in.opinionOnBurned; break;
        case SolveType::MERGED: v = 0; break;
        default:
            engine::Log::Warning(fmt::format("Scene is in unsupported state {0}", static_cast<int>(in.outcome)));
            v = 0;
    }
    // Zero means no override. Any other value replaces the result of every outcome, and a negative
    // one is still scaled below.
    if (in.additionalOpinion != 0) v = in.additionalOpinion;
    // Gains and burned scenes keep their value. A loss of 5 at a multiplier of 0.5 is -2.5 and
    // rounds to -2.
    if (v < 0 && in.outcome != SolveType::BURNED) {
        if (in.removingReputationMultiplier)
            v = RoundHalfEven(static_cast<double>(v) * *in.removingReputationMultiplier);
        else
            engine::Log::Info("level data is null");
    }
    return static_cast<float>(v);
}
