/*
 * Builds city areas from a small hand-made grid and from packaged cities, then checks how records,
 * border points, station links and hospitals end up in the districts. The build is a routine that
 * waits for a worker, so each test starts it on a component, runs frames until it ends and reads
 * the answer from a shared response object. It empties tiles in place, so every build needs fresh
 * input. The stop flag is static and shared by all builds, which is why the fixture clears it on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "app/state/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/CityAreaFactory.h"
#include "city/area/District.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/render/Texture.h"
#include "city/area/MapCityAreaService.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "engine/render/RenderComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "citybuilder/loading/POIObject.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/MapServices.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/OsmBuilding.h"
#include "mapdata/poi/SpawnPoints.h"

using engine::Vector3;

namespace {

// District ids, used both in the tiles' intersectingAreas and as DistrictBounds ids; the two must
// agree for a tile's records to find their district.
constexpr std::int64_t kWest = 11, kEast = 22, kFar = 33;

std::shared_ptr<DistrictBounds> Rect(std::int64_t id, float x0, float x1, float z0, float z1) {
    auto d = std::make_shared<DistrictBounds>();
    d->id = id;
    d->name = "d" + std::to_string(id);
    OsmPolygon ring;
    // Four corners, without repeating the first one. Callers give the larger z first, since the
    // map runs from z = 0 down into negative z; swapping the two would reverse the winding.
    ring.worldCoordinates = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
    d->bounds.push_back(ring);
    return d;
}

std::shared_ptr<OsmRoute> Road(std::int64_t id, std::int64_t a, std::int64_t b, Vector3 p, Vector3 q, int roadClass = 1) {
    auto r = std::make_shared<OsmRoute>();
    r->id = id;
    r->source = a;
    r->target = b;
    // Ordinary test roads keep class 1. The value -1 must stay free, because the tests recognise
    // the factory's station links by it.
    r->roadClass = static_cast<std::int16_t>(roadClass);
    r->worldCoordinates = {p, q};
    return r;
}

template <class S>
std::shared_ptr<S> At(std::int64_t id, Vector3 p, std::string type = {}) {
    auto s = std::make_shared<S>();
    s->id = id;
    s->worldCoordinates = {p};
    // The branch is compiled only for OsmPOI, so other record types need no type member. A type
    // passed for a building is dropped without notice.
    if constexpr (std::is_same_v<S, OsmPOI>) s->type = type;
    return s;
}

// 3 x 2 tiles of side 4: a lattice of road rows every 0.5 units (joined by
// two columns at the grid's sides), two districts splitting the grid at
// x = 6 (the middle tile column is shared), and a third district far away.
struct Fixture {
    std::vector<std::shared_ptr<CityData>> tiles;
    std::shared_ptr<DistrictsData> data = std::make_shared<DistrictsData>();
    std::size_t roads = 0;

    Fixture() {
        // Row by row, x running fastest, so that the tile (x, y) is at index y * 3 + x. Tile()
        // relies on this order.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                auto t = std::make_shared<CityData>();
                t->localX = x;
                t->localY = y;
                // The tile columns cover x = 0 to 4, 4 to 8 and 8 to 12. The border at x = 6 cuts
                // the middle one, so it names both districts and its records must be sorted one by
                // one.
                t->intersectingAreas = x == 0 ? std::vector<std::int64_t>{kWest}
                                     : x == 1 ? std::vector<std::int64_t>{kWest, kEast}
                                              : std::vector<std::int64_t>{kEast};
                tiles.push_back(t);
            }
        // Gives every lattice node its own id, as iz stays below 100: (0, 0) is 1000 and (24, 16)
        // is 3416. That leaves 999 for the stub's loose end and the low numbers for the factory's
        // station nodes.
        auto node = [](int ix, int iz) { return 1000 + ix * 100 + iz; };
        std::int64_t id = 1;
        auto put = [&](const std::shared_ptr<OsmRoute>& r) {
            Tile(r->GetPoint()).highways.push_back(r);
            ++roads;
        };
        // 17 rows of 24 roads make 408, the two side columns add 32 and the stub 1, so the city
        // has 441 roads. Row roads have their centres at quarters such as x = 5.75 or 6.25, so
        // none sits on the border at x = 6.
        for (int iz = 0; iz <= 16; ++iz)
            for (int ix = 0; ix < 24; ++ix)
                put(Road(id++, node(ix, iz), node(ix + 1, iz), {ix * 0.5f, 0, -iz * 0.5f},
                         {(ix + 1) * 0.5f, 0, -iz * 0.5f}));
        for (int ix : {0, 24})
            for (int iz = 0; iz < 16; ++iz)
                put(Road(id++, node(ix, iz), node(ix, iz + 1), {ix * 0.5f, 0, -iz * 0.5f},
                         {ix * 0.5f, 0, -(iz + 1) * 0.5f}));
        // A stub off the top-left corner node, its centre in the corner's cell.
        put(Road(id++, node(0, 0), 999, {0, 0, 0}, {0, 0, 0.2f}));
        // Stations and buildings on road cells, one on each side; a school in the east.
        Tile({2.25f, 0, -1}).poi.push_back(At<OsmPOI>(501, {2.25f, 0, -1}, "police"));
        Tile({9.25f, 0, -3}).poi.push_back(At<OsmPOI>(502, {9.25f, 0, -3}, "hospital"));
        Tile({9.25f, 0, -5}).poi.push_back(At<OsmPOI>(503, {9.25f, 0, -5}, "school"));
        // Both buildings lie in the shared middle tile, at x = 5.25 and 6.75. Only their position,
        // not their tile, can tell that the first is western and the second eastern.
        Tile({5.25f, 0, -2}).buildings.push_back(At<OsmBuilding>(601, {5.25f, 0, -2}));
        Tile({6.75f, 0, -2}).buildings.push_back(At<OsmBuilding>(602, {6.75f, 0, -2}));
        // A record kept by another tile too: only the copy with coordinates counts.
        auto copy = std::make_shared<OsmBuilding>();
        // It goes into a tile that belongs to the east alone, so if it were counted the east would
        // list two buildings instead of one.
        copy->id = 601;
        tiles[2]->buildings.push_back(copy);

        // West and east reach one unit beyond the grid, so that roads on its outer edge still fall
        // inside a district. The far one touches no tile and so gets no road.
        data->areas = {Rect(kWest, -1, 6, 1, -9), Rect(kEast, 6, 13, 1, -9), Rect(kFar, 100, 101, 1, -1)};
    }
    CityData& Tile(Vector3 p) {
        // The clamp keeps points on the outer edge in the last tile: x = 12 gives 3 and becomes 2,
        // z = -8 gives 2 and becomes 1. A point at (9.25, 0, -5) gives x = 2 and y = 1, which is
        // index 5.
        const int x = std::clamp(static_cast<int>(p.x / 4), 0, 2), y = std::clamp(static_cast<int>(-p.z / 4), 0, 1);
        return *tiles[static_cast<std::size_t>(y * 3 + x)];
    }
};

class CityAreaFactoryTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flag is static, and one test below sets it to true. Left set, it would end the next
        // build without an answer.
        MapRootThreads::END_THREADS = false;
    }
    void TearDown() override {
        MapRootThreads::END_THREADS = false;
        EngineFixture::TearDown();
    }

    // Runs the build to its end; answers the city area (none when it gave none).
    CityArea* Build(CityAreaFactory& factory, std::shared_ptr<DistrictsData> data,
                    std::vector<std::shared_ptr<CityData>> tiles) {
        // Root, runner and response are members so that the area outlives this call and a test can
        // start further routines on the same runner.
        root = engine::GameObject::Create("root");
        response = std::make_shared<engine::RoutineResponse<engine::Handle<CityArea>>>();
        runner = root->AddComponent<Runner>();
        // The tiles vector is passed by value, but the CityData objects behind it are shared. The
        // caller therefore sees its own tiles changed after the build.
        auto handle = runner->StartRoutine(factory.CreateCityArea(root->transform(), std::move(data), 3, 2, nullptr,
                                                                  std::move(tiles), response, nullptr, false));
        // Frames run far faster than the worker: allow many before giving up.
        EXPECT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 10000000));
        // Null when the routine ended without filling the response, which is how the failure tests
        // tell a stopped build from an empty city.
        return response->responseObject.Get();
    }

    struct Runner : engine::Component {};
    engine::Handle<engine::GameObject> root;
    Runner* runner = nullptr;
    std::shared_ptr<engine::RoutineResponse<engine::Handle<CityArea>>> response;
};

TEST_F(CityAreaFactoryTest, SortsTheGeneratedCityIntoItsDistricts) {
    Fixture city;
    ASSERT_GE(city.roads, 300u);
    CityAreaFactory factory;
    CityArea* area = Build(factory, city.data, city.tiles);
    ASSERT_TRUE(area);

    // The far district had no road: dropped from the city, its object kept.
    ASSERT_EQ(factory.districts.size(), 2u);
    ASSERT_EQ(area->Districts.size(), 2u);
    EXPECT_EQ(area->Districts[0]->DistrictBounds->id, kWest);
    // Three district objects and the outside spawn points.
    EXPECT_EQ(area->transform()->childCount(), 4);
    ASSERT_TRUE(area->spawnPoints);
    EXPECT_TRUE(area->spawnPoints->HasPoiOfType(PoiType::BORDER_ROAD));

    // Relies on the factory keeping the order of the input areas, with the far district dropped
    // from the end.
    auto& west = *factory.districts[0];
    auto& east = *factory.districts[1];
    // Records go to the first district that contains their centre; the
    // wholly-inside tiles moved whole.
    for (auto& r : west.Highways) EXPECT_LE(r->GetPoint().x, 6.0f) << r->id;
    for (auto& r : east.Highways) EXPECT_GE(r->GetPoint().x, 6.0f) << r->id;
    // With the two position checks above, this shows that no road was lost or taken twice: 221 in
    // the west, stub included, and 220 in the east make 441.
    EXPECT_EQ(west.Highways.size() + east.Highways.size(), city.roads);
    ASSERT_EQ(west.Buildings.size(), 1u);
    EXPECT_EQ(west.Buildings[0]->id, 601);
    ASSERT_EQ(east.Buildings.size(), 1u);
    EXPECT_EQ(east.Buildings[0]->id, 602);
    for (auto& r : west.Highways) EXPECT_EQ(r->districtId, kWest);
    for (auto& t : city.tiles) {
        // An empty list passes as well as one whose entries were moved out and left null. The
        // middle column is let through, as its records are shared out between two districts.
        EXPECT_TRUE(std::all_of(t->highways.begin(), t->highways.end(), [](auto& r) { return !r; }) ||
                    t->localX == 1)
            << "a tile inside one district is emptied in place";
    }

    // Border points: where the grid edges meet roads; the id of (2, 0, -8).
    const auto& rest = *factory.remaining;
    // The checks below read an id as -z * 1000000 + x, in whole units: 8000002 is (2, 0, -8),
    // 7000012 is (12, 0, -7) and the corner at the origin is 0.
    std::set<std::int64_t> ids;
    for (auto& p : rest.poi)
        if (p->type == "border_road") ids.insert(p->id);
    EXPECT_TRUE(ids.count(8000002)) << "bottom edge at x = 2";
    // A border point needs a road whose centre rounds to the candidate's
    // half-unit cell: the lattice has none at the corner, the stub does.
    EXPECT_TRUE(ids.count(0)) << "top-left corner";
    EXPECT_TRUE(ids.count(7000012)) << "right edge at z = -7";
    // 8000013 would be x = 13 on the bottom edge, one unit past the grid's width of 12.
    EXPECT_FALSE(ids.count(12 + 8000000 + 1)) << "nothing beyond the grid";
    std::set<float> sideZ;
    // A multiple of 1000000 has x = 0, so it lies on the left edge. The corners 0 and 8000000 are
    // left out, and 7000000 becomes z = -7.
    for (std::int64_t id : ids)
        if (id % 1000000 == 0 && id != 0 && id != 8000000) sideZ.insert(-static_cast<float>(id / 1000000));
    EXPECT_EQ(sideZ, (std::set<float>{-7, -6, -5, -4})) << "left-edge candidates whole units only at z = -4 .. -7";

    // Station links: new node ids fill the gaps above 1 and no road uses them.
    std::set<std::int64_t> sources;
    std::vector<std::shared_ptr<OsmRoute>> links;
    // Splits the graph by class: links go into their own list, and other roads give their source
    // node. The cast to void is needed because both arms of the conditional must have the same
    // type.
    for (auto& r : factory.RoadGraph()) (r->roadClass == -1 ? links.push_back(r) : (void)sources.insert(r->source));
    // Police and hospital of the map, and the fire station the city lacked.
    ASSERT_EQ(links.size(), 3u);
    // The lattice uses no node id below 999, so the three links take 1, 2 and 3 in their order in
    // the graph. The school gets no link.
    EXPECT_EQ(links[2]->source, 3);
    EXPECT_EQ(links[0]->source, 1);
    EXPECT_EQ(links[1]->source, 2);
    for (auto& l : links) EXPECT_FALSE(sources.count(l->source));
    EXPECT_EQ(links[0]->districtId, kWest);
    // A link begins at the station itself; this one starts at the police station's position.
    EXPECT_EQ(links[0]->worldCoordinates.front(), (Vector3{2.25f, 0, -1}));
}

// The map root's service hands its materials on: with them every district
// draws its border in the map's border colour, without them none does.
TEST_F(CityAreaFactoryTest, TheMapRootServiceDrawsBordersWithTheMapsMaterials) {
    MapMaterials::Register();
    for (bool withLook : {true, false}) {
        SCOPED_TRACE(withLook);
        // Made anew in each pass, because a build empties the tiles it is given.
        Fixture city;
        const std::shared_ptr<TerrabindMaterials> look = withLook ? TerrabindMaterials::World() : nullptr;
        MapCityAreaService service;
        auto result = std::make_shared<CityAreaResult>();
        root = engine::GameObject::Create("root");
        runner = root->AddComponent<Runner>();
        auto handle = runner->StartRoutine(service.CreateCityArea(root->transform(), city.data, 3, 2, look, city.tiles,
                                                                  nullptr, nullptr, result));
        ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 10000000));
        ASSERT_TRUE(result->area);
        // Two and not three, as the far district has no roads and is dropped here too.
        ASSERT_EQ(result->districtCount, 2);
        for (auto& d : result->area->Districts) {
            District* district = d.Get();
            ASSERT_TRUE(district);
            if (!withLook) {
                EXPECT_TRUE(district->borderRenderers.empty());
                continue;
            }
            ASSERT_FALSE(district->borderRenderers.empty());
            engine::LineRendererComponent* line = district->borderRenderers.front().Get();
            ASSERT_TRUE(line);
            EXPECT_EQ(line->renderer->startColor, look->boundaryColor);
            // A rectangle has four corners, and repeating the first one closes the ring, which
            // makes at least five positions.
            EXPECT_GE(line->renderer->positions.size(), 5u) << "a closed ring";
        }
        // The area is handed on as its own expiring handle (the same owner,
        // not a pointer of its own that nothing lets go).
        std::weak_ptr<CityArea> handed = result->area;
        {
            // Neither handle ordering before the other means that both share one control block.
            // The inner scope matters: a surviving own would keep the area alive and fail the
            // expiry check below.
            const std::shared_ptr<CityArea> own = result->area->SharedHandle();
            EXPECT_FALSE(own.owner_before(result->area) || result->area.owner_before(own));
        }
        // The result owns a share of the area, so it must let go before the weak handle can
        // expire. The frames after Destroy let the engine finish the removal.
        result.reset();
        engine::Destroy(root);
        RunFrames(2);
        EXPECT_TRUE(handed.expired()) << "no holder points at the destroyed area";
    }
}

TEST_F(CityAreaFactoryTest, WithoutDistrictsDataOneDefaultDistrictCoversTheGrid) {
    Fixture city;
    CityAreaFactory factory;
    CityArea* area = Build(factory, nullptr, city.tiles);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->Districts.size(), 1u);
    District* d = area->Districts[0].Get();
    EXPECT_EQ(d->DistrictName(), "default");
    const engine::Rect b = d->SelectionArea->bounds();
    // The grid covers x = 0 to 12 and z = -8 to 0. The default district adds 4 units, one tile
    // side, all round: x from -4 to 16 is 20 wide, and z from -12 to 4 is 16 high.
    EXPECT_EQ(b.x, -4);
    EXPECT_EQ(b.y, -12);
    EXPECT_EQ(b.width, 20);
    EXPECT_EQ(b.height, 16);
    EXPECT_EQ(factory.districts[0]->Highways.size(), city.roads);
}

TEST_F(CityAreaFactoryTest, NoDistrictWithRoadsGivesAnEmptyRoadGraph) {
    Fixture city;
    city.data->areas = {Rect(kFar, 100, 101, 1, -1)};
    // The tiles claim to touch the far district, yet none of their roads lies inside it. Every
    // district is dropped, but the build still answers with an area, unlike a build that failed.
    for (auto& t : city.tiles) t->intersectingAreas = {kFar};
    CityAreaFactory factory;
    CityArea* area = Build(factory, city.data, city.tiles);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->Districts.empty());
    EXPECT_TRUE(factory.RoadGraph().empty());
}

struct ThrowingFactory : CityAreaFactory {
    // Replaces one step of the build with a failure, so the error path can be tested with
    // otherwise good input.
    void AssignPoisToDistrictsThread(std::vector<std::shared_ptr<CityData>>) override {
        throw std::runtime_error("tile broke");
    }
};

TEST_F(CityAreaFactoryTest, WorkerExceptionAndStopFlagEndTheBuildWithoutAnAnswer) {
    {
        // Lives in this block alone, so it sees the log of the throwing build and not that of the
        // stopped one.
        engine::LogCapture log;
        Fixture city;
        ThrowingFactory factory;
        EXPECT_EQ(Build(factory, city.data, city.tiles), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tile broke")) << "raised again on the main thread";
    }
    {
        Fixture city;
        CityAreaFactory factory;
        // Set before the build starts and cleared again by TearDown. Build also expects the
        // routine to end, so a stop that left it waiting would fail the test.
        MapRootThreads::END_THREADS = true;
        EXPECT_EQ(Build(factory, city.data, city.tiles), nullptr);
        EXPECT_TRUE(factory.RoadGraph().empty());
    }
}

TEST_F(CityAreaFactoryTest, DaughterSchoolDistrictIsStableAndOutOfRangeIsSkipped) {
    // Two factories are asked, so the equal answer cannot come from a value that one object has
    // kept.
    CityAreaFactory a, b;
    const auto first = a.DaughterSchoolIndex(5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, b.DaughterSchoolIndex(5)) << "the same draw for the same seed";
    EXPECT_GE(*first, 0);
    EXPECT_LT(*first, 5);
    // With no districts there is no index to give, so the answer is empty rather than 0.
    EXPECT_FALSE(a.DaughterSchoolIndex(0));
}

// Station markers as the game makes them.
struct MarkerServices : PoiMarkerServices {
    void SetPoiType(engine::GameObject& marker, PoiType type, const std::shared_ptr<IObjectOnMap>& object) override {
        // An existing POIObject is reused, so setting the type again does not put a second one on
        // the same marker.
        auto* poi = marker.GetComponent<POIObject>();
        (poi ? poi : marker.AddComponent<POIObject>())->SetPoiType(type, object);
    }
};

// Hospitals marked full leave their district's list and come back to their
// own places when unmarked, whatever the order of the unmarking.
TEST_F(CityAreaFactoryTest, FullHospitalsLeaveTheirDistrictAndComeBackInPlace) {
    MarkerServices markers;
    // Has to be in place before the build for the markers to be made. It is declared after
    // markers, so it is destroyed first, while the object it points to still lives.
    SeamSwap installed(PoiMarkerServices::services, &markers);
    Fixture city;
    // Together with hospital 502 this gives the east two, so that their order can be checked; the
    // west gets one, which stays usable throughout.
    city.Tile({11.25f, 0, -3}).poi.push_back(At<OsmPOI>(504, {11.25f, 0, -3}, "hospital"));
    city.Tile({3.25f, 0, -5}).poi.push_back(At<OsmPOI>(505, {3.25f, 0, -5}, "hospital"));
    CityAreaFactory factory;
    CityArea* area = Build(factory, city.data, city.tiles);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->Districts.size(), 2u);
    District* west = area->Districts[0].Get();
    District* east = area->Districts[1].Get();
    auto hospitalsOf = [](District* d) {
        const PoiObjects* list = d->POI()->GetPoisOfType(PoiType::HOSPITAL);
        // Returns a copy, so the lists taken before the marking do not change with the district. A
        // missing list counts as an empty one.
        return list ? *list : PoiObjects{};
    };
    auto markerOf = [](const std::shared_ptr<IObjectOnMap>& h) {
        auto* go = std::dynamic_pointer_cast<OsmPOI>(h)->poiObject.Get();
        return go ? go->GetComponent<POIObject>() : nullptr;
    };
    const PoiObjects eastBefore = hospitalsOf(east), westBefore = hospitalsOf(west);
    ASSERT_EQ(eastBefore.size(), 2u);
    ASSERT_EQ(westBefore.size(), 1u);
    ASSERT_TRUE(markerOf(eastBefore[0]));

    area->MarkDeletePoi({eastBefore[0]});
    EXPECT_EQ(hospitalsOf(east), PoiObjects{eastBefore[1]});
    EXPECT_TRUE(east->ListsPoiType(PoiType::HOSPITAL));
    EXPECT_FALSE(markerOf(eastBefore[0])->colliderEnabled) << "the marker shows full";
    EXPECT_TRUE(markerOf(eastBefore[1])->colliderEnabled);
    area->MarkDeletePoi({eastBefore[1]});
    EXPECT_FALSE(east->ListsPoiType(PoiType::HOSPITAL)) << "no usable hospital left";
    EXPECT_EQ(area->GetPoisOfType(PoiType::HOSPITAL), westBefore) << "a full hospital leaves the list";
    // Asked repeatedly, because a choice that still counted the two full hospitals might return
    // one of them only on a later call.
    for (int i = 0; i < 3; ++i) {
        const auto next = area->GetNextStation(PoiType::HOSPITAL);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->position, westBefore[0]->GetPoint()) << "never handed out full";
    }
    EXPECT_TRUE(west->ListsPoiType(PoiType::HOSPITAL));

    // The second hospital comes back first. Simply appending the first one afterwards would give
    // the reversed order, so the last comparison shows that each returns to its own place.
    area->UnMarkDeletePoi({eastBefore[1]});
    EXPECT_TRUE(east->ListsPoiType(PoiType::HOSPITAL));
    EXPECT_EQ(hospitalsOf(east), PoiObjects{eastBefore[1]});
    area->UnMarkDeletePoi({eastBefore[0]});
    EXPECT_EQ(hospitalsOf(east), eastBefore) << "the list order of before";
    EXPECT_EQ(hospitalsOf(west), westBefore);
    for (auto& h : eastBefore) {
        EXPECT_FALSE(h->GetMarkFull());
        EXPECT_TRUE(markerOf(h)->colliderEnabled);
    }
    // The type was dropped when the list ran empty and added on its return; exactly one entry
    // shows that unmarking the second hospital did not add it again.
    EXPECT_EQ(std::count(east->existingPois.begin(), east->existingPois.end(), PoiType::HOSPITAL), 1);

    // The full-hospital event: one hospital removed, the other marked full;
    // unmarking brings back only the marked one, adding back the other.
    const auto removed = area->DeletePoi(PoiType::HOSPITAL, eastBefore[0]->GetPoint());
    ASSERT_EQ(removed, eastBefore[0]);
    area->MarkDeletePoi({eastBefore[1]});
    area->UnMarkDeletePoi({eastBefore[1]});
    EXPECT_EQ(hospitalsOf(east), PoiObjects{eastBefore[1]}) << "the removed hospital stays out";
    area->AddPoi(removed, PoiType::HOSPITAL);
    area->MarkDeletePoi({eastBefore[1]});
    // The hospital added back is an ordinary entry again, so it stays listed while the other one
    // is marked full. Afterwards only the number is checked, not the order.
    EXPECT_EQ(hospitalsOf(east), PoiObjects{eastBefore[0]});
    area->UnMarkDeletePoi({eastBefore[1]});
    EXPECT_EQ(hospitalsOf(east).size(), 2u);
}

}  // namespace

#include "PackagedCities.h"
#include "mapdata/poi/AreaPOI.h"

namespace {

// The factory builds each packaged city as the map root hands it over.
TEST_F(CityAreaFactoryTest, BuildsThePackagedCitiesWithEveryDistrict) {
    for (const char* name : {"monaco", "liechtenstein"}) {
        SCOPED_TRACE(name);
        PackagedCity city = LoadPackagedCity(name);
        ASSERT_FALSE(city.tiles.empty());
        ASSERT_FALSE(city.districts->areas.empty());
        CityAreaFactory factory;
        root = engine::GameObject::Create("root");
        response = std::make_shared<engine::RoutineResponse<engine::Handle<CityArea>>>();
        runner = root->AddComponent<Runner>();
        auto handle = runner->StartRoutine(factory.CreateCityArea(root->transform(), city.districts, city.w, city.h,
                                                                  nullptr, city.tiles, response, nullptr, true));
        ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 10000000));
        CityArea* area = response->responseObject.Get();
        ASSERT_TRUE(area);
        // Every district's preview is framed on its own area from above; with
        // nothing to draw with (headless) it stays undrawn.
        for (auto& d : factory.districts) {
            District* district = d->District();
            ASSERT_TRUE(district->texture) << district->DistrictName();
            EXPECT_EQ(district->texture->width(), District::kPreviewSize);
            EXPECT_EQ(district->texture->name, "FromDistrict");
            ASSERT_TRUE(district->PreviewCamera());
            const engine::Camera& framing = *district->PreviewCamera();
            const engine::Rect bounds = district->SelectionArea->bounds();
            EXPECT_TRUE(bounds.Contains({framing.position.x, framing.position.z}));
            // Half of the longer side would just fit the area, and 0.55 leaves a small margin. An
            // area of 20 by 16 gives 11.
            EXPECT_FLOAT_EQ(framing.orthographicSize, 0.55f * std::max(bounds.width, bounds.height));
            EXPECT_EQ(framing.targetTexture, district->texture);
            // The target texture already exists, as checked above, but this accessor gives null
            // while nothing has been drawn into it.
            EXPECT_EQ(district->PreviewTexture(), nullptr);
        }
        // Every district of the data, each once: the same ids, not just as many.
        std::vector<int64_t> wanted, built;
        for (const auto& bounds : city.districts->areas) wanted.push_back(bounds->id);
        for (auto& d : factory.districts) built.push_back(d->DistrictBounds()->id);
        // Sorting makes the comparison independent of order, while vectors, unlike sets, still
        // show a district that was built twice.
        std::sort(wanted.begin(), wanted.end());
        std::sort(built.begin(), built.end());
        EXPECT_EQ(built, wanted) << "every district has roads";
        ASSERT_EQ(area->Districts.size(), city.districts->areas.size());
        std::size_t stations = 0, daughterSchools = 0;
        for (auto& d : factory.districts) {
            ASSERT_TRUE(d->poi) << d->DistrictBounds()->name;
            EXPECT_FALSE(d->Highways.empty());
            for (auto& r : d->Highways) EXPECT_EQ(r->districtId, d->DistrictBounds()->id);
            stations += d->GetUnitsStations().size();
            const auto& kinds = d->District()->existingPois;
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), PoiType::ROAD), kinds.end());
            daughterSchools += std::count(kinds.begin(), kinds.end(), PoiType::DAUGHTER_SCHOOL);
        }
        // Counted over all districts, since the factory picks a single one of them for the
        // daughter's school.
        EXPECT_EQ(daughterSchools, 1u);
        std::size_t links = 0;
        for (auto& r : factory.RoadGraph()) links += r->roadClass == -1;
        EXPECT_GT(factory.RoadGraph().size(), 1000u);
        EXPECT_GE(stations, 3u);
        EXPECT_GT(links, 0u);
        EXPECT_LE(links, stations) << "one link at most per station";
        ASSERT_TRUE(area->spawnPoints);
        EXPECT_FALSE(area->mapIndexes.empty());
        // The finished city is removed before the next pass replaces root and runner, so the two
        // cities do not exist side by side.
        engine::Destroy(root);
        RunFrames(2);
    }
}


// Every district's closest-hospital search ends on one of the city's
// hospitals: the extract's, or those the factory added where the city has too
// few. A district with hospitals of its own answers from its own.
TEST_F(CityAreaFactoryTest, ClosestHospitalFromEveryMonacoDistrictIsOneOfTheCitysHospitals) {
    PackagedCity city = LoadPackagedCity("monaco");
    ASSERT_FALSE(city.tiles.empty());
    std::vector<Vector3> extract;
    // The positions are copied before Build runs, so the later comparison does not lean on records
    // that the build may move. Null entries are skipped.
    for (auto& p : city.merged->poi)
        if (p && p->type == "hospital") extract.push_back(p->GetPoint());
    ASSERT_FALSE(extract.empty());
    CityAreaFactory factory;
    CityArea* area = Build(factory, city.districts, city.tiles);
    ASSERT_TRUE(area);
    ASSERT_FALSE(area->Districts.empty());
    // Takes lists of positions as well as lists of record pointers and picks the way to read the
    // position at compile time. Points closer than 0.01 count as the same, and an empty list gives
    // false.
    auto among = [](const Vector3& at, const auto& points) {
        return std::any_of(points.begin(), points.end(), [&](const auto& p) {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Vector3>) return Vector3::Distance(p, at) < 0.01f;
            else return Vector3::Distance(p->GetPoint(), at) < 0.01f;
        });
    };
    const auto all = area->GetPoisOfType(PoiType::HOSPITAL);
    for (const Vector3& at : extract) EXPECT_TRUE(among(at, all)) << "every extract hospital is in service";
    int withOwn = 0;
    for (auto& h : area->Districts) {
        District* d = h.Get();
        SCOPED_TRACE(d->DistrictName());
        auto result = std::make_shared<ClosestPoiResponse>();
        // Runs on the runner that Build left behind. The search is a routine too, so its answer
        // can be read only after it has ended and HasValue has been checked.
        auto search = runner->StartRoutine(area->GetClosestPoiOfType(PoiType::HOSPITAL, d->CenterPoint, result));
        ASSERT_TRUE(RunUntil([&] { return !search.IsRunning(); }, 10000000));
        ASSERT_TRUE(result->HasValue());
        const Vector3 found = *result->responseObject;
        EXPECT_TRUE(among(found, all)) << found.x << ", " << found.z;
        const PoiObjects* own = d->POI()->GetPoisOfType(PoiType::HOSPITAL);
        // A district's centre point can fall inside another district. The search starts from the
        // point, so its own hospitals are expected only where that point leads back to the same
        // district.
        if (own && !own->empty() && area->GetDistrictForPoint({d->CenterPoint.x, d->CenterPoint.z}) == d) {
            EXPECT_TRUE(among(found, *own)) << "the district's own hospital first";
            ++withOwn;
        }
    }
    // Without this the check on own hospitals could be skipped for every district and the test
    // would still pass.
    EXPECT_GT(withOwn, 0);
}

}  // namespace
