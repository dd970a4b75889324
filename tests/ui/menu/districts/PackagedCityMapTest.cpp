// Each packaged city drawn on the district map: every district keeps its
// shape, the pointer inside it hits it, and the neighbour graph reaches every
// district; the map pictures under it are all packaged.
#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "citybuilder/loading/CityTileMaterial.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/districts/DistrictsData.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"

namespace {

// Runs the packaged Monaco and Liechtenstein data through the real spawn code and checks the
// result with mesh raycasts and the map's camera. ReadCity parses a city's JSON, the SpawnAreas
// routine fills a shared list with one tag per district over several frames, and each test then
// works from those tags. Areas, camera screen size and configured paths outlive a single round. So
// each round ends with DestroyAreas and one more frame, and tests that configure the paths reset
// them at the end.
class PackagedCityMapTest : public engine::testing::EngineFixture {
protected:
    // The city's districts spawned on a district map of its own; null when
    // the spawn did not end.
    DistrictsViewport* SpawnMap(const std::shared_ptr<DistrictsData>& city,
                                const std::shared_ptr<std::vector<DistrictDataTag*>>& tags) {
        // The select panel and the viewport sit on the same object, and Init gets the panel before
        // the routine starts. The first test later finds the panel again through the viewport's
        // object.
        auto object = engine::GameObject::Create("View");
        auto* view = object.Get()->AddComponent<DistrictsViewSelectPanel>();
        auto* viewport = object.Get()->AddComponent<DistrictsViewport>();
        viewport->Init(view);
        engine::RoutineHandle spawn = viewport->StartRoutine(viewport->SpawnAreas(city, tags));
        // The spawn is spread over frames, so the list is complete only once the routine has
        // stopped. After 600 frames without an end the result is null, and the caller's assertion
        // stops the test.
        return RunUntil([&] { return !spawn.IsRunning(); }, 600) ? viewport : nullptr;
    }
};

std::shared_ptr<DistrictsData> ReadCity(const std::string& name) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/DistrictsData/" + name + ".json");
    // A file that cannot be opened gives null instead of an empty city, so callers assert on the
    // pointer before using it.
    return in ? DistrictsData::FromJson(std::string(std::istreambuf_iterator<char>(in), {})) : nullptr;
}

// Walks the neighbour links depth first from the first tag and counts the tags met, that one
// included. A tag is queued only when its insertion into the set is new, so cycles end and nothing
// counts twice: with links A-B, B-C and C-A the answer is 3. The list must not be empty, because
// the walk starts at its front.
std::size_t Reachable(const std::vector<DistrictDataTag*>& tags) {
    std::set<DistrictDataTag*> seen{tags.front()};
    std::vector<DistrictDataTag*> todo{tags.front()};
    while (!todo.empty()) {
        DistrictDataTag* t = todo.back();
        todo.pop_back();
        for (DistrictDataTag* n : t->Neighbours())
            if (seen.insert(n).second) todo.push_back(n);
    }
    return seen.size();
}

TEST_F(PackagedCityMapTest, EveryDistrictKeepsItsShapeIsHitInsideAndIsReachable) {
    for (const char* name : {"monaco", "liechtenstein"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<DistrictsData> city = ReadCity(name);
        ASSERT_TRUE(city);
        auto response = std::make_shared<std::vector<DistrictDataTag*>>();
        DistrictsViewport* viewport = SpawnMap(city, response);
        ASSERT_TRUE(viewport) << "the districts did not spawn";
        // The loop below sees only districts that got a tag, so a district the spawn left out
        // would go unnoticed without this count.
        ASSERT_EQ(response->size(), city->Districts().size());

        for (DistrictDataTag* tag : *response) {
            SCOPED_TRACE(tag->DistrictsData->Name());
            ASSERT_TRUE(tag->polygon);
            EXPECT_GE(tag->polygon->points().size(), 3u);
            for (const auto& part : tag->polygon->Polygons()) EXPECT_GE(part->points().size(), 3u);
            // The centre of the largest triangle of its interior is hit from above.
            auto* filter = tag->area->GetComponent<engine::MeshFilter>();
            ASSERT_TRUE(filter && filter->sharedMesh);
            const engine::Mesh& mesh = *filter->sharedMesh;
            const std::vector<int> tri = mesh.triangles();
            ASSERT_GE(tri.size(), 3u);
            // Starting below zero lets even a triangle of zero area set the centre, so the ray
            // never starts from an unset point.
            float best = -1;
            engine::Vector3 centre;
            for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
                const engine::Vector3 a = mesh.vertices[tri[i]], b = mesh.vertices[tri[i + 1]], c = mesh.vertices[tri[i + 2]];
                // This is twice the triangle's area seen from above; height is ignored because the
                // ray falls straight down. Corners (0,0), (4,0) and (0,3) give |4*3 - 0*0| = 12
                // for an area of 6, and the factor of two does not change which triangle is
                // largest.
                const float area = std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
                if (area > best) {
                    best = area;
                    // The mean of three corners lies inside their triangle, whereas the middle of
                    // a whole district could fall outside a concave shape. The ray starts at
                    // height 50, and the vertices are used as world positions without any
                    // transform.
                    centre = {(a.x + b.x + c.x) / 3, 50, (a.z + b.z + c.z) / 3};
                }
            }
            // Areas switched on in earlier rounds stay on, so the ray must meet this district and
            // not an earlier one reaching over it.
            tag->area->SetActive(true);
            const auto hit = engine::Physics::RaycastMeshes({centre, {0, -1, 0}});
            ASSERT_TRUE(hit);
            EXPECT_EQ(DistrictDataTag::Of(hit->collider->gameObject()), tag);
        }

        // Capturing starts only here, so errors logged during the spawn are not counted, just
        // those from linking onwards.
        engine::LogCapture log;
        auto* view = viewport->gameObject()->GetComponent<DistrictsViewSelectPanel>();
        view->availableDistricts = *response;
        // The panel did not load the city itself, so its list is filled by hand first.
        // Reachability is measured afterwards and so includes the links this call adds.
        view->LinkIslands();
        EXPECT_EQ(Reachable(*response), response->size());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        viewport->DestroyAreas();
        RunFrames(1);
    }
}

