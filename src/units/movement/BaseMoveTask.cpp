/*
 * Drives an agent from target to target with a distance budget per frame. Execute asks the derived
 * class's GetTarget for the next point, moves through MoveToBy and yields when the budget is
 * spent; when no target is left it reports arrival and removes the route line. Live tasks are
 * listed in two static registries of raw pointers, which the constructor fills and Unregister
 * empties. Abort, TaskEnded, arrival and the destructor all unregister, so that step must bear
 * being repeated.
 */
#include "units/movement/BaseMoveTask.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "units/movement/MapMoveTask.h"

std::vector<BaseMoveTask*> BaseMoveTask::listAllBaseMoveTask;
// The newest task of each runner; an older one may still be in the list above.
std::unordered_map<TaskExecuter*, BaseMoveTask*> BaseMoveTask::dictionaryTaskExecuterBaseMoveTask;
int BaseMoveTask::redrawRemoveBeforeDraw = 0;
int BaseMoveTask::redrawRemoveBeforeDraw2 = 0;
float BaseMoveTask::a1 = 0.01f;
float BaseMoveTask::a2 = 0.3f;
float BaseMoveTask::a3 = 21.0f;
float BaseMoveTask::a4 = 7.0f;
float BaseMoveTask::a5 = 3.0f;
bool BaseMoveTask::ImpulsesVisible = false;
SeamFn<float()> BaseMoveTask::cameraHeight{"BaseMoveTask::cameraHeight"};
SeamFn<bool()> BaseMoveTask::inManagement{"BaseMoveTask::inManagement"};
SeamFn<std::vector<TaskExecuter*>()> BaseMoveTask::selectedRunners{"BaseMoveTask::selectedRunners"};

BaseMoveTask::BaseMoveTask(IHasTaskExecuter& owner, bool drawLine) : drawLine(drawLine) {
    listAllBaseMoveTask.push_back(this);
    taskExecuter = owner.GetTaskExecuter();
    // The runner's previous task loses its line before this one takes its place, so one agent
    // doesn't show two routes.
    auto found = dictionaryTaskExecuterBaseMoveTask.find(taskExecuter);
    if (found != dictionaryTaskExecuterBaseMoveTask.end() && found->second && found->second->drawLine)
        found->second->DestroyLine();
    dictionaryTaskExecuterBaseMoveTask[taskExecuter] = this;
}

BaseMoveTask::~BaseMoveTask() {
    // The static registries never keep a task that is gone.
    Unregister();
}

void BaseMoveTask::Unregister() {
    listAllBaseMoveTask.erase(std::remove(listAllBaseMoveTask.begin(), listAllBaseMoveTask.end(), this),
                              listAllBaseMoveTask.end());
    auto found = dictionaryTaskExecuterBaseMoveTask.find(taskExecuter);
    // The entry may already belong to a newer task of the same runner, which must stay registered
    // when the older one goes.
    if (found != dictionaryTaskExecuterBaseMoveTask.end() && found->second == this)
        dictionaryTaskExecuterBaseMoveTask.erase(found);
}

float BaseMoveTask::GetSpeed() { return taskExecuter->EffectiveSpeed(); }

void BaseMoveTask::TaskEnded() {
    if (redraw3d) {
        ++redrawRemoveBeforeDraw;
        ++redrawRemoveBeforeDraw2;
    }
    Unregister();
}

void BaseMoveTask::Abort() {
    // Set before the runner is told, so a path that arrives from then on is refused by UpdatePath.
    aborted = true;
    taskExecuter->OnTaskAbort();
    if (redraw3d) {
        ++redrawRemoveBeforeDraw;
        ++redrawRemoveBeforeDraw2;
    }
    Unregister();
    if (drawLine) DestroyLine();
}

void BaseMoveTask::TargetReached() {
    moving = false;
    taskExecuter->OnTaskFinish();
    if (drawLine) DestroyLine();
}

// With 3 to go and by = 5 the object lands on the point and 2 is left for the next target; with by
// = 2 it covers 2/3 of the way and nothing is left. A distance of zero takes the first branch for
// any by from zero up, so it never reaches the division.
float BaseMoveTask::MoveToBy(engine::Vector3 where, float by, engine::Transform& transform) {
    const engine::Vector3 from = transform.position();
    const engine::Vector3 d = where - from;
    const float dist = d.Magnitude();
    if (by >= dist) {
        transform.SetPosition(where);
        return by - dist;
    }
    transform.SetPosition(from + d * (by / dist));
    return 0;
}

void BaseMoveTask::UpdatePath(std::vector<engine::Vector3> points) {
    // A path found too late must not bring back the line of an aborted task; MyPath stays as it
    // was.
    if (aborted) {
        engine::Log::Info("prventym error lines");
        DestroyLine();
        return;
    }
    MyPath = std::move(points);
    if (drawLine) {
        DestroyLine();
        DrawPath();
    }
}

// May be called again without harm: the list is empty by then, and just the holder's entry for the
// agent is deleted once more. Execute relies on this after TargetReached.
void BaseMoveTask::DestroyLine() {
    for (auto it = pathLines.rbegin(); it != pathLines.rend(); ++it) {
        const auto& line = *it;
        if (!line) continue;
        if (engine::GameObject* ending = line->lineEnding.Get()) TemplateDatabase::Despawn(ending);
        PathLineHolder::Current().DeletePathLine(line);
        if (engine::GameObject* object = line->lineObject.Get()) engine::Object::Destroy(object);
    }
    if (taskExecuter && taskExecuter->gameObject())
        PathLineHolder::Current().DeletePathLine(taskExecuter->gameObject());
    pathLines.clear();
}

