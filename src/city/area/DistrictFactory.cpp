/*
 * Turns a district's border rings into scene objects and gathers the map data that goes with them.
 * One constructor creates the district object and the other adopts an existing one; both keep a
 * handle that later steps test, because the object may be gone. Rings become two outlines,
 * SelectionArea and RenderedArea, which SpawnPolygons fills as the objects "area" and
 * "render-area". Roads, buildings and points are filtered in their lists first, and SetPois then
 * copies them into the provider. InitDistrict comes after these steps, since it hands the
 * outlines, the provider, the render-area object and the centre to the component.
 */
#include "city/area/DistrictFactory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/builder/EarClipper.h"
#include "citybuilder/geometry/Geometry.h"
#include "citybuilder/geometry/SourceMesh.h"
#include "citybuilder/geometry/SourcePolygon.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "city/area/District.h"
#include "city/area/IncidentsOverrides.h"
#include "city/area/WaterDistrict.h"
#include "city/input/DistrictTagClickable.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/maths/Math2d.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictTag.h"
#include "mapdata/tiles/OsmBuilding.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/OsmRoute.h"
#include "mapdata/tiles/CityData.h"

namespace {

// Limits for one stretch of work before a routine pauses. The line limit, about 0.0167, is
// compared with differences of engine::Time::time(); the polygon limit, about 0.067, goes to
// FrameBudget.
constexpr double kPolygonBudget = 1.0 / 15.0;
constexpr double kLineBudget = 1.0 / 60.0;

// Drops the height and keeps x and z as the two plane axes, so (3, 7, 5) becomes (3, 5). Code that
// goes back to the world must put y into z, as the border lines and GetCenterPoint do.
std::vector<engine::Vector2> PlanePoints(const std::vector<engine::Vector3>& world) {
    std::vector<engine::Vector2> out;
    out.reserve(world.size());
    for (const auto& p : world) out.push_back({p.x, p.z});
    return out;
}

}  // namespace

// Without bounds the object is named "0". The provider stays null until SetPois runs, and until
// then SpawnPois and GetUnitsStations do nothing or answer an empty list.
template <class T>
DistrictFactory<T>::DistrictFactory(std::shared_ptr<::DistrictBounds> districtBounds,
                                    std::shared_ptr<TerrabindMaterials> /*materials*/, engine::Transform* parent,
                                    bool testMode)
    : districtBounds_(std::move(districtBounds)) {
    auto go = engine::GameObject::Create(districtBounds_ ? std::to_string(districtBounds_->id) : std::string("0"), parent);
    T* district = go->template AddComponent<T>();
    district->TestMode = testMode;
    district_ = engine::Handle<T>(district);
}

template <class T>
DistrictFactory<T>::DistrictFactory(T* district, Polygon::Ptr renderArea)
    : poi(std::make_shared<AreaPOI>(nullptr, 4.0f)), district_(district) {
    // The component is the source of the bounds here, so they stay null when no district is given.
    if (district) districtBounds_ = district->DistrictBounds;
    RenderedArea = std::move(renderArea);
    // Reads the member, not the parameter, which was moved from on the line before.
    if (RenderedArea) SelectionArea = RenderedArea->SimplifiedAndRoundedOffsetPolygon(0);
}

template <class T>
void DistrictFactory<T>::AddRing(const std::vector<engine::Vector3>& ring, std::shared_ptr<TerrabindMaterials> materials) {
    std::vector<engine::Vector3> world = Math2d::RecursiveSimplification(ring, 0.001f);
    if (world.empty()) return;
    if (materials && !DevSection<CityGeometryConfig>().noDistrictBounds) {
        // DrawBoundsLines appends the closing point to the vector it is given, so it gets a copy.
        // A ring of 4 points then gives a line of 5 while both polygons keep 4; without the copy
        // they would hold the first point twice.
        std::vector<engine::Vector3> line = world;
        DrawBoundsLines(line, materials->tagMaterial, materials->boundaryColor, materials->boundaryWidth);
    }
    const std::vector<engine::Vector2> full = PlanePoints(world);
    auto selection = Polygon::PolygonWithPoints(Math2d::SimplifyCurvePoints(full, 0.2f));
    auto rendered = Polygon::PolygonWithPoints(full);
    // The first ring becomes the root polygon and later rings are added to it. Both outlines are
    // set in the same branch, so testing one is enough and they hold the same rings in the same
    // order.
    if (!SelectionArea) {
        SelectionArea = selection;
        RenderedArea = rendered;
    } else {
        SelectionArea->AddPolygon(selection);
        RenderedArea->AddPolygon(rendered);
    }
}