// Scripts click a district by its name: the window pixel they are given is
// one whose click, through the map's camera, meets that district's area, and
// none is given before the view takes clicks or while the area is hidden.
TEST_F(PackagedCityMapTest, ADistrictNamedIsAimedAtInsideItsArea) {
    std::shared_ptr<DistrictsData> city = ReadCity("monaco");
    ASSERT_TRUE(city);
    // The screen size is set before the map is built, and the picture rectangle below is measured
    // against it: 0.7 * 1280 = 896.
    engine::Camera::SetScreenSize(1280, 720);
    auto object = engine::GameObject::Create("View");
    auto* view = object.Get()->AddComponent<DistrictsViewSelectPanel>();
    auto* viewport = object.Get()->AddComponent<DistrictsViewport>();
    viewport->Init(view);
    view->canvas = std::make_shared<engine::Widget>("DistrictsView");
    viewport->image = std::make_shared<Viewport>();
    viewport->image->SetCanvasRect({0, 0, 896, 720});  // the window's left 70 %
    auto tags = std::make_shared<std::vector<DistrictDataTag*>>();
    engine::RoutineHandle spawn = viewport->StartRoutine(viewport->SpawnAreas(city, tags));
    ASSERT_TRUE(RunUntil([&] { return !spawn.IsRunning(); }, 600));
    ASSERT_FALSE(tags->empty());
    ASSERT_TRUE(viewport->viewportCamera);

    const std::string first = tags->front()->DistrictsData->Name();
    // With every area shown, the refusal on the next line can only come from the view not being
    // loaded.
    for (DistrictDataTag* tag : *tags) tag->area->SetActive(true);
    EXPECT_FALSE(viewport->WindowPointOf(first)) << "the view takes no clicks yet";
    view->loaded = true;
    for (DistrictDataTag* tag : *tags) {
        const std::string name = tag->DistrictsData->Name();
        SCOPED_TRACE(name);
        const std::optional<engine::Vector2> at = viewport->WindowPointOf(name);
        ASSERT_TRUE(at);
        // The pixel goes back through the same camera that produced it. Only x and z of the result
        // are kept, and a vertical ray from height 50 then tells which district lies there.
        const engine::Vector3 ground = viewport->viewportCamera->ScreenToWorldPos(*at);
        const auto hit = engine::Physics::RaycastMeshes({{ground.x, 50, ground.z}, {0, -1, 0}});
        ASSERT_TRUE(hit);
        EXPECT_EQ(DistrictDataTag::Of(hit->collider->gameObject()), tag);
    }
    EXPECT_TRUE(viewport->WindowPointOf("PlayableAreas/" + first)) << "a path from the map's root";
    EXPECT_FALSE(viewport->WindowPointOf("No such district"));
    // The view stays loaded and only this area is hidden, so the refusal comes from the area
    // alone.
    tags->front()->area->SetActive(false);
    EXPECT_FALSE(viewport->WindowPointOf(first)) << "its area is not shown yet";
    viewport->DestroyAreas();
    RunFrames(1);
}

