#pragma once
// Puts a squad on the city map as a map unit and takes it off again: the
// template by the vehicle's terrain, the starting point (its home, else a
// station, a port or a road point), its district, and its speeds, off-road
// behaviour and water from the vehicle type and the driver.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"

namespace engine {
class Transform;
}
class CityArea;
class District;
class Squad;
class Unit;
class VehicleType;

class SquadMarkerCreator {
public:
    static constexpr const char* NAME_SEPARATOR = "_";
    static constexpr const char* kGroundUnit = "GroundUnit";
    static constexpr const char* kAirUnit = "AirUnit";
    static constexpr const char* kWaterUnit = "WaterUnit";
    static constexpr const char* kWaterRoadUnit = "WaterRoadUnit";

    // The template of a vehicle terrain.
    static const char* TemplateFor(const std::string& terrain);
    // Registers the four unit templates with the scene's template database
    // (once); without a database the units are built from the same builders.
    static void RegisterTemplates();

    Unit* SpawnSquad(engine::Transform* parent, const std::shared_ptr<Squad>& squad, CityArea& cityArea,
                     District* district);
    void RemoveUnit(const Squad& squad, std::vector<Unit*>& unitList, std::vector<Unit*>& selectedUnits);
    void RemoveUnit(Unit& unit, std::vector<Unit*>& unitList, std::vector<Unit*>& selectedUnits);
    static int OffroadPenalty(const VehicleType& type);
    std::optional<Location> FindStartingPointForSquad(const Squad& squad, CityArea& cityArea);
    std::optional<Location> FindStartingPointForSquad(const Squad& squad, District& district);
    static void SetOffroadPenalty(Unit& unit, const VehicleType& type);
    static void FillWater(Unit& unit);
};
