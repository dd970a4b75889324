#pragma once
// The materials and colours the map builder uses for water, roads, areas,
// district borders and selection. The map root holds one set for the land
// and one for water districts.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Material;
}

class TerrabindMaterials {
public:
    std::shared_ptr<engine::Material> waterMaterial;
    std::shared_ptr<engine::Material> wayMaterial;
    std::shared_ptr<engine::Material> greenAreaMaterial;
    std::shared_ptr<engine::Material> unknownMarkerMaterial;
    std::shared_ptr<engine::Material> beachMaterial;
    std::shared_ptr<engine::Material> urbanAreaMaterial;
    std::shared_ptr<engine::Material> tagMaterial;
    engine::Color boundaryColor;
    engine::Color boundarySelectionColor;
    float boundaryWidth = 0;
    std::shared_ptr<engine::Material> areaSelectionMaterial;
    std::shared_ptr<engine::Material> waterDistrictMaterial;
    std::shared_ptr<engine::Material> areaSelectionMaterialWater;
    engine::Color areaDefaultColor;

    // The packaged sets, from the material library (MapMaterials::Register).
    static std::shared_ptr<TerrabindMaterials> World();
    static std::shared_ptr<TerrabindMaterials> Water();
};
