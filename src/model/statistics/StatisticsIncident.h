#pragma once
// What the duty statistics read of a live incident. The incidents own the live
// incident and its scenes; they implement this for the statistics.
#include <cstdint>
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
};
