#pragma once
// Adds missing stations to the city's road networks: every network gets at
// least one police station, hospital, fire station and school; a large
// district without a station kind gets one; and a network gets stations
// until it has the number its districts' career points call for. Added
// stations and processed districts are recorded in the game state.
#include <memory>
#include <string>

#include "mapdata/roads/FloodFillGroup.h"
#include "mapdata/poi/PoiType.h"

class SpawnedPois;
class PseudoRandom;

class AdditionalPOISpawner {
public:
    AdditionalPOISpawner(FloodFillGroup* floodFillGroup, SpawnedPois* spawnedPois);

    FloodFillGroup* floodFillGroup;
    SpawnedPois* spawnedPois;
    float poiToCareerPointsRatio;
    float maxAreaWithoutPoi;

    void SpawnIfNeeded();

private:
    void Process(FloodFillGroup::FloodFill& fill);
    void AtLeastOne(FloodFillGroup::FloodFill& fill, PoiType type, const std::string& typeName, PseudoRandom& roads);
    void AddStation(IFloodFillDistrict& district, PoiType type, const std::string& typeName, PseudoRandom& roads);
};
