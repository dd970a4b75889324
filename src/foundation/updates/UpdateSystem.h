#pragma once
// The one place where the game's simulated objects are ticked: objects register
// by category, and once per frame the dispatcher ticks the categories in their
// fixed order, then runs the seven fixed updates of other subsystems.
//
// Registrations and removals are queued (statically, so objects may register
// before the dispatcher's first frame) and applied at the start of the next
// frame, so a category list never changes while it is walked.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/updates/IUpdatable.h"
#include "foundation/updates/SceneSingleton.h"
#include "engine/core/Seam.h"

// What later subsystems plug into the frame step; the composition root fills
// these, tests fill them with fakes. An empty hook does nothing.
struct UpdateSystemHooks {
    // Zeroes the task guard's per-frame creation counter; runs first each frame.
    SeamFn<void()> resetFrameTaskCounter{"UpdateSystemHooks::resetFrameTaskCounter"};
    // World rotation of the game camera, or none when there is no camera.
    SeamFn<std::optional<engine::Quaternion>()> gameCameraRotation{"UpdateSystemHooks::gameCameraRotation"};
    // Fixed updates 1 to 6, in this order.
    SeamFn<void()> baseMoveTaskUpdateLines{"UpdateSystemHooks::baseMoveTaskUpdateLines"};
    SeamFn<void()> updateDirtyListRows{"UpdateSystemHooks::updateDirtyListRows"};
    SeamFn<void()> compressTileTexture{"UpdateSystemHooks::compressTileTexture"};
    SeamFn<void()> writeTileFile{"UpdateSystemHooks::writeTileFile"};
    SeamFn<void()> reduceTileRam{"UpdateSystemHooks::reduceTileRam"};
    SeamFn<void()> reinforcementLabels{"UpdateSystemHooks::reinforcementLabels"};
    // The game state's consistency check (does nothing without a game); run
    // after the fixed updates while checkLevelDataIsOk is set.
    SeamFn<void()> checkLevelData{"UpdateSystemHooks::checkLevelData"};
};

class UpdateSystem : public SceneSingleton<UpdateSystem> {
public:
    using List = std::vector<UpdatableRef>;
    static constexpr int kFixedUpdateCount = 7;

    static void AddUpdateable(IUpdatable* unit);
    static void RemoveUpdateable(IUpdatable* unit);
    // Drops every queued registration and removal.
    static void CleanStatic();

    static UpdateSystemHooks hooks;
    static bool checkLevelDataIsOk;

    // Engine steps: build the tables once before the first frame; tick once
    // per frame; on destruction the scene-singleton step, then (for the
    // registered copy) the queued lists are cleared as CleanStatic does,
    // without its log line.
    void Start() override { StartStep(); }
    void Update() override { FrameStep(); }
    void OnDestroy() override;

    void StartStep();
    void FrameStep();
    void DestroyStep();

    // Fixed update 1.
    void CustomUpdateBaseMoveTask();

    // The category table, for inspection; stale entries of destroyed objects
    // may remain until the next frame's apply step.
    const std::array<List, kUpdateCategoryCount>& UpdateObjects() const { return updateObjects; }
    // Live registrations of a category, in tick order.
    std::vector<IUpdatable*> Registered(UpdateCategory category) const;
    static std::size_t PendingAdds() { return addObjects.size(); }

    engine::Quaternion camRotationLast{0, 0, 0, 0};

private:
    void ApplyRegistrations();
    void ApplyRemovals();
    void TickCategory(int category);
    void RunFixedUpdate(int index);
    void TurnBillboards();

    std::array<List, kUpdateCategoryCount> updateObjects;
    bool tablesBuilt = false;
    std::uint64_t sweptRetired = 0;
    std::int32_t i = 0;
    List* currentList = nullptr;

    static List addObjects;
    static std::array<List, kUpdateCategoryCount> removeObjects;
};