template <class T>
engine::Routine DistrictFactory<T>::Init(std::shared_ptr<::DistrictBounds> districtBounds,
                                         std::shared_ptr<TerrabindMaterials> materials) {
    // Has to precede SpawnPolygons, because SpawnPolygon copies this layer to each object it
    // makes. The rings must be in before it too, as the outlines are passed on as they stand.
    // Calling Init again on the same factory would add the rings a second time.
    polygonLayer = engine::Physics::NameToLayer("DistrictArea");
    districtBounds_ = districtBounds;
    if (districtBounds_)
        for (const auto& ring : districtBounds_->bounds) AddRing(ring.worldCoordinates, materials);
    co_yield SpawnPolygons(materials);
}

template <class T>
engine::Routine DistrictFactory<T>::DistrictFactoryDrawBoundsLines(T* district, Polygon::Ptr renderArea,
                                                                   std::shared_ptr<TerrabindMaterials> materials) {
    if (!district || !renderArea || !materials) co_return;
    district_ = engine::Handle<T>(district);
    // Border lines are cheap one by one but a coast can have many rings, so
    // they keep to a frame's share of time rather than the polygon budget.
    double resumed = engine::Time::time();
    // Captures resumed by reference, so each reset after a pause starts a new stretch. A
    // difference of 0.02 is over the limit and pauses the routine; 0.01 lets it go on.
    auto overBudget = [&] { return engine::Time::time() - resumed > kLineBudget; };
    // Plain pointers are kept across pauses. The coroutine holds renderArea by value, so the
    // polygon they were taken from lives as long as the routine.
    std::vector<const Polygon*> rings;
    renderArea->EnumeratePolygons([&](const Polygon& p) { rings.push_back(&p); });
    for (const Polygon* ring : rings) {
        std::vector<engine::Vector3> line;
        // One place more than the ring has, for the closing point that DrawBoundsLines adds.
        line.reserve(ring->points().size() + 1);
        for (const auto& p : ring->points()) line.push_back({p.x, 0, p.y});
        DrawBoundsLines(line, materials->tagMaterial, materials->boundaryColor, materials->boundaryWidth);
        if (overBudget()) {
            co_yield nullptr;
            resumed = engine::Time::time();
        }
    }
    // A sliver of water may vanish when shrunk; it then has no stencil.
    if (Polygon::Ptr stencil = renderArea->OffsetPolygon(-0.02f))
        co_yield SpawnPolygon(std::make_shared<ResponceObject>(), "stencil", stencil, materials->waterDistrictMaterial,
                              std::nullopt, false, 0);
    if (overBudget()) {
        co_yield nullptr;
        resumed = engine::Time::time();
    }
    // Fills the outlines stored by the constructor, not the renderArea parameter. It must follow
    // the stencil: SpawnPolygon overwrites renderedPolygonObject, so a stencil made later would be
    // the object that the wait below and GetCenterPoint look at.
    co_yield SpawnPolygons(materials);
    if (overBudget()) co_yield nullptr;
    // The centre may come from the render-area mesh, so the district is not
    // initialised before it exists; a mesh that can no longer come ends the wait.
    while (auto* go = renderedPolygonObject.Get()) {
        auto* mesh = go->template GetComponent<Source::Mesh>();
        if (!mesh || mesh->meshCreated || !go->activeInHierarchy()) break;
        co_yield nullptr;
    }
}

// The selection object comes first and needs no material, so it exists even when the routine ends
// early. A routine has no return value to carry the new object, hence the holders; a holder stays
// empty if the district is gone.
template <class T>
engine::Routine DistrictFactory<T>::SpawnPolygons(std::shared_ptr<TerrabindMaterials> materials) {
    auto area = std::make_shared<ResponceObject>();
    co_yield SpawnPolygon(area, "area", SelectionArea, nullptr, std::nullopt, true, -0.1f);
    if (auto* go = area->go.Get())
        if (auto* r = go->template GetComponent<engine::MeshRendererComponent>()) r->SetEnabled(false);
    // A build without the map materials is not supported (the border and
    // area look come from them); the selection object above is still made.
    if (!materials) co_return;
    auto rendered = std::make_shared<ResponceObject>();
    co_yield SpawnPolygon(rendered, "render-area", RenderedArea, materials->areaSelectionMaterial,
                          materials->areaDefaultColor, true, -0.1f);
    // SpawnPolygon has set this already, but an early exit there would leave the handle on the
    // "area" object. Taking it from the holder leaves it empty in that case.
    renderedPolygonObject = rendered->go;
    if (auto* go = renderedPolygonObject.Get()) {
        // Replaces the layer that SpawnPolygon gave the object.
        go->layer = engine::Physics::NameToLayer("SelectBox");
        if (auto* r = go->template GetComponent<engine::MeshRendererComponent>()) r->SetEnabled(false);
    }
    // The colours are stored before ChangeBorderColor runs, so the district has them by then. With
    // no camera to give a height, the lines keep the width that DrawBoundsLines set.
    if (T* district = District()) {
        district->defaultBoarderColor = materials->boundaryColor;
        district->selectedBoarderColor = materials->boundarySelectionColor;
        if (auto* cameras = CameraManager::instance())
            if (auto* camera = cameras->GameCamera()) district->ChangeLineWidth(camera->transform()->position().y);
        district->ChangeBorderColor(nullptr);
    }
}