// Offline, with an empty per-user folder: every picture of the grid is read
// from the packaged files in the look style, none is asked of the map service.
TEST_F(PackagedCityMapTest, EveryMapPictureUnderTheDistrictsIsPackaged) {
    const engine::testing::TemporaryFolder user("district-pictures");
    ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    for (const char* name : {"monaco", "liechtenstein"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<DistrictsData> city = ReadCity(name);
        ASSERT_TRUE(city);
        auto response = std::make_shared<std::vector<DistrictDataTag*>>();
        DistrictsViewport* viewport = SpawnMap(city, response);
        ASSERT_TRUE(viewport) << "the districts did not spawn";
        std::vector<CityTileMaterial*> quads;
        for (engine::Transform* child : viewport->root->transform()->children())
            if (child->gameObject()->name == "tileGrid")
                for (engine::Transform* quad : child->children())
                    if (auto* tile = quad->gameObject()->GetComponent<CityTileMaterial>()) quads.push_back(tile);
        // Checked before the wait, because all_of over an empty list is true at once and missing
        // pictures would pass as loaded.
        ASSERT_EQ(quads.size(), static_cast<std::size_t>(viewport->gridW * viewport->gridH));
        ASSERT_TRUE(RunUntil([&] {
            return std::all_of(quads.begin(), quads.end(), [](CityTileMaterial* q) { return q->IsLoadingFinished(); });
        }, 600));
        for (CityTileMaterial* quad : quads) {
            SCOPED_TRACE(std::to_string(quad->geoTile.tx) + "/" + std::to_string(quad->geoTile.ty));
            EXPECT_EQ(quad->geoTile.zoom, 11);
            EXPECT_EQ(quad->tileStyle, TileStyle::Quorvane) << "the device draws the data style in its raw channels";
            EXPECT_TRUE(quad->IsTextureSet);
            // A texture being set says only that some picture arrived; the source shows that it
            // came from the packaged files.
            EXPECT_EQ(quad->pictureSource, CityTileMaterial::PictureSource::Builtin);
        }
        viewport->DestroyAreas();
        RunFrames(1);
    }
    engine::Paths::Reset();
}

// Each city's whole map fits the view it is shown in: every district's
// outline lies inside the map picture of a 1280 by 720 window (Liechtenstein
// is tall and narrow; its south was cut off at the bottom).
TEST_F(PackagedCityMapTest, EveryCitysDistrictsFitTheMapView) {
    const engine::testing::TemporaryFolder user("district-fit");
    ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    engine::Camera::SetScreenSize(1280, 720);
    for (const char* name : {"monaco", "liechtenstein"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<DistrictsData> city = ReadCity(name);
        ASSERT_TRUE(city);
        auto object = engine::GameObject::Create("View");
        auto* view = object.Get()->AddComponent<DistrictsViewSelectPanel>();
        auto* viewport = object.Get()->AddComponent<DistrictsViewport>();
        viewport->Init(view);
        // The view stands 20 pixels inside the window; the map takes its left 70 % less 10.
        viewport->image = std::make_shared<Viewport>();
        // The window less 20 pixels on each side is 1240 by 680, so the picture is 0.7 * 1240 - 10
        // = 858 wide and 680 high.
        viewport->image->SetCanvasRect({20, 20, 0.7f * 1240 - 10, 680});
        auto tags = std::make_shared<std::vector<DistrictDataTag*>>();
        engine::RoutineHandle spawn = viewport->StartRoutine(viewport->SpawnAreas(city, tags));
        ASSERT_TRUE(RunUntil([&] { return !spawn.IsRunning(); }, 600));
        ASSERT_TRUE(viewport->viewportCamera);
        ASSERT_FALSE(tags->empty());
        for (DistrictDataTag* tag : *tags) {
            SCOPED_TRACE(tag->DistrictsData->Name());
            ASSERT_TRUE(tag->polygon);
            int outside = 0;
            // Outline points are flat, so their y becomes the world's z at height 0. Points
            // without a window position are counted, giving one failure per district instead of
            // one per point.
            for (const engine::Vector2& p : tag->polygon->points())
                if (!viewport->viewportCamera->WindowPointOf(engine::Vector3{p.x, 0, p.y})) ++outside;
            EXPECT_EQ(outside, 0) << "of " << tag->polygon->points().size() << " outline points";
        }
        viewport->DestroyAreas();
        // Each round builds its own view, so the whole object goes before the next city, not just
        // its areas.
        engine::Object::Destroy(object.Get());
        RunFrames(1);
    }
    engine::Paths::Reset();
}

}  // namespace
