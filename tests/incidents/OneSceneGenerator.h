#pragma once
// An incident generator for spawner tests: every incident it makes has one
// scene ("s1", 100 s to react) of the asked type, placed where the spawner
// puts it; it remembers the ids asked for.
#include <memory>
#include <string>
#include <vector>

#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"

namespace incidentstest {

class OneSceneGenerator : public IIncidentGenerator {
public:
    engine::Routine NewRandomIncident(std::shared_ptr<Response> result) override {
        result->Set(Make("fx_random"));
        co_return;
    }
    engine::Routine NewIncidentByID(std::string id, std::shared_ptr<Response> result) override {
        askedIds.push_back(id);
        result->Set(Make(id));
        co_return;
    }
    void UpdatePopularity() override {}
    void Deinit() override {}
    bool CanSpawnIncident(const std::string&) override { return true; }

    static std::shared_ptr<IncidentInstance> Make(const std::string& id) {
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = id;
        auto scene = std::make_shared<IncidentScene>();
        scene->id = "s1";
        scene->timeToReact = 100;
        scene->incident = instance;
        instance->Scenes.push_back(scene);
        return instance;
    }
    std::vector<std::string> askedIds;
};

}  // namespace incidentstest
