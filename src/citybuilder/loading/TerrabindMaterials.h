#pragma once
// The materials and colours the map builder uses for water, roads, areas,
// district borders and selection (a settings asset; every value is set by
// whoever makes it).
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Material;
}

struct TerrabindMaterials {
    std::shared_ptr<engine::Material> waterMaterial;
    std::shared_ptr<engine::Material> wayMaterial;
    std::shared_ptr<engine::Material> greenAreaMaterial;
    std::shared_ptr<engine::Material> unknownMarkerMaterial;
    std::shared_ptr<engine::Material> beachMaterial;
    std::shared_ptr<engine::Material> urbanAreaMaterial;
    std::shared_ptr<engine::Material> tagMaterial;
    engine::Color boundaryColor = engine::Color::White();
    engine::Color boundarySelectionColor = engine::Color::White();
    float boundaryWidth = 0.2f;
    std::shared_ptr<engine::Material> areaSelectionMaterial;
    std::shared_ptr<engine::Material> waterDistrictMaterial;
    std::shared_ptr<engine::Material> areaSelectionMaterialWater;
    engine::Color areaDefaultColor = engine::Color::White();

    // The packaged sets for the land and for water districts, from the
    // material library (MapMaterials::Register).
    static std::shared_ptr<TerrabindMaterials> World();
    static std::shared_ptr<TerrabindMaterials> Water();
};
