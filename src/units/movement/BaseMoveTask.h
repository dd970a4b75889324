#pragma once
// Movement of an agent along a sequence of points: a distance budget per
// frame spent over as many targets as it covers (at most about a thousand a
// frame), with the agent's route line kept in step, and arrival or abort
// reported to the agent's runner. PathMoveTask supplies the targets from a
// list of path elements and merges a newly found path into the driven one.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/core/Seam.h"
#include "mapdata/roads/PathLineFactory.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/TaskExecuter.h"

namespace engine {
class Transform;
}

template <class T>
class IPathListener {
public:
    virtual ~IPathListener() = default;
    virtual void OnNewPathNode(const T& element) = 0;
    virtual void OnTargetReached() = 0;
};

class BaseMoveTask : public GenericTask {
public:
    BaseMoveTask(IHasTaskExecuter& owner, bool drawLine);
    ~BaseMoveTask() override;

    // The next target after the current one; none when the path is done.
    virtual std::optional<engine::Vector3> GetTarget(engine::Vector3 currentTarget) = 0;
    virtual float GetSpeed();
    void TaskEnded() override;
    void Abort() override;
    TaskRoutine Execute() override;

    void UpdatePath(std::vector<engine::Vector3> points);
    void DestroyLine();
    void DrawPath();
    void ChangePathColor();
    void TargetReached();
    // Moves the object by at most `by` towards where; answers what is left.
    static float MoveToBy(engine::Vector3 where, float by, engine::Transform& transform);

    TaskExecuter* taskExecuter = nullptr;
    std::vector<engine::Vector3> MyPath;
    std::vector<engine::Vector3> path;
    float distToGo = 0;
    std::vector<std::shared_ptr<PathLineFactory::PathLine>> pathLines;
    bool drawLine = false;
    bool moving = false;
    engine::Vector3 currentTarget;
    bool aborted = false;
    // Set by the path's listener as it takes up the next element: the drive
    // ends where the agent stands, short of that element, as an arrival.
    bool halted = false;
    bool redraw3d = false;
    // The kind's name on its line objects.
    virtual std::string LineName() const { return "BaseMoveTaskLine"; }

    static std::vector<BaseMoveTask*> listAllBaseMoveTask;
    static std::unordered_map<TaskExecuter*, BaseMoveTask*> dictionaryTaskExecuterBaseMoveTask;
    static int redrawRemoveBeforeDraw, redrawRemoveBeforeDraw2;
    static float a1, a2, a3, a4, a5;
    // Movement impulses drawn on route lines (a display option).
    static bool ImpulsesVisible;
    // The game camera's height when lines are drawn (set by the composition).
    static SeamFn<float()> cameraHeight;
    // Whether the duty controller is in management (movement ten times faster).
    static SeamFn<bool()> inManagement;
    // The selected units' runners and whether each is on a road move.
    // The runners of the selected units.
    static SeamFn<std::vector<TaskExecuter*>()> selectedRunners;

    static void CleanStatic();
    static void ClearList();
    static void UpdateLines() {}

protected:
    void Unregister();

private:
    void MoveLineEnds();
};

template <class T>
class PathMoveTask : public BaseMoveTask {
public:
    using PositionFunc = std::function<engine::Vector3(const T&)>;
    PathMoveTask(IHasTaskExecuter& owner, std::vector<T> elements, PositionFunc positionFunc,
                 std::function<float()> speedFunc, bool drawLine, IPathListener<T>* listener)
        : BaseMoveTask(owner, drawLine),
          pathEnumerator(std::move(elements)),
          positionFunc(std::move(positionFunc)),
          pathListener(listener) {
        MyPath = Positions(pathEnumerator);
        const float multiplier = inManagement && inManagement() ? 10.0f : 1.0f;
        TaskExecuter* runner = taskExecuter;
        if (speedFunc)
            this->speedFunc = [f = std::move(speedFunc), multiplier] { return f() * multiplier; };
        else
            this->speedFunc = [runner, multiplier] { return runner->EffectiveSpeed() * multiplier; };
    }

    std::vector<T> pathEnumerator;
    PositionFunc positionFunc;
    IPathListener<T>* pathListener = nullptr;
    int current = 0;
    std::function<float()> speedFunc;

    float GetSpeed() override { return speedFunc(); }
    void SetCurrentIndex(int index) { current = index; }
    int Count() const { return static_cast<int>(pathEnumerator.size()); }

    std::optional<engine::Vector3> GetTarget(engine::Vector3 target) override {
        if (taskExecuter->IsNearTarget(target)) {
            ++current;
            if (current < Count()) {
                if (drawLine) DropPassedPoint(target);
                if (pathListener) pathListener->OnNewPathNode(pathEnumerator[static_cast<std::size_t>(current)]);
                if (halted) return std::nullopt;
                return currentTarget = positionFunc(pathEnumerator[static_cast<std::size_t>(current)]);
            }
            if (pathListener) pathListener->OnTargetReached();
            return std::nullopt;
        }
        if (current < Count()) return currentTarget = positionFunc(pathEnumerator[static_cast<std::size_t>(current)]);
        if (pathListener) pathListener->OnTargetReached();
        return std::nullopt;
    }

    void UpdatePath(const std::vector<T>& elements) {
        pathEnumerator = MergePaths(pathEnumerator, elements);
        BaseMoveTask::UpdatePath(Positions(pathEnumerator));
    }

    // Finish the leg to the current target, drive back along the old route to
    // the first point the new one shares and go on along the new one from
    // there; without a shared point, the new route from its start.
    std::vector<T> MergePaths(const std::vector<T>& oldList, const std::vector<T>& newList) {
        if (newList.size() > 1 && current != static_cast<int>(oldList.size())) {
            std::vector<T> result;
            const int from = std::min(current, static_cast<int>(oldList.size()) - 1);
            for (int i = from; i >= 0; --i) {
                const T& old = oldList[static_cast<std::size_t>(i)];
                auto match = std::find(newList.begin(), newList.end(), old);
                if (match != newList.end()) {
                    current = 0;
                    result.insert(result.end(), match, newList.end());
                    return result;
                }
                result.push_back(old);
            }
        }
        current = 0;
        return newList;
    }

private:
    std::vector<engine::Vector3> Positions(const std::vector<T>& elements) const {
        std::vector<engine::Vector3> out;
        out.reserve(elements.size());
        for (const T& e : elements) out.push_back(positionFunc(e));
        return out;
    }
    void DropPassedPoint(engine::Vector3 reached) {
        for (auto& line : pathLines) {
            if (!line || !line->lineRender) continue;
            auto& pts = line->lineRender->positions;
            if (pts.size() < 2) continue;
            const engine::Vector3 q = pts[pts.size() - 2];
            const float dx = q.x - reached.x, dz = q.z - reached.z;
            if (dx * dx + dz * dz <= taskExecuter->reachDistancePow2) pts.pop_back();
        }
    }
};

// Plain points: the actors of the on-site view.
class Vector3MoveTask : public PathMoveTask<engine::Vector3> {
public:
    Vector3MoveTask(IHasTaskExecuter& owner, std::vector<engine::Vector3> points, void* logicObject, bool drawLine)
        : PathMoveTask(owner, std::move(points), [](const engine::Vector3& p) { return p; }, nullptr, drawLine,
                       nullptr),
          logicObject(logicObject) {}
    void* logicObject;
    std::string LineName() const override { return "Vector3MoveTask"; }
};
