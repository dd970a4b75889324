#pragma once
// The districts file: its record, made from the districts cut out of the
// extract, and its JSON form. Apart from the tiles: only this file reads and
// writes through the class registry, which is a good part of the compile.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/citybake/CityDescription.h"
#include "tools/citybake/Geometry.h"

class DistrictsData;

namespace citybake {

// The land use the districts file shares out per district.
enum class Use { NONE, BUSINESS, INDUSTRIAL, PARK, RESIDENTIAL };

// A district cut out of the extract: its clipped outline and each part's triangles.
struct District {
    int64_t id;
    std::string name, intName;
    std::optional<int32_t> population;
    MultiPolygon outline;
    std::vector<std::vector<int>> tris;
    int32_t roads = 0;
};

// The districts file: the city's districts, their countries, shares of land
// use and authored notes, the initial district and the campaign's stages.
std::shared_ptr<DistrictsData> DistrictsFile(const CityDescription& description, const std::vector<District>& districts,
                                             const std::map<Use, std::vector<MultiPolygon>>& uses, const Box& all);

std::string DistrictsJson(const DistrictsData& data);

}  // namespace citybake
