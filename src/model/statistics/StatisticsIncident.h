#pragma once
// What the duty statistics read of a live incident. The incidents own the live
// incident and its scenes; they implement this for the statistics.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The opinion figures of one scene of an incident.
struct IncidentSceneOpinion {
    bool active = false;
    int32_t maximumOpinionEffect = 0;
    float finalOpinionEffect = 0;
    // The scene was merged into another (solve type MERGED).
    bool merged = false;
    // The scene's final type is the big fire.
    bool bigFire = false;
    // What the end-of-duty summary's rows show of the scene: its id, its
    // solve type's name ("SOLVED", "TIMEOUT", ...; "IN_PROGRESS" while it
    // runs), its after-action report, the big fire's burned meters and
    // whether it is the scene of the incident's caller.
    std::string sceneId;
    std::string solveType;
    std::string report;
    float burnedMeters = 0;
    bool callerScene = false;
    // The scene's final type bits (0 unknown), which pick its icon, and the
    // type it was made with (a search keeps 16 there).
    int32_t finalSceneType = 0;
    int32_t presetSceneType = 0;
    bool InProgress() const { return solveType == "IN_PROGRESS"; }
};

class IStatisticsIncident {
public:
    virtual ~IStatisticsIncident() = default;
    // The incident type's id and categories.
    virtual std::string TypeId() const = 0;
    virtual std::vector<std::string> TypeCategories() const = 0;
    // The district the incident stands in, and the incident's name.
    virtual int64_t DistrictId() const = 0;
    virtual std::string Name() const = 0;
    // Running sum of the final opinion effects of its scenes.
    virtual float OpinionEffect() const = 0;
    // Its scenes, in order.
    virtual std::vector<IncidentSceneOpinion> SceneOpinions() const = 0;
    // The call's dialogue text when the incident came from a call; none
    // otherwise.
    virtual std::optional<std::string> Conversation() const { return std::nullopt; }
    // A scenario's incident whose scenario icon is switched off: its row
    // shows the scenario event's icon.
    virtual bool ScenarioIconOff() const { return false; }
};
