/*
 * Builds a water district's geometry as marker objects and labels, with one root object for each
 * kind of overlay. Every public toggle passes Toggle its own handle and a build function; the root
 * is built from the shared polygon set when the handle is empty, and otherwise its active state is
 * flipped, taking the markers under it along. Labels are DebugText3D components, which hand their
 * text, line height and position to a WorldText in LateUpdate and hide it when disabled. Rivers
 * become a tree of objects that follows NextRivers.
 */
#include "devtools/overlays/WaterDebug.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "app/CameraManager.h"
#include "citybuilder/builder/EarClipper.h"
#include "devtools/overlays/DebugMarkers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/water/River.h"
#include "mapdata/water/WaterDistrictPolygons.h"

namespace {

using DebugMarkers::CubeMesh;
using DebugMarkers::SphereMesh;

engine::Handle<engine::GameObject> Marker(const std::string& name, engine::Transform* parent,
                                          const std::shared_ptr<engine::Mesh>& mesh, engine::Vector3 at, float scale,
                                          engine::Color colour) {
    return DebugMarkers::Put(name, parent, mesh, at, scale, colour);
}

engine::Handle<engine::GameObject> Root(const char* name) { return engine::GameObject::Create(name); }

DebugText3D* AddText(engine::GameObject& owner, engine::Vector3 at, std::string text, float characterSize,
                     int fontSize) {
    engine::Handle<engine::GameObject> label = engine::GameObject::Create("txt", owner.transform());
    label->transform()->SetPosition(at);
    auto* shown = label->AddComponent<DebugText3D>();
    shown->text = std::move(text);
    shown->characterSize = characterSize;
    shown->fontSize = fontSize;
    return shown;
}

// A colour of random hue, saturation and value; the overlay's own generator,
// so a developer's toggle leaves the game's random draws as they were.
engine::Color RandomColour() {
    static std::minstd_rand random(std::random_device{}());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Hue is scaled to run from 0 to 6, so its whole part picks a sector of the colour wheel and
    // its fraction f blends within that sector. With h = 1.5, s = 1 and v = 1, sector is 1, f is
    // 0.5, p is 0 and q is 0.5, which gives {0.5, 1, 0, 1}.
    const float h = unit(random) * 6.0f, s = unit(random), v = unit(random);
    // Float rounding can let the distribution return its upper bound; h is then 6, and the
    // remainder brings the sector back to 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace

DebugText3D::DebugText3D() : shown_(std::make_unique<engine::WorldText>("txt")) {}

// Defined here, where WorldText is a complete type, because unique_ptr needs that to delete it.
DebugText3D::~DebugText3D() = default;

// With characterSize 0.2 and fontSize 40 a line is 0.2 * 40 / 10 = 0.8 high. A font size of 0 or
// less counts as 10, so the height is then characterSize itself.
float DebugText3D::LineHeight() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10.0f; }

void DebugText3D::LateUpdate() {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    // Without a game camera the text cannot be placed, so one placed in an earlier frame is hidden
    // rather than left standing.
    if (!camera) {
        shown_->Hide();
        return;
    }
    // The fields are read anew on each call, so code that changes text, characterSize or fontSize
    // has nothing else to notify.
    shown_->text = text;
    shown_->lineHeight = LineHeight();
    shown_->Place(engine::UiSystem::Main(), *camera->Cam(), transform()->position());
}

// The drawn text is a separate WorldText, so it has to be hidden explicitly when the component
// goes out of use.
void DebugText3D::OnDisable() { shown_->Hide(); }

WaterDebug::WaterDebug(std::shared_ptr<WaterDistrictPolygons> polygons) : waterDistrictPolygons(std::move(polygons)) {}

// The built markers belong to the scene and go with it.
WaterDebug::~WaterDebug() = default;

template <class Build>
void WaterDebug::Toggle(engine::Handle<engine::GameObject>& root, Build build) {
    if (engine::GameObject* built = root.Get()) {
        built->SetActive(!built->activeSelf());
        return;
    }
    if (!waterDistrictPolygons) return;
    // A build may answer an empty handle, as ToggleAllWater does without a Water polygon; the next
    // toggle then tries to build again instead of flipping.
    root = build(*waterDistrictPolygons);
}

engine::Handle<engine::GameObject> WaterDebug::SpawnPolygon(const Polygon& polygon,
                                                            const std::shared_ptr<engine::Mesh>& mesh,
                                                            engine::Color colour, float height, bool withLabel) {
    engine::Handle<engine::GameObject> area = Root("area");
    area->transform()->SetPosition({0, height, 0});
    // The district's meshes lie in the map plane already, so the drawing needs no turn.
    if (mesh) engine::DrawFlat(*area, mesh, colour);
    if (withLabel && mesh && !mesh->vertices.empty()) {
        std::vector<engine::Vector3> plane;
        plane.reserve(mesh->vertices.size());
        // The triangle search works in x and y while the mesh lies in x and z, so z is moved into
        // y for it.
        for (const engine::Vector3& v : mesh->vertices) plane.push_back({v.x, v.z, 0});
        const std::vector<int> indices = mesh->triangles();
        const auto corners = TriUtils::FindBiggestTriangleXY(plane, indices);
        engine::Vector3 centre = TriUtils::MeshTriangleCenterXY(corners[0], corners[1], corners[2]);
        centre.y = height;
        const float areaValue = polygon.absArea();
        // The label grows with the area: 50.4 rounds to 50 and gives font size 25, so a line is
        // 0.2 * 25 / 10 = 0.5 high. An area that rounds to 0 or 1 gives 0, which LineHeight reads
        // as 10.
        const int fontSize = static_cast<int>(std::nearbyint(areaValue)) / 2;
        AddText(*area, centre, fmt::format("{:.2f}", areaValue), 0.2f, fontSize);
    }
    return area;
}

// Walks the parts depth first. The built list is shared by the whole walk, so a part reached by
// two branches is created once, under the part that reaches it first.
void WaterDebug::SpawnRiverPart(const RiverPart& part, engine::Transform* parent, engine::Color colour,
                                std::vector<const RiverPart*>& built) {
    const std::string name = part.OsmRiver ? part.OsmRiver->name : std::string();
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(name, parent);
    // Recorded before the recursion below, since a loop of parts would otherwise never end.
    built.push_back(&part);
    // A part without an OsmRiver gets an unnamed object and no cubes, but the parts after it are
    // still visited.
    if (part.OsmRiver) {
        const std::vector<engine::Vector3>& points = part.OsmRiver->worldCoordinates;
        const float n = static_cast<float>(points.size());
        // The scale rises in equal steps to 0.4 at the last point: four points get 0.1, 0.2, 0.3
        // and 0.4. With no points the loop does not run, so n = 0 never divides.
        for (std::size_t i = 0; i < points.size(); ++i)
            Marker("cube", object->transform(), CubeMesh(), points[i], (static_cast<float>(i) + 1) / n * 0.4f, colour);
    }
    for (const RiverPart* next : part.NextRivers)
        if (next && std::find(built.begin(), built.end(), next) == built.end())
            SpawnRiverPart(*next, object->transform(), colour, built);
}

void WaterDebug::ToggleAllWater() {
    // The polygon layers lie at slightly different heights, 0.001 here, 0.0011 for deep water and
    // 0.00111 for the sea, so areas that overlap do not share one plane when shown together.
    Toggle(allWaterObject, [](WaterDistrictPolygons& set) {
        return set.Water ? SpawnPolygon(*set.Water, set.WaterMesh, {0, 1, 0, 1}, 0.001f, true)
                         : engine::Handle<engine::GameObject>();
    });
}

void WaterDebug::ToggleDeepWater() {
    Toggle(offsetPolygonObject, [](WaterDistrictPolygons& set) {
        return set.DeepWater ? SpawnPolygon(*set.DeepWater, set.DeepWaterMesh, {1, 1, 0, 1}, 0.0011f, true)
                             : engine::Handle<engine::GameObject>();
    });
}

void WaterDebug::ToggleSeaPolygon() {
    Toggle(seasObject, [](WaterDistrictPolygons& set) {
        return set.SeaPolygon ? SpawnPolygon(*set.SeaPolygon, set.SeaMesh, {1, 0, 0, 1}, 0.00111f, true)
                              : engine::Handle<engine::GameObject>();
    });
}

void WaterDebug::ToggleCoastPoints() {
    Toggle(coastPointsParent, [](WaterDistrictPolygons& set) {
        engine::Handle<engine::GameObject> root = Root("coastpoints");
        for (const engine::Vector3& point : set.WaterCoastPoints)
            Marker("coastpoint", root->transform(), SphereMesh(), point, 0.1f, {1, 1, 1, 1});
        return root;
    });
}

void WaterDebug::ToggleBeaches() {
    Toggle(beachesParent, [](WaterDistrictPolygons& set) {
        engine::Handle<engine::GameObject> root = Root("beaches");
        for (const auto& beach : set.Beaches)
            if (beach) Marker("beach", root->transform(), SphereMesh(), beach->GetPoint(), 0.1f, {1, 235 / 255.0f, 4 / 255.0f, 1});
        return root;
    });
}

void WaterDebug::ToggleWaterAddresses() {
    Toggle(addressesParent, [](WaterDistrictPolygons& set) {
        engine::Handle<engine::GameObject> root = Root("addresses");
        for (const auto& marker : set.poiMarkers) {
            if (!marker) continue;
            const engine::Vector3 at = marker->GetPoint();
            engine::Handle<engine::GameObject> sphere = Marker("address", root->transform(), SphereMesh(), at, 0.1f, {1, 0, 0, 1});
            // A line is 0.03 * 40 / 10 = 0.12 high; LineHeight takes it from these two sizes
            // alone, not from the marker's scale of 0.1.
            AddText(*sphere, at, "name: \n" + marker->name + "\ntype: \n" + marker->type, 0.03f, 40);
        }
        return root;
    });
}

void WaterDebug::TogglePOIMarkers() {
    Toggle(poiPartner, [](WaterDistrictPolygons& set) {
        engine::Handle<engine::GameObject> root = Root("poi");
        // Picked once per build, so one district's markers share a colour that stays the same when
        // they are hidden and shown again.
        const engine::Color colour = RandomColour();
        for (const auto& marker : set.poiMarkers)
            if (marker) Marker("poi", root->transform(), CubeMesh(), marker->GetPoint(), 0.1f, colour);
        return root;
    });
}

void WaterDebug::ToggleRivers() {
    Toggle(riversParent, [](WaterDistrictPolygons& set) {
        engine::Handle<engine::GameObject> root = Root("rivers");
        for (const auto& river : set.Rivers) {
            if (!river || !river->StartingPart) continue;
            // The list starts empty for each river, so a part that two rivers reach is drawn under
            // both.
            std::vector<const RiverPart*> built;
            SpawnRiverPart(*river->StartingPart, root->transform(), {1, 0, 1, 1}, built);
        }
        return root;
    });
}
