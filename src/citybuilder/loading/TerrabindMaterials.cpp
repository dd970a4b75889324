/*
 * Builds the two material sets of the map, one for land and one for water. Both start from the
 * same loaded materials in Common and differ in their colours, so a material added there reaches
 * both sets.
 */
#include "citybuilder/loading/TerrabindMaterials.h"

#include "citybuilder/loading/MapMaterials.h"
#include "engine/render/MaterialLibrary.h"

namespace {
// Makes a new object on each call, so the colours one caller sets do not show up in another set.
// The colours and the boundary width are left for the caller to fill in.
std::shared_ptr<TerrabindMaterials> Common() {
    using engine::MaterialLibrary;
    auto m = std::make_shared<TerrabindMaterials>();
    m->waterMaterial = MaterialLibrary::Load(MapMaterials::kWater);
    m->wayMaterial = MaterialLibrary::Load(MapMaterials::kWay);
    m->greenAreaMaterial = MaterialLibrary::Load(MapMaterials::kGreenArea);
    m->unknownMarkerMaterial = MaterialLibrary::Load(MapMaterials::kUnknownMarker);
    m->beachMaterial = MaterialLibrary::Load(MapMaterials::kBeach);
    m->urbanAreaMaterial = MaterialLibrary::Load(MapMaterials::kUrbanArea);
    m->tagMaterial = MaterialLibrary::Load(MapMaterials::kTag);
    m->areaSelectionMaterial = MaterialLibrary::Load(MapMaterials::kAreaSelection);
    m->waterDistrictMaterial = MaterialLibrary::Load(MapMaterials::kWaterDistrict);
    m->areaSelectionMaterialWater = MaterialLibrary::Load(MapMaterials::kAreaSelectionWater);
    return m;
}
}  // namespace

std::shared_ptr<TerrabindMaterials> TerrabindMaterials::World() {
    auto m = Common();
    m->boundaryColor = {0.35f, 0.35f, 0.40f, 1};
    m->boundarySelectionColor = {1, 0.85f, 0.2f, 1};
    m->boundaryWidth = 0.06f;
    // White at an alpha of 0.15, so the tint is faint; the boundary colours above are fully
    // opaque.
    m->areaDefaultColor = {1, 1, 1, 0.15f};
    return m;
}

std::shared_ptr<TerrabindMaterials> TerrabindMaterials::Water() {
    auto m = Common();
    m->boundaryColor = {0.25f, 0.45f, 0.75f, 1};
    m->boundarySelectionColor = {0.5f, 0.85f, 1, 1};
    // The same width as in World, set separately: a change to one does not reach the other.
    m->boundaryWidth = 0.06f;
    m->areaDefaultColor = {0.5f, 0.7f, 1, 0.15f};
    return m;
}
