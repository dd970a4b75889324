/*
 * Searches a route on the road graph, the water graph or both, and measures the searches. Execute
 * chooses the graph for each leg from the mover's kind and from whether the start and target lie
 * in water. It then runs Request, which sends the leg through the Seeker and waits frame by frame
 * until Store has filled that leg's slot. Each later leg starts at the last point of the one
 * before. When the target proves out of reach, a duty clears result1_ and sets pathFailed2_, while
 * management keeps the first leg for the caller.
 */
#include "units/movement/SeekPathTask.h"

#include <algorithm>
#include <limits>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "mapdata/districts/DistrictsData.h"

int SeekPathTask::countStartPath = 0;
int SeekPathTask::countEndPath = 0;
int SeekPathTask::debugCountNodeInFindPathAstar = 0;
float SeekPathTask::debugeAstartSearchMaxTime = std::numeric_limits<float>::lowest();
float SeekPathTask::debugAvarageAstarSearchTime = 0;
float SeekPathTask::totalDistanceAtoBInAllAstarSearch = 0;

namespace {
int debugCount = 0;
float debugHelp = 0;

bool DutyMode() {
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() != GameManager::GameMode::MANAGEMENT;
}
// Exactly the opposite of DutyMode: with no manager there is no duty.
bool ManagementOrNoDuty() {
    GameManager* manager = GameManager::instance();
    return !manager || manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}
}  // namespace

void SeekPathTask::ResetDiagnostics() {
    countStartPath = countEndPath = debugCountNodeInFindPathAstar = 0;
    debugeAstartSearchMaxTime = std::numeric_limits<float>::lowest();
    debugAvarageAstarSearchTime = totalDistanceAtoBInAllAstarSearch = 0;
    // The running sum and count must go with the average; otherwise the next search would bring
    // the old times back into it.
    debugCount = 0;
    debugHelp = 0;
}

SeamFn<bool(engine::Vector3)> SeekPathTask::isWaterPoint{"SeekPathTask::isWaterPoint", [](engine::Vector3 p) {
    GameManager* manager = GameManager::instance();
    CityArea* area = manager ? manager->cityArea.get() : nullptr;
    return area && area->GetWaterDistrictForPoint({p.x, p.z}) != nullptr;
}};
SeamFn<void(engine::GameObject&)> SeekPathTask::tellUnable{"SeekPathTask::tellUnable"};

SeekPathTask::SeekPathTask(engine::Seeker* seeker, engine::Vector3 start, engine::Vector3 target, int graphIndex,
                           bool waterRoadUnit, bool fromPatrolTask, std::shared_ptr<engine::Path> readyPath1)
    : seeker(seeker),
      start(start),
      target(target),
      graphIndex(graphIndex),
      readyPath1(std::move(readyPath1)),
      waterRoadUnit(waterRoadUnit),
      fromPatrolTask(fromPatrolTask) {
    if (DevSection<OptimizationConfig>().showDebugLogSeekPathTask) engine::Log::Error("SeekPathTask");
}

std::shared_ptr<engine::Path>& SeekPathTask::Slot(int slot) {
    return slot == 1 ? result1_ : slot == 2 ? result2_ : result3_;
}

// Filling the slot is what ends the wait in Request, so a null path does not count as an answer.
// An error on one leg marks the whole task.
void SeekPathTask::Store(int slot, const std::shared_ptr<engine::Path>& path) {
    if (!path) return;
    debugCountNodeInFindPathAstar += static_cast<int>(path->path.size());
    Slot(slot) = path;
    if (path->error) astarErrorOccur = true;
}

bool SeekPathTask::CheckLastNodeClose(engine::Vector3 to, engine::Vector3 end, bool quiet) {
    // Height is left out. With a reach of 5, an end 3 off in x and 4 off in z gives 25 <= 25 and
    // still counts as close.
    const float dx = to.x - end.x, dz = to.z - end.z;
    const float reach = DevSection<GameConfig>().maxDistanceFromTargetToFindPath;
    if (dx * dx + dz * dz <= reach * reach) return true;
    if (!ManagementOrNoDuty() && !quiet && !fromPatrolTask && tellUnable)
        if (engine::Seeker* s = seeker.Get(); s && s->gameObject()) tellUnable(*s->gameObject());
    return false;
}

void SeekPathTask::LogCityLine(const char* prefix) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game && game->districtsData && !game->districtsData->name.empty()) {
        engine::Log::Info(std::string(prefix) + game->districtsData->name);
        return;
    }
    const std::string p = std::string(prefix).rfind("2p", 0) == 0 ? "2p.errorLog" : "p.errorLog";
    engine::Log::Info(p + " LevelDataHelper.GetLevelData() != null && LevelDataHelper.GetLevelData().districtsData != "
                          "null && LevelDataHelper.GetLevelData().districtsData.name != null");
}