// The arguments are taken by value because the coroutine may outlive the caller's temporaries.
// Does nothing, and leaves the holder empty, when the district is gone.
template <class T>
engine::Routine DistrictFactory<T>::SpawnPolygon(std::shared_ptr<ResponceObject> holder, std::string name,
                                                 Polygon::Ptr area, std::shared_ptr<engine::Material> material,
                                                 std::optional<engine::Color> colour, bool addDistrictTag,
                                                 float altitude) {
    const engine::FrameBudget budget(kPolygonBudget);
    T* district = District();
    if (!district) co_return;
    auto go = engine::GameObject::Create(std::move(name), district->transform());
    go->transform()->SetLocalPosition({0, altitude, 0});
    // Outlines are flat in x and y; the quarter turn about x lays them on the ground, so the
    // outline point (3, 5) ends at x 3 and z 5 under the district, at the given altitude.
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    go->layer = polygonLayer;
    go->template AddComponent<engine::MeshFilter>();
    go->template AddComponent<Source::Polygon>()->Init(area);
    go->template AddComponent<Source::Mesh>()->endStartAddMeshColider = true;
    auto* renderer = go->template AddComponent<engine::MeshRendererComponent>();
    if (material) {
        // Each district tints its own copy.
        auto own = std::make_shared<engine::Material>(*material);
        if (colour) own->properties.SetColor(District::SHADER_COLOR_PROP, *colour);
        renderer->renderer->SetMaterial(own);
    }
    // The stencil passes false and gets neither the tag nor the clickable part.
    if (addDistrictTag) {
        go->template AddComponent<DistrictTag>()->Init(district);
        go->template AddComponent<DistrictTagClickable>();
    }
    // Both handles are set before the possible pause, so code that runs in the meantime already
    // finds the object.
    if (holder) holder->go = go;
    renderedPolygonObject = go;
    if (budget.Spent()) co_yield nullptr;
}

// The checks come before the append, so the caller's vector is unchanged when nothing is drawn.
// Otherwise it comes back one point longer.
template <class T>
void DistrictFactory<T>::DrawBoundsLines(std::vector<engine::Vector3>& points, std::shared_ptr<engine::Material> material,
                                         engine::Color colour, float width) {
    if (!material || points.empty()) return;
    T* district = District();
    if (!district) return;
    // push_back accepts a reference to an element of the same vector, even when it has to
    // reallocate.
    points.push_back(points.front());
    auto go = engine::GameObject::Create("bounds", district->transform());
    go->layer = engine::Physics::NameToLayer("Bloomable");
    auto* line = go->template AddComponent<engine::LineRendererComponent>();
    // A copy per line, so setting the colour doesn't reach other users of the shared material.
    auto own = std::make_shared<engine::Material>(*material);
    own->properties.SetColor(District::COLOR_PROP, colour);
    line->renderer->SetMaterial(own);
    line->renderer->positions = points;
    // A width of 0.05 is raised to 0.2, while 0.5 stays as it is.
    const float w = std::max(width, 0.2f);
    line->renderer->startWidth = line->renderer->endWidth = w;
    line->renderer->startColor = line->renderer->endColor = colour;
    district->borderRenderers.push_back(engine::Handle<engine::LineRendererComponent>(line));
}

template <class T>
engine::Vector3 DistrictFactory<T>::GetCenterPoint() const {
    if (!SelectionArea) return {};
    std::vector<Polygon::Ptr> all;
    // The centroid helper takes shared pointers but the walk gives const references.
    // shared_from_this throws for a polygon that no shared_ptr owns, so polygons in the outline
    // must be created through Polygon::Ptr.
    SelectionArea->EnumeratePolygons([&](const Polygon& p) { all.push_back(std::const_pointer_cast<Polygon>(p.shared_from_this())); });
    const engine::Vector2 c = Geometry::CentroidOfPolygons(all);
    // The centroid of a U-shaped district can fall in the gap, and one of an outline without area
    // may not be finite; both go on to the mesh triangle.
    if (std::isfinite(c.x) && std::isfinite(c.y) && SelectionArea->ContainsPoint(c)) return {c.x, 0, c.y};
    if (auto* go = renderedPolygonObject.Get())
        if (auto* filter = go->template GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh) {
            const auto& mesh = *filter->sharedMesh;
            const std::vector<int> idx = mesh.triangles();
            const auto tri = TriUtils::FindBiggestTriangleXY(mesh.vertices, idx);
            return TriUtils::MeshTriangleCenterXY(tri[0], tri[1], tri[2]);
        }
    // Reached when there is no mesh to fall back on, so the centroid is answered though it failed
    // the test. A caller that needs the triangle must wait for the mesh, as the water routine
    // does.
    return {c.x, 0, c.y};
}

