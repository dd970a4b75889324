#pragma once
// A train that drives for ever between far nodes of the rail graph, its cars
// drawn as small boxes along the path it has taken. No scene places one yet;
// an object that holds it also gives it a task runner.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/updates/IUpdatable.h"
#include "engine/core/Seam.h"

// What the train asks of the task runner on its object.
class ITrainTasks {
public:
    virtual ~ITrainTasks() = default;
    // A move over the rail graph to the point: no route line, not exact, no
    // arrival action, not from a patrol.
    virtual void EnqueueRailMove(engine::Vector3 target) = 0;
    // A task that calls the function when its turn comes.
    virtual void EnqueueCall(std::function<void()> call) = 0;
};

class Train : public engine::Component, public IUpdatable {
public:
    // Trail length that the cars are spread over.
    static constexpr int LIMIT = 10;

    // Positions of the rail graph's nodes, first node first. This game's maps
    // carry no railway, so the default lists none (and no train is placed).
    static SeamFn<std::vector<engine::Vector3>()>& RailNodes();

    // Given by the object's owner before the train starts; none queues nothing.
    void SetTaskExecuter(std::shared_ptr<ITrainTasks> tasks) { taskExecuter = std::move(tasks); }
    ITrainTasks* GetTaskExecuter() const { return taskExecuter.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Appends the train's position to the trail and puts the cars along it.
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return updateCategory; }
    std::string ToString() const override { return "Train"; }

    // Queues the drive to the rail node farthest away (with a random
    // 0..3 bonus) and, after it, the next choice.
    void ChooseMoveTarget();

    int Cars = 5;
    std::vector<engine::Vector3> nodeTrail;
    std::vector<engine::Handle<engine::GameObject>> carsObjs;
    std::shared_ptr<ITrainTasks> taskExecuter;
    UpdateCategory updateCategory = UpdateCategory::NEVER;
    // False when the train found no rail graph at start.
    bool placed = false;

private:
    bool registered_ = false;
};
