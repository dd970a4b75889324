#pragma once
// The stored record of one facility placed on the map (a speed camera, a CCTV
// camera or a drone). The placed map object belongs to the incidents; it
// shares the record's id.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"

enum class FacilitiesObjectType : int32_t { SPEED_CAMERA = 0, CCTV = 1, DRONE = 2 };
void Describe(engine::EnumBuilder<FacilitiesObjectType>& e);

class FacilityInstance {
public:
    static void Describe(engine::ClassBuilder<FacilityInstance>& c);

    FacilityInstance() = default;
    FacilityInstance(FacilitiesObjectType type, engine::Vector3 place, engine::Vector2 mapPlace, std::string id)
        : facilitiesObjectType(type), assignedPlace(place), worldCoordinates(mapPlace), Id(std::move(id)) {}
    virtual ~FacilityInstance() = default;
    FacilityInstance(const FacilityInstance&) = default;
    FacilityInstance& operator=(const FacilityInstance&) = default;

    // The object moved: both places follow.
    void AssignToPlace(engine::Vector3 place, engine::Vector2 mapPlace) {
        assignedPlace = place;
        worldCoordinates = mapPlace;
    }
    // Every stored coordinate is a finite number.
    virtual bool HasFinitePlaces() const;

    FacilitiesObjectType facilitiesObjectType = FacilitiesObjectType::SPEED_CAMERA;
    // World position of the object.
    engine::Vector3 assignedPlace;
    // The same place in map coordinates (Mercator metres); the authority when
    // the object is placed again after a load.
    engine::Vector2 worldCoordinates;
    // 128-bit identity as its canonical text (8-4-4-4-12 hexadecimal digits).
    std::string Id;

    static bool IsKnownKind(FacilitiesObjectType type);
    static bool IsWellFormedId(const std::string& id);
};

// A drone's record: its patrol loop in map coordinates (Mercator metres),
// starting with its home.
class DroneInstance : public FacilityInstance {
public:
    static void Describe(engine::ClassBuilder<DroneInstance>& c);

    DroneInstance() { facilitiesObjectType = FacilitiesObjectType::DRONE; }
    DroneInstance(FacilitiesObjectType type, engine::Vector3 place, engine::Vector2 mapPlace, std::string id)
        : FacilityInstance(type, place, mapPlace, std::move(id)), points{mapPlace} {}

    std::vector<engine::Vector2> points;

    bool HasFinitePlaces() const override;
};