// Keeps the order of both lists and drops null entries as well. Run it before SetPois, which
// copies the lists: a later removal would not reach that copy.
template <class T>
void DistrictFactory<T>::RemoveUnconnectedPois(const RoadIndex& mapIndexes) {
    auto connected = [&](const auto& shape) { return shape && mapIndexes.count(Math2d::GetPlaneIndex(shape->GetPoint())); };
    std::vector<std::shared_ptr<OsmBuilding>> buildings;
    for (auto& b : Buildings)
        if (connected(b)) buildings.push_back(b);
    std::vector<std::shared_ptr<OsmPOI>> pois;
    for (auto& p : Pois)
        if (connected(p)) pois.push_back(p);
    Buildings = std::move(buildings);
    Pois = std::move(pois);
}

template <class T>
std::vector<std::shared_ptr<OsmRoute>> DistrictFactory<T>::SetMaxConnectedSubgraph() {
    if (Highways.empty())
        throw std::runtime_error(std::string("SetMaxConnectedSubgraph District without roads") +
                                 (districtBounds_ ? "DistrictBounds.id=" + std::to_string(districtBounds_->id) : ""));
    // Only the kept roads are stamped with the id afterwards; those in the rest keep the
    // districtId they had.
    auto [largest, rest] = Navigation::FindMaxConnectedSubgraph(Highways, unionNodes_);
    Highways = std::move(largest);
    AssignDistrictToRoads();
    // A structured binding is not moved implicitly on return, so without std::move the whole list
    // would be copied.
    return std::move(rest);
}

template <class T>
void DistrictFactory<T>::AssignDistrictToRoads() {
    if (!districtBounds_) return;
    for (auto& road : Highways)
        if (road) road->districtId = districtBounds_->id;
}

// Copies the lists but shares their elements. Each call replaces the provider, so it has to come
// before SpawnPois and InitDistrict, which pass on the current one.
template <class T>
void DistrictFactory<T>::SetPois(float quadSize) {
    auto data = std::make_shared<CityData>();
    data->buildings = Buildings;
    data->poi = Pois;
    data->highways = Highways;
    poi = std::make_shared<AreaPOI>(std::move(data), quadSize);
    poi->Init(districtBounds_ ? districtBounds_->id : 0);
}

template <class T>
void DistrictFactory<T>::SpawnPois() {
    if (!poi) return;
    if (T* district = District()) poi->SpawnPois(district->gameObject());
}

// An override replaces the popularities as a whole, and does so before District::Init gets the
// bounds. The bounds object is shared, so its other holders see the change too.
template <class T>
void DistrictFactory<T>::InitDistrict() {
    if (districtBounds_) {
        const auto& overrides = IncidentsOverrides::Current().districtPopularities;
        if (auto it = overrides.find(districtBounds_->id); it != overrides.end())
            districtBounds_->popularities = it->second;
    }
    if (T* district = District())
        district->Init(districtBounds_, poi, renderedPolygonObject.Get(), GetCenterPoint(), SelectionArea);
}

template <class T>
DistrictFactory<T>& DistrictFactory<T>::InitPreviewTexture(const engine::Camera& camera) {
    if (T* district = District()) district->RenderPreviewTexture(camera);
    return *this;
}

template <class T>
std::vector<std::shared_ptr<IObjectOnMap>> DistrictFactory<T>::GetUnitsStations() const {
    return poi ? poi->GetUnitsStations() : std::vector<std::shared_ptr<IObjectOnMap>>{};
}

// The reference points into Highways and is no longer valid once that list is replaced, as
// SetMaxConnectedSubgraph does.
template <class T>
const std::shared_ptr<OsmRoute>& DistrictFactory<T>::FirstNode() const {
    if (Highways.empty()) throw std::out_of_range("Sequence contains no elements");
    return Highways.front();
}

// The template bodies are in this source file, so other sources can link just these two forms. A
// further district type needs its own line here.
template class DistrictFactory<District>;
template class DistrictFactory<WaterDistrict>;