void BaseMoveTask::DrawPath() {
    if (MyPath.size() < 2 || !taskExecuter->gameObject()) return;
    const engine::Vector3 agent = taskExecuter->gameObject()->transform()->position();
    path.clear();
    path.reserve(MyPath.size() + 1);
    // The line starts under or above the agent, at the height of the path's last point, so its
    // first stretch has the level of the route's end.
    path.push_back({agent.x, MyPath.back().y, agent.z});
    path.insert(path.end(), MyPath.begin(), MyPath.end());
    if (DevSection<OptimizationConfig>().drawLines2) {
        auto line = PathLineFactory::CreateLine(path, LineName(), PathLineFactory::PathLineType::OUTER,
                                                taskExecuter->gameObject(), false);
        // The points are world points: the line must not move with the agent.
        if (engine::GameObject* object = line ? line->lineObject.Get() : nullptr)
            object->transform()->SetParent(nullptr, false);
        if (line) line->SetColor(PathLineHolder::Current().standardOuterPathColor);
        pathLines.push_back(std::move(line));
    }
    const float height = cameraHeight ? cameraHeight() : 0.0f;
    // The width grows with the camera's height: 0.01 at 0, 0.155 at 10.5 and 0.3 from 21 up.
    // Without a camera function it is 0.01. It is set when the line is drawn and doesn't follow
    // the camera afterwards.
    const float width = a1 + (a2 - a1) * std::clamp(height / a3, 0.0f, 1.0f);
    for (auto& line : pathLines)
        if (line && line->lineRender) line->lineRender->startWidth = line->lineRender->endWidth = width;
}

void BaseMoveTask::ChangePathColor() {
    if (!selectedRunners || !taskExecuter->gameObject()) return;
    for (TaskExecuter* runner : selectedRunners())
        if (runner == taskExecuter)
            PathLineHolder::Current().ChangePathColorBaseMoveTAsk(
                taskExecuter->gameObject(), dynamic_cast<RoadMoveTask*>(runner->CurrentTask().get()) == nullptr);
}

void BaseMoveTask::MoveLineEnds() {
    const engine::Vector3 agent = taskExecuter->gameObject()->transform()->position();
    for (auto& line : pathLines) {
        if (!line || !line->lineRender || line->lineRender->positions.empty()) continue;
        // The back of the renderer's list is the agent's end, although DrawPath puts the agent
        // first in path. PathMoveTask drops passed points from the same end.
        engine::Vector3& last = line->lineRender->positions.back();
        const engine::Vector3 p{agent.x, last.y, agent.z};
        // Compares squared lengths, so shifts below about 0.00001 are ignored and a standing agent
        // causes no redraw.
        if ((last - p).SqrMagnitude() >= 1e-10f) {
            last = p;
            // The first shift just sets the flag and later ones count: a single line shifted five
            // times adds four here, and TaskEnded or Abort adds one more.
            if (redraw3d) ++redrawRemoveBeforeDraw2;
            redraw3d = true;
        }
    }
}

TaskRoutine BaseMoveTask::Execute() {
    engine::Transform* transform = taskExecuter->gameObject() ? taskExecuter->gameObject()->transform() : nullptr;
    if (!transform) co_return;
    moving = true;
    distToGo = GetSpeed();
    if (drawLine) {
        DestroyLine();
        DrawPath();
        ChangePathColor();
    }
    int counter = 0;
    for (;;) {
        // The returned value is tested for presence alone and the move uses currentTarget, so an
        // override of GetTarget must also store its answer there, as PathMoveTask does.
        if (!GetTarget(currentTarget)) {
            TargetReached();
            Unregister();
            if (drawLine) DestroyLine();
            co_return;
        }
        taskExecuter->SetAttachedToNode(currentTarget);
        // What is left over goes to the next target in the same frame. With a budget of 5 and legs
        // of 3 and 4, the agent finishes the first leg and goes 2 along the second before the
        // yield.
        distToGo = MoveToBy(currentTarget, distToGo, *transform);
        if (drawLine) MoveLineEnds();
        if (distToGo <= 0) {
            // The next frame's budget is read before the yield, so a change of speed during the
            // wait counts one frame later.
            distToGo = GetSpeed();
            counter = 0;
            co_yield NextFrame();
            ++counter;
            continue;
        }
        if (++counter >= 1001) {
            // A path of endless targets within one budget: give the frame back.
            engine::Log::Error("waiting frame preventym crash?");
            // The unspent budget is kept over this yield, not refilled.
            counter = 0;
            co_yield NextFrame();
        }
    }
}

void BaseMoveTask::CleanStatic() {
    listAllBaseMoveTask = {};
    dictionaryTaskExecuterBaseMoveTask = {};
}

// Unlike CleanStatic, this logs how many tasks were still registered, so the count must be read
// before clearing. The tasks themselves are not destroyed, and their later Unregister finds
// nothing to remove.
void BaseMoveTask::ClearList() {
    if (!listAllBaseMoveTask.empty())
        engine::Log::Error("BAseMoveTAsk shoud have empty List listAllBaseMoveTask.Count=" +
                           std::to_string(listAllBaseMoveTask.size()));
    listAllBaseMoveTask.clear();
    dictionaryTaskExecuterBaseMoveTask.clear();
}
