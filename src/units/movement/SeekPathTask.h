#pragma once
// One path request of up to three legs over the road and water graphs: a
// mover that may use both graphs continues on the other graph from where a
// leg stopped short. The answers stay on the task for its caller.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/path/Path.h"
#include "engine/path/Seeker.h"
#include "engine/core/Seam.h"
#include "units/tasks/GenericTask.h"

class SeekPathTask : public GenericTask, public std::enable_shared_from_this<SeekPathTask> {
public:
    SeekPathTask(engine::Seeker* seeker, engine::Vector3 start, engine::Vector3 target, int graphIndex,
                 bool waterRoadUnit, bool fromPatrolTask, std::shared_ptr<engine::Path> readyPath1 = nullptr);

    TaskRoutine Execute() override;
    // An answer that arrives later is still stored.
    void Abort() override {}

    std::uint32_t GraphMask() const { return 1u << graphIndex; }
    static constexpr std::uint32_t GraphMaskRoad() { return 1; }
    static constexpr std::uint32_t GraphMaskWater() { return 2; }

    const std::shared_ptr<engine::Path>& Result() const { return result1_; }
    const std::shared_ptr<engine::Path>& Result2() const { return result2_; }
    const std::shared_ptr<engine::Path>& Result3() const { return result3_; }
    bool PathFailed2() const { return pathFailed2_; }

    // True when the ground distance between the points is within the game's
    // reach for a path end; otherwise the unit may say it cannot get there.
    bool CheckLastNodeClose(engine::Vector3 target, engine::Vector3 end, bool quiet);

    engine::Handle<engine::Seeker> seeker;
    engine::Vector3 start;
    engine::Vector3 target;
    int graphIndex = 0;
    std::shared_ptr<engine::Path> readyPath1;
    bool waterRoadUnit = false;
    bool fromPatrolTask = false;
    float time = 0;
    std::shared_ptr<engine::Path> pathNotDone;
    bool astarErrorOccur = false;

    // Whether a water district holds the point (the city area by default).
    static SeamFn<bool(engine::Vector3)> isWaterPoint;
    // The unit on the seeker's object reports that it cannot get there.
    static SeamFn<void(engine::GameObject&)> tellUnable;

    static int countStartPath, countEndPath, debugCountNodeInFindPathAstar;
    static float debugeAstartSearchMaxTime, debugAvarageAstarSearchTime, totalDistanceAtoBInAllAstarSearch;
    // Every search counter back to its start (the duty's end does it).
    static void ResetDiagnostics();

private:
    TaskRoutine Request(engine::Vector3 from, std::uint32_t mask, int slot);
    void Store(int slot, const std::shared_ptr<engine::Path>& path);
    std::shared_ptr<engine::Path>& Slot(int slot);
    static bool HasPoints(const std::shared_ptr<engine::Path>& p) { return p && !p->vectorPath.empty(); }
    static void LogCityLine(const char* prefix);

    std::shared_ptr<engine::Path> result1_, result2_, result3_;
    bool pathFailed2_ = false;
};
