/*
 * Builds a real map through CityTileMap and waits, frame by frame, until it reports loaded or
 * failed. Both loaders follow the same path: read the districts, publish them through the level
 * data provider, point the global map services and the water mesh hook at the fixture, subscribe,
 * then generate. One loader reduces the result to plain values and resets the engine itself. The
 * other leaves the world standing and hands out the live area, so its caller does the clearing up.
 */
#pragma once
// A packaged city loaded as the game loads it, with its water districts, for
// the tests that check the packaged content against the districts it lands in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/loading/LoadingProgress.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/MapWaterService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"
#include "tests/mapdata/FixtureWebService.h"

namespace incidentstest {

class PackagedCityFixture : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        MessagePackOptions::InstallDefault();
        LoadingProgress::Reset();
    }
    void TearDown() override {
        // No SeamSwap member covers this hook, so it is set back to null by hand.
        WaterCityHooks::Get().meshXZ = nullptr;
        UserFolderFixture::TearDown();
        NavNode::CleanStatic();
        Navigation::CleanStatic();
    }
    SeamSwap<decltype(MapRootServices::water)> keptWater_{MapRootServices::water};
    SeamSwap<decltype(MapRootServices::city)> keptCity_{MapRootServices::city};

    // The point kinds of every district of a packaged city, by district name.
    std::map<std::string, std::set<PoiType>> DistrictKinds(const std::string& city = "monaco") {
        static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
        std::map<std::string, std::set<PoiType>> kinds;
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts(city);
        EXPECT_TRUE(monaco) << city;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto game = std::make_shared<LevelData>();
        game->districtsData = monaco;
        // The lambda holds its own shared_ptr, so the level data lives until the provider is
        // replaced after the load.
        LevelDataHelper::levelDataProvider() = [game] { return game; };
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        // Generation is started explicitly further down, once the callback is subscribed, so the
        // event cannot be missed.
        root->generateAtStart = false;
        MapRootServices::water = &waterService;
        MapRootServices::city = &cityService;
        WaterCityHooks::Get().meshXZ = MeshWater;
        bool loaded = false;
        engine::Subscription done = root->MapLoaded.Subscribe(
            [&](CityTileMap& map, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>& given, const GeoTile&) {
                // Set before the area is checked: a map that loads without an area still ends the
                // wait, and the result is then empty.
                loaded = true;
                const std::shared_ptr<CityArea> area = given ? given : map.cityArea;
                if (!area) return;
                // Districts that share a name are merged: one with PORT and another with WATER_SEA
                // give a single entry holding both kinds.
                for (District* d : area->GetAllDistricts())
                    if (d) kinds[d->DistrictName()].insert(d->existingPois.begin(), d->existingPois.end());
            });
        root->Init(true);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        // Testing Failed() as well ends the wait early when the map cannot load.
        FramesUntil([&] { return loaded || root->Failed(); }, 20000);
        // The callback captures locals by reference, so it must not outlive this call.
        done.Disconnect();
        LevelDataHelper::levelDataProvider() = nullptr;
        // ASSERT_ macros need a void function; here a failed load is recorded and the kinds are
        // still returned.
        EXPECT_TRUE(loaded);
        // Comes after the last use of root; the returned map holds only names and kinds, no
        // district pointers.
        engine::Engine::Reset();
        return kinds;
    }

    // Packaged Monaco's city area, kept until the test ends (the duty
    // controller holds it, as in a game).
    std::shared_ptr<CityArea> LoadArea() {
        static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts("monaco");
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game = std::make_shared<LevelData>();
        game->districtsData = monaco;
        // Copies the member pointer instead of capturing the fixture. The provider stays set on
        // return, so the test clears it, releases the manager's area and resets the engine when
        // done.
        LevelDataHelper::levelDataProvider() = [g = game] { return g; };
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        MapRootServices::water = &waterService;
        MapRootServices::city = &cityService;
        WaterCityHooks::Get().meshXZ = MeshWater;
        // Stays null if the load fails or brings no area, and nothing is reported here, so callers
        // must check the result.
        std::shared_ptr<CityArea> area;
        bool loaded = false;
        engine::Subscription done = root->MapLoaded.Subscribe(
            [&](CityTileMap& map, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>& given, const GeoTile&) {
                loaded = true;
                area = given ? given : map.cityArea;
            });
        root->Init(true);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        FramesUntil([&] { return loaded || root->Failed(); }, 20000);
        done.Disconnect();
        if (manager) manager->cityArea = area;
        return area;
    }

    // Not owned: the game object's component, set only by LoadArea and not to be used after the
    // engine is reset.
    GameManager* manager = nullptr;
    std::shared_ptr<LevelData> game;

    // The water districts' meshes, as the game makes them.
    static engine::Routine MeshWater(std::shared_ptr<const Polygon> polygon, std::shared_ptr<WaterMeshResponse> out,
                                     std::string name) {
        // Shared with the nested routine, which fills it; the mesh can be read only after the
        // yield has finished.
        auto built = std::make_shared<MeshAddOns::MeshRespons>();
        co_yield MeshAddOns::MeshXZ(std::move(polygon), built, std::move(name), false);
        out->mesh = built->mesh;
    }

    // The services are members, not locals, because the global pointers still refer to them after
    // a loader returns.
    MapWaterService waterService;
    MapCityAreaService cityService;
};

}  // namespace incidentstest
