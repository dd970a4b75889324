/*
 * Connects the place functions to the incident code: Install hands over one factory, whose Make
 * chooses the real or the fake library by whether a city is given, and a callback that finds a
 * place near a location.
 */
#include "story/location/StoryCityFunc.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "engine/console/Console.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/IncidentsServices.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/DutyServices.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/events/disasters/BigFireEvent.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/services/ScenarioServices.h"

namespace {

// The place functions of the city being set up; the fake one without a city.
class StoryCityFuncLibrary : public ICityFuncLibrary {
public:
    engine::Value Make(const std::shared_ptr<CityArea>& area) override {
        if (!area) return engine::Value::From(std::make_shared<FakeCityDataFuncLibrary>());
        return engine::Value::From(std::make_shared<CityDataFuncLibrary>(area));
    }
};

}  // namespace

void StoryCityFunc::Install() {
    // Static because IncidentsServices keeps the bare address: the object has to outlive this
    // call. A second Install stores the same address again.
    static StoryCityFuncLibrary cityFunc;
    IncidentsServices::cityFunc = &cityFunc;
    IncidentSpawner::nearStatic = [](const Location& near) { return CityDataFuncLibrary::NearStatic(near); };
}
