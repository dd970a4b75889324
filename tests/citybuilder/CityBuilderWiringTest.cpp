// What the city builder's install fills: the roads' car capacity and the
// jams' look, the map pictures and the water meshes.
#include "citybuilder/CityBuilderWiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/loading/SceneLoader.h"
#include "app/state/GameState.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/WayTrafficMaterial.h"
#include "citybuilder/traffic/TrafficSegment.h"
#include "engine/console/Console.h"
#include "engine/console/SetCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "foundation/updates/UpdateSystem.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/MapServices.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/water/WaterCityHooks.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/duty/DutyDiagnostics.h"

namespace {

// Each test installs the library afresh; the slots it fills get back what
// they held, so the library's other tests in the same process see no install.
class CityBuilderWiringTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CityBuilderWiring::Install();
    }
    void TearDown() override {
        NavConnection::SetRoadCapacityLimit({});
        DutyDiagnostics::Remove("citybuilder");
        EngineFixture::TearDown();
    }

    SeamSwap<Seam<ITrafficSegmentLook>> look{TrafficSegment::look};
    SeamSwap<Seam<IMapTileGrid>> tileGrid{MapRootServices::tileGrid};
    SeamSwap<Seam<IMapWater>> water{MapRootServices::water};
    SeamSwap<SeamFn<void()>> compress{UpdateSystem::hooks.compressTileTexture};
    SeamSwap<SeamFn<void()>> reduce{UpdateSystem::hooks.reduceTileRam};
    SeamSwap<WaterCityHooks::Mesher> mesher{WaterCityHooks::Get().meshXZ};
};

// The map pictures' materials, their per-frame compression and trimming
// steps, their class-wide clean-up and the developer's picture scene command.
TEST_F(CityBuilderWiringTest, MapPicturesHaveTheirMaterialsFrameStepsAndCleanUp) {
    EXPECT_TRUE(engine::MaterialLibrary::IsRegistered(MapMaterials::kMapTile));
    EXPECT_TRUE(engine::MaterialLibrary::IsRegistered(MapMaterials::kTrafficJam));
    ASSERT_TRUE(UpdateSystem::hooks.compressTileTexture);
    ASSERT_TRUE(UpdateSystem::hooks.reduceTileRam);
    CityTileMaterial::textureToComres = {std::make_shared<engine::Texture2D>(2, 2)};
    UpdateSystem::hooks.compressTileTexture();
    EXPECT_TRUE(CityTileMaterial::textureToComres.empty());
    const int calls = CityTileMaterial::checkAndReduceRamCount;
    UpdateSystem::hooks.reduceTileRam();
    EXPECT_EQ(CityTileMaterial::checkAndReduceRamCount, calls + 1);
    CityTileMaterial::textureToComres = {std::make_shared<engine::Texture2D>(2, 2)};
    SceneLoader::ODCleanStatic1All();
    EXPECT_TRUE(CityTileMaterial::textureToComres.empty());
    // A developer command: found while the configuration turns those on.
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EXPECT_NE(console.Find("ShowMapPictures"), nullptr);
    console.SetDeveloperCommands(developer);
}

// The water districts' meshes come from the city builder's triangulation.
TEST_F(CityBuilderWiringTest, WaterDistrictMeshesComeFromTheCityBuilder) {
    auto set = std::make_shared<WaterDistrictPolygons>(
        Polygon::PolygonWithPoints({{10, -10}, {30, -10}, {30, -30}, {10, -30}}),
        std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f), 40.0f, 40.0f);
    engine::RoutineRunnerForTests runner;
    runner.Start(WaterDistrictPolygons::GenerateMeshes(set));
    runner.RunToEnd();
    ASSERT_NE(set->WaterMesh, nullptr) << "no mesher installed";
    EXPECT_EQ(set->WaterMesh->name, "waterPolygon");
    EXPECT_FALSE(set->WaterMesh->triangles().empty());
    ASSERT_NE(set->DeepWaterMesh, nullptr);
}

// The traffic's tuning and the tiles' counts come with the city builder's install.
TEST_F(CityBuilderWiringTest, TheTrafficTuningAndTileCommandsJoinTheGameplaySet) {
    const engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    for (const char* name : {"SetFasterUnJam", "SetFasterUnJam2", "SetChangePropertyBlock", "ShowCountCityTileMaterial",
                             "ShowmemoryLogs"}) {
        SCOPED_TRACE(name);
        const auto entry = std::find_if(set.Entries().begin(), set.Entries().end(),
                                        [&](const engine::SetCommand& e) { return e.command.name == name; });
        ASSERT_NE(entry, set.Entries().end());
        EXPECT_EQ(entry->access, engine::SetAccess::Developer);
    }
}

// The roads' car capacity comes from the traffic display.
TEST_F(CityBuilderWiringTest, RoadsGetTheirCarCapacity) {
    auto from = NavNode::Create(1, {}, nullptr, false);
    auto to = NavNode::Create(2, {}, nullptr, false);
    auto road = std::make_shared<NavConnection>(1, false, from.get(), to.get(), nullptr, 0, false, 100.0f,
                                                std::nullopt, "", 1);
    EXPECT_NEAR(road->roadCapacity, 7.5f, 1e-3);
    NavNode::CleanStatic();
}

// A jammed congestion cell shows the map's jam material on its own object.
TEST_F(CityBuilderWiringTest, JammedRoadCellsAreDrawn) {
    auto object = engine::GameObject::Create("jam cell");
    object->AddComponent<engine::MeshRendererComponent>()->renderer->mesh =
        std::make_shared<engine::Mesh>(engine::Mesh::Quad());
    auto* segment = object->AddComponent<TrafficSegment>();
    segment->roadCapacityLimit = 8;
    segment->CongestionForward = 4;
    TrafficSegment::mode = WayCongestionDisplayMode::LIT_JAMS;
    TrafficSegment::Look().UpdateDisplayFast(*segment, false);
    auto* material = object->GetComponent<WayTrafficMaterial>();
    ASSERT_NE(material, nullptr) << "the segment look is installed";
    EXPECT_TRUE(object->activeSelf());
    segment->CongestionForward = 2.9f;  // under three eighths of the cell's capacity
    TrafficSegment::Look().UpdateDisplayFast(*segment, false);
    EXPECT_FALSE(object->activeSelf());
    engine::Object::Destroy(object);
}

}  // namespace
