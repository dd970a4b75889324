#include "ui/menu/room/DemoUnitsSeam.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "mapdata/roads/PathLineFactory.h"
#include "ui/menu/room/DemoUnits.h"
#include "units/demo/DemoUnit.h"
#include "units/tasks/TaskExecuter.h"

namespace {

// The demo city's vehicles are the units library's demo units, held by
// handle: the menu scene may take them away before the menu lets go.
class UnitsDemoUnit : public IDemoUnit {
public:
    explicit UnitsDemoUnit(DemoUnit* unit) : unit_(unit) {}
    void EnqueuePatrol() override {
        if (DemoUnit* u = unit_.Get()) u->EnqueuePatrol();
    }
    void AbortAllTasks() override {
        if (DemoUnit* u = unit_.Get(); u && u->taskExecuter) u->taskExecuter->AbortAllTasks();
    }

private:
    engine::Handle<DemoUnit> unit_;
};

class UnitsDemoSpawner : public IDemoUnitSpawner {
public:
    std::shared_ptr<IDemoUnit> Spawn(engine::Transform& parent, const std::string& vehicleId, District* district,
                                     engine::GraphNode& node) override {
        DemoUnit* unit = DemoUnit::Spawn(parent, vehicleId, district, node);
        return unit ? std::make_shared<UnitsDemoUnit>(unit) : nullptr;
    }
    void StopPathLines() override { PathLineHolder::Current().StopRoutines(); }
};

}  // namespace

void DemoUnitsSeam::Install() {
    static UnitsDemoSpawner demoUnits;
    DemoUnits::spawner = &demoUnits;
}