// Starts one leg and waits for its answer (checked at once, then each frame).
TaskRoutine SeekPathTask::Request(engine::Vector3 from, std::uint32_t mask, int slot) {
    engine::Seeker* s = seeker.Get();
    if (!s) {
        // The agent is gone: nobody will answer.
        pathFailed2_ = true;
        co_return;
    }
    // The callback holds the task weakly, so a late answer is dropped if the task is gone. This
    // needs the task to be owned by a shared_ptr; otherwise the lock fails and the slot stays
    // empty.
    std::weak_ptr<SeekPathTask> self = weak_from_this();
    const bool onRoad = mask == GraphMaskRoad();
    // A road leg skips the answer's post-processing.
    if (onRoad && slot != 1) s->blockModifires = true;
    pathNotDone = s->StartPath(
        from, target,
        [self, slot](const std::shared_ptr<engine::Path>& p) {
            if (auto task = self.lock()) task->Store(slot, p);
        },
        mask);
    if (slot == 1) time = engine::Time::realtimeSinceStartup();
    if (onRoad && slot == 1) s->blockModifires = true;
    while (!Slot(slot)) {
        co_yield NextFrame();
        if (!seeker.Get()) {
            pathFailed2_ = true;
            co_return;
        }
    }
    if (engine::Seeker* again = seeker.Get()) again->blockModifires = false;
}

TaskRoutine SeekPathTask::Execute() {
    ++countStartPath;
    // A routine dropped while waiting in Request never reaches the line that lowers this flag, so
    // it may still be up from an earlier search.
    if (engine::Seeker* s = seeker.Get(); s && s->blockModifires) {
        engine::Log::Info("this.seeker.blockModifires is true");
        s->blockModifires = false;
    }
    // For a mover on both graphs, land to water gives a road leg and then a water leg, water to
    // land the reverse, and two points on land a single road leg. Without an isWaterPoint function
    // both points count as land.
    const bool startWater = isWaterPoint && isWaterPoint(start);
    const bool targetWater = isWaterPoint && isWaterPoint(target);
    bool firstSearchOnGround = !startWater;
    bool needSecondSearch = startWater != targetWater;
    bool secondSearchOnGround = startWater && !targetWater;
    bool thirdSearch = false;
    bool thirdSearchOnGround = false;
    // A mover bound to one graph ignores where the points lie: index 1 is water, matching
    // GraphMaskWater() as 1 << 1, and other indices search the roads.
    if (!waterRoadUnit) firstSearchOnGround = graphIndex != 1;

    const std::uint32_t firstMask = firstSearchOnGround ? GraphMaskRoad() : GraphMaskWater();
    // A ready path stands in for a water first leg only; a road leg is searched again.
    if (firstSearchOnGround || !readyPath1) {
        co_yield Request(start, firstMask, 1);
        if (pathFailed2_) co_return;
    } else {
        result1_ = readyPath1;
    }

    // Only a single water leg is tested here. If it falls short, a mover on both graphs tries the
    // road from its end and then, if needed, water again, so this first test is quiet and the unit
    // does not report failure early.
    if (!firstSearchOnGround && !needSecondSearch) {
        const bool shortOf = !HasPoints(result1_) || !CheckLastNodeClose(target, result1_->vectorPath.back(), true);
        if (waterRoadUnit) {
            if (shortOf) {
                engine::Log::Info("SeekPathTask114");
                needSecondSearch = true;
                secondSearchOnGround = true;
                thirdSearch = true;
                thirdSearchOnGround = false;
            }
        } else if (!HasPoints(result1_) || !CheckLastNodeClose(target, result1_->vectorPath.back(), false)) {
            engine::Log::Info("SeekPathTask114");
            // In management the short path is kept and not marked as failed.
            if (DutyMode()) {
                result1_ = nullptr;
                pathFailed2_ = true;
            }
            co_return;
        }
    }

    ++countEndPath;
    if (result1_ && result1_->error) {
        engine::Log::Info("p.errorLog=" + result1_->errorLog);
        LogCityLine("p.errorLog inCity=");
    }

    if (needSecondSearch && waterRoadUnit) {
        // A leg continues from where the previous one ended; without an end
        // there is nowhere to continue from.
        if (!HasPoints(result1_)) {
            engine::Log::Error("Prevent move to far water or away offroad");
            pathFailed2_ = true;
            if (DutyMode()) result1_ = nullptr;
            co_return;
        }
        co_yield Request(result1_->vectorPath.back(), secondSearchOnGround ? GraphMaskRoad() : GraphMaskWater(), 2);
        if (result2_ && result2_->error) LogCityLine("2p.errorLog inCity=");
        // With a third leg still to come, falling short here is not final, so thirdSearch also
        // serves as the quiet flag.
        const bool reached = result2_ && !result2_->path.empty() && HasPoints(result2_) &&
                             CheckLastNodeClose(target, result2_->vectorPath.back(), thirdSearch);
        if (!reached) {
            engine::Log::Info("SeekPathTask173");
            if (thirdSearch && HasPoints(result2_)) {
                co_yield Request(result2_->vectorPath.back(), thirdSearchOnGround ? GraphMaskRoad() : GraphMaskWater(),
                                 3);
            } else {
                engine::Log::Error("Prevent move to far water or away offroad");
                pathFailed2_ = true;
                if (DutyMode()) result1_ = nullptr;
                result2_ = nullptr;
                co_return;
            }
        }
    }

    const float distance = (target - start).Magnitude();
    totalDistanceAtoBInAllAstarSearch += distance;
    const float t = engine::Time::realtimeSinceStartup() - time;
    debugeAstartSearchMaxTime = std::max(debugeAstartSearchMaxTime, t);
    // debugCount counts just the searches that get this far, unlike countEndPath, so the average
    // has a matching divisor: times of 0.2 and 0.4 seconds give 0.3.
    debugHelp += t;
    ++debugCount;
    debugAvarageAstarSearchTime = debugHelp / static_cast<float>(debugCount);
}
