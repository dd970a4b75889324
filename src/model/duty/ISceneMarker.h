#pragma once
// An incident scene's marker on the map as the duty controller's orders and
// diagnostics see it. The incidents library implements it; tests use fakes.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class IOnsiteScene;

// What the waiting-scenes dump writes of a scene's on-site simulation.
struct OnsiteStateReport {
    struct Item {
        std::string name, onsiteType, currentTask;
    };
    struct SquadMembers {
        std::string squadName;
        std::vector<std::string> members, vehicleMembers, spawnedMembers;
    };
    struct Member {
        std::string name, currentTask;
    };
    std::vector<Item> items;
    std::vector<SquadMembers> squads;
    std::vector<Member> members;
};

class ISceneMarker {
public:
    virtual ~ISceneMarker() = default;
    // The incident scene's id and name, and its incident type's id.
    virtual std::string SceneId() const = 0;
    virtual std::string SceneName() const = 0;
    virtual std::string IncidentTypeId() const = 0;
    // Where the scene stands (world position).
    virtual engine::Vector3 GetPosition() const = 0;
    // The scene's on-site simulation, once there is one. (A scene keeps its
    // stage in a field named `Onsite`, which would hide a virtual of that
    // name: the implementations answer OnsiteStage.)
    IOnsiteScene* Onsite() const { return OnsiteStage(); }
    virtual IOnsiteScene* OnsiteStage() const { return nullptr; }
    // Appends the localised after-action line "text.aar." + key, formatted
    // with the arguments, to the scene's report.
    virtual void AddAarFormat(const std::string& key, const std::vector<std::string>& args) {
        (void)key;
        (void)args;
    }
    virtual OnsiteStateReport OnsiteState() const { return {}; }
};
