/*
 * These tests drive a CityArea through its public calls and check the answers, the marks left on
 * its districts and the calls it makes on the current duty. A fixture builds one scene root per
 * test, and districts are squares on the ground plane, so each expected answer can be worked out
 * by hand. Two fakes record what reaches them: a point provider logs searches, and a duty logs
 * forced endings and whether route lines are shown. Searches and water set-up are routines that do
 * nothing until stepped or started, so a test must run them to the end before it checks results.
 * ViewData and Config are shared beyond one test, so tests that change them put the old values
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "city/area/WaterDistrict.h"
#include "city/view/ViewData.h"
#include "mapdata/districts/DistrictTag.h"
#include "city/input/DistrictTagClickable.h"
#include "citybuilder/geometry/SourceMesh.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Texture.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "mapdata/water/WaterPOI.h"
#include "mapdata/tiles/CityData.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The tests compare points by id, as in the disabled lists, and by this single world coordinate
// when distances matter.
std::shared_ptr<OsmPOI> Point(std::int64_t id, Vector3 at) {
    auto p = std::make_shared<OsmPOI>();
    p->id = id;
    p->worldCoordinates = {at};
    return p;
}

// (x, z) is the corner with the smallest coordinates, and the second component of each 2D point is
// world z. Square(90, -110, 20) covers x 90..110 and z -110..-90, so its centre is (100, -100).
Polygon::Ptr Square(float x, float z, float side) {
    return Polygon::PolygonWithPoints({{x, z}, {x + side, z}, {x + side, z + side}, {x, z + side}});
}

// A provider with a plain table; its closest-point search records how it was
// asked and answers only when told to.
struct FakeProvider : IDistrictPOI {
    std::map<PoiType, PoiObjects> table;
    // Borrowed, not owned: several providers can point at one list, which then shows the order of
    // calls across districts. With null nothing is logged.
    std::vector<std::pair<int, SearchType>>* searches = nullptr;
    // A number that tells the providers apart in the shared log; it is not a district id.
    int name = 0;
    bool answers = false;

    // Creates an empty list on first use, so a kind can be present in the table and still have no
    // points. That is why HasPoiOfType checks both for the key and for an empty list.
    PoiObjects& Of(PoiType t) { return table[t]; }
    void FillAllPoisForTest() override {}
    bool HasPoiOfType(PoiType t) const override {
        auto it = table.find(t);
        return it != table.end() && !it->second.empty();
    }
    std::string GetNearestAddress1Fast(Vector3) override { return {}; }
    std::string GetNearestAddress1(Vector3) override { return {}; }
    PoiInfo GetPoiOfType(PoiType t) override { return HasPoiOfType(t) ? PoiInfo::For(table[t].front()) : PoiInfo::UNKNOWN; }
    PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType t, Vector3, float) override { return GetPoiOfType(t); }
    PoiInfo GetPoiAwayFromUnitsAndIncydents(PoiType t, const std::vector<IMapUnit*>&, const std::vector<IMapIncident*>&,
                                            float) override {
        return GetPoiOfType(t);
    }
    // Null means the kind was never put in the table; a kind whose points have all been deleted
    // gives an empty list instead.
    const PoiObjects* GetPoisOfType(PoiType t) const override {
        auto it = table.find(t);
        return it == table.end() ? nullptr : &it->second;
    }
    PoiInfo GetNextStation(PoiType t) override { return GetPoiOfType(t); }
    void OrderStationsByDistance() override {}
    // Removes the point of this kind nearest to the given position, however far away it is, and
    // returns null for an empty list. The pointer is copied before the erase so the removed point
    // outlives its list entry, and the district is told on each removal, after the list has become
    // shorter.
    std::shared_ptr<IObjectOnMap> DeletePoi(Vector3 at, PoiType t, IMapDistrict* district) override {
        auto& list = table[t];
        auto best = std::min_element(list.begin(), list.end(), [&](auto& a, auto& b) {
            return Vector3::Distance(a->GetPoint(), at) < Vector3::Distance(b->GetPoint(), at);
        });
        if (best == list.end()) return nullptr;
        auto removed = *best;
        list.erase(best);
        if (district) district->RemoveExistingPois(t);
        return removed;
    }
    void AddPoi(std::shared_ptr<IObjectOnMap> o, PoiType t, bool) override { table[t].push_back(std::move(o)); }
    // The co_return makes this a coroutine, so nothing is logged until the caller steps it. The
    // parameters are held by value, which keeps the shared response alive until then. A hit is
    // reported as the very position asked about, so any value in the response proves that this
    // provider answered.
    engine::Routine GetClosestPoiOfType(PoiType, Vector3 p, std::shared_ptr<ClosestPoiResponse> response,
                                        SearchType searchType, std::vector<IMapIncident*>, bool) override {
        if (searches) searches->push_back({name, searchType});
        if (answers) response->Set(p);
        co_return;
    }
    std::shared_ptr<NavConnection> GetClosestRoad(Vector3) const override { return nullptr; }
    std::vector<std::shared_ptr<NavConnection>> GetNavConnections() const override { return {}; }
    void AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>&) override {}
    std::shared_ptr<OsmPOI> AddCustomPoi(Vector3, PoiType, IMapDistrict*) override { return nullptr; }
    std::shared_ptr<IObjectOnMap> RemoveCustomPoi(Vector3, PoiType, IMapDistrict*) override { return nullptr; }
    void GenerateBeterPoi() override {}
    // Uses find because the method is const and must not add a key. The empty check has to come
    // first, since min_element on an empty list gives the end iterator, which must not be
    // dereferenced.
    PoiInfo GetClosestPoiOfTypeByDistance(PoiType t, Vector3 p) const override {
        auto it = table.find(t);
        if (it == table.end() || it->second.empty()) return PoiInfo::UNKNOWN;
        auto best = *std::min_element(it->second.begin(), it->second.end(), [&](auto& a, auto& b) {
            return Vector3::Distance(a->GetPoint(), p) < Vector3::Distance(b->GetPoint(), p);
        });
        return PoiInfo::For(best);
    }
    PoiInfo GetPoiOfTypeAwayFromFlood(PoiType t, const IFloodGrid&) override { return GetPoiOfType(t); }
};

// Stands in for the running duty. Tests change inDuty and spawned directly, then read finishes and
// linesShown to see what the area did.
struct RecordingDuty : ICityDuty {
    std::shared_ptr<SpawnedPois> spawned = std::make_shared<SpawnedPois>();
    bool inDuty = true;
    bool linesShown = true;
    std::vector<std::string> finishes;
    std::shared_ptr<SpawnedPois> Spawned() override { return spawned; }
    bool InDuty() override { return inDuty; }
    // The expectations sit in the fake so that every forced ending is checked for its type and
    // game-over flag, whichever test causes it; the test itself then only compares the text keys.
    void ForceFinishDuty(ForceFinishType type, bool gameOver, const std::string& key) override {
        EXPECT_EQ(type, ForceFinishType::IGNORE_ALL);
        EXPECT_TRUE(gameOver);
        finishes.push_back(key);
    }
    bool HasRouteLines() override { return true; }
    bool RouteLinesShown() override { return linesShown; }
    void ShowRouteLines(bool shown) override { linesShown = shown; }
};

// Only the two properties a test varies: the kind of station the unit belongs to, and whether it
// is a water unit.
struct Unit : ICityUnit {
    bool water = false;
    PoiType type = PoiType::POLICE_STATION;
    bool IsWaterUnit() const override { return water; }
    PoiType GetPoiType() const override { return type; }
};

class CityAreaTest : public engine::testing::EngineFixture {
protected:
    // The base set-up runs first, before any scene object is created. The duty comes from a member
    // initialiser, so it already exists when it is handed to the area.
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::Create("city");
        area = root->AddComponent<CityArea>();
        area->duty = duty;
    }

    // A land district over the square, its provider holding the given points.
    template <class D = District>
    D* AddDistrict(std::int64_t id, Polygon::Ptr outline, std::shared_ptr<FakeProvider> provider = nullptr) {
        auto go = engine::GameObject::Create("d" + std::to_string(id), root->transform());
        auto* d = go->AddComponent<D>();
        // The id and name are set here, and the lookups by id and name read them back through the
        // district. The name is always "district " plus the id, so id 1 gives "district 1".
        auto bounds = std::make_shared<DistrictBounds>();
        bounds->id = id;
        bounds->name = "district " + std::to_string(id);
        d->DistrictBounds = bounds;
        d->SelectionArea = std::move(outline);
        // A district without a given provider still gets an empty one, so searches over all
        // districts never meet a missing provider.
        d->SetPoiProvider(provider ? provider : std::make_shared<FakeProvider>());
        // The choice is made on the exact type at compile time, so each kind lands in its own
        // list. District is the only type that goes to the land list.
        if constexpr (std::is_same_v<D, District>) area->Districts.emplace_back(d);
        else area->WaterDistricts.emplace_back(d);
        return d;
    }

    // A station with its marker.
    POIObject* Station(std::shared_ptr<FakeProvider>& provider, PoiType type, std::int64_t id, Vector3 at) {
        // The same point object goes into the provider and onto the marker, so disabling through
        // the marker and counting through the provider concern one station.
        auto p = Point(id, at);
        provider->Of(type).push_back(p);
        auto go = engine::GameObject::Create("marker" + std::to_string(id), root->transform());
        auto* marker = go->AddComponent<POIObject>();
        marker->SetPoiType(type, p);
        return marker;
    }

    std::shared_ptr<RecordingDuty> duty = std::make_shared<RecordingDuty>();
    engine::Handle<engine::GameObject> root;
    // A plain pointer to a component owned by the scene. It dangles once the root is destroyed, so
    // a test that destroys the root must clear it, replace it or stop using it.
    CityArea* area = nullptr;
};

TEST_F(CityAreaTest, ItsSharedHandleExpiresWhenTheAreaIsDestroyed) {
    // Every holder gets the same handle, and the weak ones expire with the
    // scene's object instead of pointing at a destroyed area.
    std::weak_ptr<CityArea> held = area->SharedHandle();
    EXPECT_EQ(area->SharedHandle(), held.lock());
    EXPECT_EQ(held.lock().get(), area);
    // Destruction is given one frame to complete before the weak handle is checked.
    engine::Object::Destroy(root.Get());
    RunFrames(1);
    EXPECT_TRUE(held.expired());
    area = nullptr;
}

TEST_F(CityAreaTest, PointLookupsKeepLandAndWaterApart) {
    auto* land = AddDistrict(1, Square(0, 0, 10));
    // The two squares are ten units apart, x 0..10 and x 20..30, so (5, 5) and (25, 5) each lie in
    // exactly one of them.
    auto* water = AddDistrict<WaterDistrict>(-1000, Square(20, 0, 10));
    EXPECT_EQ(area->GetDistrictForPoint({5, 5}), land);
    EXPECT_EQ(area->GetDistrictForPoint({25, 5}), nullptr) << "water districts are not searched";
    EXPECT_EQ(area->GetWaterDistrictForPoint({25, 5}), water);
    EXPECT_EQ(area->GetWaterDistrictForPoint({5, 5}), nullptr);
    // The stored name is "district -1000", but the lookup matches only with the water sign in
    // front. The bare name finds nothing, as the next check shows.
    EXPECT_EQ(area->GetAreaByName(std::string(WaterDistrict::WATER_ICON) + "district -1000"), water)
        << "names are looked up over all districts, a water district's with its sign";
    EXPECT_EQ(area->GetAreaByName("district -1000"), nullptr);
    EXPECT_EQ(area->GetDistrictForId(-1000), nullptr);
    EXPECT_EQ(area->GetAreasNames(), std::vector<std::string>{"district 1"});
}

TEST_F(CityAreaTest, ClosestPointSearchesFiveNearestByRoadThenTheRestByDistanceAndStopsAtTheFirstHit) {
    std::vector<std::pair<int, SearchType>> searches;
    std::vector<std::shared_ptr<FakeProvider>> providers;
    // Seven districts along +x, the nearest to the start first; a point far on -x lies in none.
    for (int i = 0; i < 7; ++i) {
        // District i covers x from 20i to 20i + 10 and has its only hospital in the middle, so
        // district 3 covers 60..70 with a hospital at 65.
        auto p = std::make_shared<FakeProvider>();
        p->Of(PoiType::HOSPITAL).push_back(Point(i, {i * 20.0f + 5, 0, 5}));
        p->searches = &searches;
        p->name = i;
        providers.push_back(p);
    }
    // Added out of distance order, so the order comes from the distance.
    for (int i : {3, 0, 6, 1, 5, 2, 4}) AddDistrict(i + 1, Square(i * 20.0f, 0, 10), providers[i]);

    using S = SearchType;
    // Which provider answers, and the full list of searches expected up to and including that
    // answer.
    struct Case {
        int answering;
        std::vector<std::pair<int, SearchType>> expected;
    };
    // With number 6 answering, all seven are asked: 0 to 4 by roads and distance, then 5 and 6 by
    // distance only. With number 1 answering, the list ends after two entries, which shows that
    // the rest are not asked.
    const Case cases[] = {
        {6, {{0, S::BY_ROADS_AND_DISTANCE}, {1, S::BY_ROADS_AND_DISTANCE}, {2, S::BY_ROADS_AND_DISTANCE},
             {3, S::BY_ROADS_AND_DISTANCE}, {4, S::BY_ROADS_AND_DISTANCE}, {5, S::ONLY_BY_DISTANCE},
             {6, S::ONLY_BY_DISTANCE}}},
        {1, {{0, S::BY_ROADS_AND_DISTANCE}, {1, S::BY_ROADS_AND_DISTANCE}}},
    };
    for (const Case& c : cases) {
        searches.clear();
        // Exactly one provider answers per case, so the position of the hit in the order is known.
        for (auto& p : providers) p->answers = p->name == c.answering;
        auto result = std::make_shared<ClosestPoiResponse>();
        auto routine = area->GetClosestPoiOfType(PoiType::HOSPITAL, {-100, 0, 5}, result);
        // Stepping by hand runs the search to its end without any frames; Step returns false once
        // the routine has finished.
        while (routine.Step()) {
        }
        EXPECT_EQ(searches, c.expected) << "answering district " << c.answering;
        EXPECT_TRUE(result->HasValue());
    }
    // Inside a district: that district is asked first, and again among the nearest.
    searches.clear();
    // Nobody answers now, so the search has to go through its whole list. x = 45 lies in the
    // district covering 40..50, which is number 2.
    for (auto& p : providers) p->answers = false;
    auto result = std::make_shared<ClosestPoiResponse>();
    auto routine = area->GetClosestPoiOfType(PoiType::HOSPITAL, {45, 0, 5}, result);
    while (routine.Step()) {
    }
    // One search for the district that holds the point plus one for each of the seven gives eight.
    // Number 2 fills the first two entries because it is also the nearest of the seven.
    ASSERT_EQ(searches.size(), 8u);
    EXPECT_EQ(searches[0].first, 2);
    EXPECT_EQ(searches[1].first, 2);
    EXPECT_FALSE(result->responseObject);
}

TEST_F(CityAreaTest, CompassWordsAgainstTheMapCentre) {
    AddDistrict(1, Square(90, -110, 20));  // centre (100, -100)
    struct Case {
        Vector3 at;
        bool includeCenter;
        const char* word;
    };
    // The centre is about 141.4 from the origin, so a third is about 47. (140, -100) is 40 away
    // and counts as "center", while (200, -110) is 100.5 away and goes by its larger offset: 100
    // in x against 10 in z gives "east". Larger z is north. With includeCenter off even the exact
    // centre gets a compass word, "south".
    const Case cases[] = {
        {{100, 0, -100}, false, "south"},  // the exact centre
        {{100, 0, -100}, true, "center"},
        {{140, 0, -100}, true, "center"},  // within a third of the centre's distance from the origin
        {{200, 0, -110}, true, "east"},
        {{0, 0, -90}, true, "west"},
        {{110, 0, 0}, true, "north"},
        {{100, 0, -300}, true, "south"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area->GetDirectionBaseOnPosition(c.at, c.includeCenter), c.word) << c.at.x << "," << c.at.z;
}

TEST_F(CityAreaTest, PointIsTheUnitsStationOnlyWithinTheTolerance) {
    auto provider = std::make_shared<FakeProvider>();
    provider->Of(PoiType::POLICE_STATION).push_back(Point(1, {5, 0, 5}));
    AddDistrict(1, Square(0, 0, 10), provider);
    Unit police;
    // The limit of 0.1 applies to the squared distance: 0.3 off gives 0.09 and passes, 0.4 off
    // gives 0.16 and fails. In plain distance the limit is therefore about 0.316.
    EXPECT_TRUE(area->IsPointMyStation({5.3f, 0, 5}, police));
    EXPECT_FALSE(area->IsPointMyStation({5.4f, 0, 5}, police)) << "0.16 is not below 0.1";
    Unit fire;
    // The point is exactly on a station, but one of another kind, so distance alone is not enough.
    fire.type = PoiType::FIRE_STATION;
    EXPECT_FALSE(area->IsPointMyStation({5, 0, 5}, fire));
    Unit boat;
    // A water unit is matched against water districts only. The unit's kind is still the police
    // default and the station is at this very point, so the refusal comes from the water flag.
    boat.water = true;
    EXPECT_FALSE(area->IsPointMyStation({5, 0, 5}, boat)) << "no water district there";
}

TEST_F(CityAreaTest, SpawnPointRuleBetweenTheRequestedKindAndTheBorder) {
    area->spawnPoints = std::make_shared<SpawnPoints>(std::make_shared<CityData>(), 4.0f);
    // The border point is 10 from the origin, so a point of the requested kind must be closer than
    // 30 to win. The points at 29 and 31 sit on either side of that limit.
    area->spawnPoints->AddPoi(Point(1, {0, 0, -10}), PoiType::BORDER_ROAD, false);
    area->spawnPoints->AddPoi(Point(2, {0, 0, 29}), PoiType::HOSPITAL, false);
    area->spawnPoints->AddPoi(Point(3, {0, 0, 31}), PoiType::FIRE_STATION, false);
    area->spawnPoints->AddPoi(Point(4, {0, 0, 100}), PoiType::PORT, false);
    // Runs one search from the origin to its end and returns the position found, which is empty if
    // nothing was found.
    auto run = [&](PoiType type) {
        auto result = std::make_shared<ClosestPoiResponse>();
        auto routine = area->GetClosestSpawnPointOfType(type, {0, 0, 0}, result);
        while (routine.Step()) {
        }
        return result->responseObject;
    };
    EXPECT_EQ(run(PoiType::HOSPITAL), (Vector3{0, 0, 29})) << "less than three times as far";
    EXPECT_EQ(run(PoiType::FIRE_STATION), (Vector3{0, 0, -10})) << "three times as far: the border wins";
    EXPECT_EQ(run(PoiType::PORT), (Vector3{0, 0, 100})) << "a port never falls back to the border";
    EXPECT_EQ(run(PoiType::BORDER_ROAD), (Vector3{0, 0, -10}));
    // No school point was added, so there is nothing to weigh against the border point and it is
    // returned as it is.
    EXPECT_EQ(run(PoiType::SCHOOL), (Vector3{0, 0, -10})) << "only the border answers";
}

TEST_F(CityAreaTest, IncidentMarkersMergeAboveTheMergeHeightDuringADuty) {
    AddDistrict(1, Square(0, 0, 10));
    std::vector<bool> raised;
    // The event is static and the callback writes to a local by reference, so the subscription is
    // declared after raised and is destroyed before it.
    auto sub = CityArea::OnToggleMergedScenes.Subscribe([&](bool merged) { raised.push_back(merged); });
    const float height = area->MergeHeight();
    EXPECT_FLOAT_EQ(height, 8000) << "merging is off by default";

    // The comparison is strict: 8000 leaves the markers apart and 8001 merges them. This call
    // raises no event either, as the final list shows.
    area->OnCameraZoomChanged(height);
    EXPECT_FALSE(area->scenesMerged) << "at the merge height nothing merges";
    area->OnCameraZoomChanged(height + 1);
    EXPECT_TRUE(area->scenesMerged);
    EXPECT_FALSE(duty->linesShown);
    EXPECT_TRUE(area->Districts[0].Get()->hideScenes);
    area->OnCameraZoomChanged(height - 1);
    EXPECT_FALSE(area->scenesMerged);
    EXPECT_TRUE(duty->linesShown);
    area->OnCameraZoomChanged(height + 1);
    // The height passed next is the same as before, so the change that follows can only come from
    // the duty having ended.
    duty->inDuty = false;
    area->OnCameraZoomChanged(height + 1);
    EXPECT_FALSE(area->scenesMerged) << "leaving the duty unmerges";
    // One entry per actual change: merged at 8001, apart at 7999, merged at 8001 again, then apart
    // when the duty ends.
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CityAreaTest, WaterDistrictsNearTheLandAreWeightedAndOrderedByBody) {
    AddDistrict(1, Square(0, 0, 20));
    auto mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
    auto body = [&](float x, float side) {
        // Builds a square water body with its lower edge on z = 0, so its gap to the land, which
        // covers x 0..20, depends only on x and side.
        return std::make_shared<WaterDistrictPolygons>(Square(x, 0, side), mapper, 200, 200);
    };
    // The near test on its own: 0.4 from the border is near, 0.6 is not.
    EXPECT_TRUE(area->IsWaterNearAnyDistrict(*body(20.4f, 10)));
    EXPECT_FALSE(area->IsWaterNearAnyDistrict(*body(20.6f, 10)));

    auto water = std::make_shared<WaterArea>(std::vector<std::shared_ptr<WaterData>>{}, mapper, false, 200.0f, 200.0f);
    // Three bodies lie within reach: gaps of 0.3 and 0.2 to the east, and one to the west ending
    // at x = -0.3. The one starting at 60 is 40 away and must be dropped. They are listed unsorted
    // on purpose for the order check below.
    water->waterDistrictPolygons = {body(20.3f, 5), body(60, 10), body(20.2f, 15), body(-5.3f, 5)};
    auto routine = area->AddWaterDistricts(water, nullptr, 10, 10, nullptr);
    while (routine.Step()) {
    }
    ASSERT_EQ(area->WaterDistricts.size(), 3u) << "the far body gets no district";
    EXPECT_EQ(water->waterDistrictPolygons.size(), 3u) << "and leaves the water area";
    std::vector<std::int64_t> ids;
    std::vector<float> weights;
    for (auto& h : area->WaterDistricts) {
        ids.push_back(h.Get()->Id());
        weights.push_back(h.Get()->InicidentWeight);
    }
    // Reading the ids backwards must give an ascending row, which is the same as descending from
    // the front.
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend())) << "highest id first";
    // The 5 x 5 bodies are small, the 15 x 15 one is not.
    std::sort(weights.begin(), weights.end());
    // The two bodies of area 25 weigh 15 each and the one of area 225 weighs 70. Sorting first
    // keeps this check independent of the order of the districts.
    EXPECT_EQ(weights, (std::vector<float>{15, 15, 70}));
    EXPECT_EQ(area->GetDistrictForPoint({22, 2}), nullptr);
    // (22, 2) lies both in the 5-wide body from 20.3 and in the 15-wide body from 20.2, so the
    // check asks only that some water district answers, not which one.
    EXPECT_NE(area->GetWaterDistrictForPoint({22, 2}), nullptr);
    // Each has its preview picture, framed from above on its own water.
    for (auto& h : area->WaterDistricts) {
        WaterDistrict* district = h.Get();
        ASSERT_TRUE(district->texture);
        EXPECT_EQ(district->texture->name, "FromDistrict");
        ASSERT_TRUE(district->PreviewCamera());
        // The centroid is a 2D point on the ground, so its y is compared with the camera's z
        // below.
        const engine::Vector2 centre = district->SelectionArea->centroid();
        EXPECT_NEAR(district->PreviewCamera()->position.x, centre.x, 1e-4f);
        EXPECT_NEAR(district->PreviewCamera()->position.z, centre.y, 1e-4f);
        EXPECT_TRUE(district->SelectionArea->ContainsPoint(centre)) << "a square's centre is on its own water";
    }
}

// The map view's water-border layer shows and hides every water district's
// border lines, from the water districts' making until the city area goes.
TEST_F(CityAreaTest, WaterBorderLayerShowsAndHidesTheWaterBordersOnly) {
    // The layer state belongs to ViewData and not to the area, so it is saved here and put back by
    // the last line of the test.
    const bool layerBefore = ViewData::IsLayerVisible(MapLayer::WATER_BORDER);
    auto* land = AddDistrict(1, Square(0, 0, 20));
    auto mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
    auto water = std::make_shared<WaterArea>(std::vector<std::shared_ptr<WaterData>>{}, mapper, false, 200.0f, 200.0f);
    for (float x : {20.3f, -5.3f})
        water->waterDistrictPolygons.push_back(
            std::make_shared<WaterDistrictPolygons>(Square(x, 0, 5), mapper, 200, 200));
    auto routine = area->AddWaterDistricts(water, nullptr, 10, 10, nullptr);
    while (routine.Step()) {
    }
    ASSERT_EQ(area->WaterDistricts.size(), 2u);
    // With a null look no border lines are drawn, so the test adds one to each district by hand
    // and registers it in borderRenderers, the list the layer switches.
    auto addLine = [](District* d) {
        auto go = engine::GameObject::Create("bounds", d->transform());
        d->borderRenderers.emplace_back(go->AddComponent<engine::LineRendererComponent>());
        return d->borderRenderers.back().Get();
    };
    std::vector<engine::LineRendererComponent*> waterLines;
    for (auto& h : area->WaterDistricts) waterLines.push_back(addLine(h.Get()));
    engine::LineRendererComponent* landLine = addLine(land);

    struct Step {
        MapLayer layer;
        bool enabled;
        bool waterShown;
    };
    // The steps on other layers are set opposite to the current water state: TRAFFIC goes on while
    // the borders are hidden, and FACILITY_RANGE goes off while they are shown. A handler that
    // ignored which layer had changed would fail there.
    const Step steps[] = {{MapLayer::WATER_BORDER, false, false},
                          {MapLayer::TRAFFIC, true, false},
                          {MapLayer::MERGED_SCENES, true, false},
                          {MapLayer::WATER_BORDER, true, true},
                          {MapLayer::FACILITY_RANGE, false, true},
                          {MapLayer::WATER_BORDER, false, false}};
    for (const Step& step : steps) {
        ViewData::ChangeLayerVisibility(step.layer, step.enabled);
        SCOPED_TRACE(static_cast<int>(step.layer));
        for (std::size_t i = 0; i < waterLines.size(); ++i) {
            EXPECT_EQ(waterLines[i]->enabled(), step.waterShown);
            EXPECT_EQ(area->WaterDistricts[i]->bordersShown, step.waterShown);
        }
        EXPECT_TRUE(landLine->enabled()) << "land borders are not the layer's";
    }
    // Gone with the city area: the next change reaches no district.
    engine::Destroy(root);
    // After these frames the area, the districts and the lines are gone, so none of the pointers
    // above may be used. The next change only has to run without touching them.
    RunFrames(2);
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, true);
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, layerBefore);
}

// Looks at direct children only and returns the first with this name, or null. The tests rely on
// the null to prove that a part was not made.
engine::GameObject* Child(District& d, const std::string& name) {
    for (engine::Transform* c : d.transform()->children())
        if (c->gameObject()->name == name) return c->gameObject();
    return nullptr;
}

// With the water look every water district draws a closed border in the
// water colour per ring of its water (islands included), a stencil and a
// hidden render area, and is initialised and given its ports; the player's
// setting decides whether the borders show at first and the layer then
// switches exactly them. Without the look nothing is drawn.
TEST_F(CityAreaTest, WaterDistrictsDrawTheirBordersWithTheWaterLook) {
    // The materials are registered before the water look is asked for further down.
    MapMaterials::Register();
    // A reference into the configuration itself: assigning to atStart in the loop changes the
    // player's setting, which is why its old value is kept on the next line.
    bool& atStart = Config::instance().playerConfig.display.waterBorders;
    const bool atStartBefore = atStart, layerBefore = ViewData::IsLayerVisible(MapLayer::WATER_BORDER);
    struct Case {
        bool withLook;
        bool shownAtStart;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "look " << c.withLook << ", shown " << c.shownAtStart);
        // Each case starts with a new city, so the districts and lines of one case cannot be
        // counted in the next. The first pass also replaces the city made by the fixture.
        engine::Destroy(root);
        root = engine::GameObject::Create("city");
        area = root->AddComponent<CityArea>();
        area->duty = duty;
        duty->spawned = std::make_shared<SpawnedPois>();
        // Must be set before the water districts are made, because it decides whether their
        // borders show when first drawn.
        atStart = c.shownAtStart;
        const auto look = c.withLook ? TerrabindMaterials::Water() : nullptr;
        // Land over x 10..30, z -30..-10; a bay with an island east of it and
        // a pond west of it, each 0.3 from the land.
        auto* land = AddDistrict(1, Square(10, -30, 20));
        auto landGo = engine::GameObject::Create("bounds", land->transform());
        auto* landLine = landGo->AddComponent<engine::LineRendererComponent>();
        land->borderRenderers.emplace_back(landLine);
        auto mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
        auto bay = Square(30.3f, -30, 12);
        // The island is added as a further polygon of the same body, so the bay has two rings and
        // must get two border lines, while the pond has one.
        bay->AddPolygon(Square(34, -26, 3));
        auto water = std::make_shared<WaterArea>(std::vector<std::shared_ptr<WaterData>>{}, mapper, false, 200.0f, 200.0f);
        // The bay starts at x = 30.3 and the pond ends at 9.7, against land covering x 10..30, so
        // both pass the nearness rule and get a district.
        water->waterDistrictPolygons = {std::make_shared<WaterDistrictPolygons>(bay, mapper, 200, 200),
                                        std::make_shared<WaterDistrictPolygons>(Square(4.7f, -20, 5), mapper, 200, 200)};
        // Through the map root's service, as the loading pipeline hands them on.
        MapCityAreaService service;
        auto city = std::make_shared<CityAreaResult>();
        city->area = area->SharedHandle();
        // Started on the area, so the scene's own frames drive it, unlike the hand-stepped
        // routines in the other tests. RunUntil gives up at its limit of 200 and the assertion
        // then fails instead of hanging.
        auto handle = area->StartRoutine(service.AddWaterDistricts(city, water, mapper, 10, 10, look));
        ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 200));
        ASSERT_EQ(area->WaterDistricts.size(), 2u);
        EXPECT_EQ(city->waterDistrictCount, 2);

        for (auto& h : area->WaterDistricts) {
            WaterDistrict* d = h.Get();
            ASSERT_TRUE(d && d->polygons);
            SCOPED_TRACE(d->Id());
            ASSERT_TRUE(d->SelectionArea) << "initialised";
            EXPECT_TRUE(d->SelectionArea->ContainsPoint({d->CenterPoint.x, d->CenterPoint.z}));
            EXPECT_NE(std::find(d->existingPois.begin(), d->existingPois.end(), PoiType::PORT), d->existingPois.end())
                << "its ports are placed";
            EXPECT_TRUE(Child(*d, "ports"));
            // Its map labels, on the selection area and (with the look) the
            // rendered one: bound to it, behind a land district's label.
            for (const char* part : {"area", "render-area"}) {
                engine::GameObject* object = Child(*d, part);
                if (!c.withLook) {
                    EXPECT_FALSE(object) << "nothing is drawn without the look";
                    continue;
                }
                ASSERT_TRUE(object) << part;
                auto* tag = object->GetComponent<DistrictTag>();
                ASSERT_TRUE(tag) << part;
                // The tag holds the interface pointer, so the district is converted to that type
                // before comparing.
                EXPECT_EQ(tag->district, static_cast<IMapDistrict*>(d));
                // The player input finds it under the pointer by its clickable.
                auto* clickable = object->GetComponent<DistrictTagClickable>();
                ASSERT_TRUE(clickable) << part;
                EXPECT_EQ(clickable->GetOrder(), 1001.0f);
            }
            if (!c.withLook) {
                EXPECT_TRUE(d->borderRenderers.empty());
                EXPECT_FALSE(Child(*d, "stencil"));
                EXPECT_FALSE(Child(*d, "render-area"));
                continue;
            }
            // The expected number of lines is read from the body's own polygons, so the same check
            // covers the bay with its island and the plain pond.
            const std::size_t rings = d->polygons->Water->GetAllPolygons().size();
            ASSERT_EQ(d->borderRenderers.size(), rings);
            for (auto& line : d->borderRenderers) {
                ASSERT_TRUE(line.Get());
                const auto& points = line->renderer->positions;
                // A square has four corners and a closed line repeats the first, so five points is
                // the least possible.
                ASSERT_GE(points.size(), 5u);
                EXPECT_EQ(points.front(), points.back()) << "a closed ring";
                EXPECT_EQ(line->renderer->startColor, look->boundaryColor);
                EXPECT_EQ(line->enabled(), c.shownAtStart);
            }
            engine::GameObject* stencil = Child(*d, "stencil");
            ASSERT_TRUE(stencil);
            auto* stencilRenderer = stencil->GetComponent<engine::MeshRendererComponent>();
            ASSERT_TRUE(stencilRenderer && stencilRenderer->renderer->material());
            EXPECT_EQ(stencilRenderer->renderer->material()->name, look->waterDistrictMaterial->name);
            engine::GameObject* renderArea = Child(*d, "render-area");
            ASSERT_TRUE(renderArea);
            ASSERT_TRUE(renderArea->GetComponent<Source::Mesh>());
            EXPECT_TRUE(renderArea->GetComponent<Source::Mesh>()->meshCreated) << "made before the districts are done";
            EXPECT_EQ(d->renderedPolygonObject.Get(), renderArea->GetComponent<engine::MeshRendererComponent>());
            EXPECT_FALSE(d->renderedPolygonObject->enabled()) << "shown only when highlighted";
        }
        // The bay comes first in the list, and the checks below that use index 0 rely on this.
        EXPECT_EQ(area->WaterDistricts[0]->borderRenderers.size(), c.withLook ? 2u : 0u) << "the bay and its island";

        // Switches to the opposite of the starting state and then back, so the borders end as they
        // began. The highlight check further down depends on that.
        for (bool shown : {!c.shownAtStart, c.shownAtStart}) {
            ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, shown);
            for (auto& h : area->WaterDistricts)
                for (auto& line : h->borderRenderers) EXPECT_EQ(line->enabled(), shown);
            EXPECT_TRUE(landLine->enabled()) << "land borders are not the layer's";
        }

        // The map view's hover event is the labels' own: hovering the bay
        // marks its labels, and only its.
        if (c.withLook) {
            ViewData::DistrictTagMouseOver(area->WaterDistricts[0].Get());
            for (std::size_t i = 0; i < area->WaterDistricts.size(); ++i)
                EXPECT_EQ(Child(*area->WaterDistricts[i], "area")->GetComponent<DistrictTag>()->districtSelectedOnce,
                          i == 0);
            ViewData::DistrictTagMouseOver(nullptr);
        }

        // A highlighted body shows its borders; after the highlight they
        // stay only when the player shows water borders.
        WaterDistrict* bayDistrict = area->WaterDistricts[0].Get();
        // Both sides are compared as bare addresses, so this asks for the very same object, not
        // for equal contents.
        EXPECT_EQ(static_cast<void*>(bayDistrict->POI().get()), static_cast<void*>(bayDistrict->polygons->WaterPOI.get()))
            << "the body's points answer for the district";
        for (bool active : {true, false}) {
            bayDistrict->SetHighlightArea(active, false);
            // Under the highlight the lines show whatever the setting is; afterwards they fall
            // back to it. With the setting off this gives shown, then hidden. Without the look
            // there are no lines, and the loop only shows that highlighting works with nothing
            // drawn.
            for (auto& line : bayDistrict->borderRenderers) EXPECT_EQ(line->enabled(), active || c.shownAtStart);
            if (c.withLook) {
                EXPECT_EQ(bayDistrict->renderedPolygonObject->enabled(), active);
            }
        }
    }
    atStart = atStartBefore;
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, layerBefore);
}

TEST_F(CityAreaTest, LosingTheLastStationOfAKindEndsTheDuty) {
    auto provider = std::make_shared<FakeProvider>();
    // Creating both stations before the district is fine, because the provider is shared and
    // handed over already filled.
    POIObject* first = Station(provider, PoiType::POLICE_STATION, 11, {2, 0, 2});
    POIObject* second = Station(provider, PoiType::POLICE_STATION, 12, {8, 0, 8});
    auto* district = AddDistrict(1, Square(0, 0, 10), provider);

    // A second police station remains, so this one is only recorded as disabled and the duty goes
    // on.
    area->DisablePoi(*first, false);
    EXPECT_EQ(duty->spawned->disabledPois, std::vector<std::int64_t>{11});
    EXPECT_TRUE(duty->finishes.empty());
    EXPECT_FALSE(first->colliderEnabled) << "the marker shows full";
    area->DisablePoi(*first, false);
    EXPECT_EQ(duty->spawned->disabledPois.size(), 1u) << "a second disable does nothing";

    // This is the last police station in the city. The duty is ended with the police key, and the
    // district stops listing the kind.
    area->DisablePoi(*second, false);
    EXPECT_EQ(duty->finishes, std::vector<std::string>{"dutyFailed_station_police"});
    EXPECT_EQ(duty->spawned->disabledPois, std::vector<std::int64_t>{11}) << "the last one is not recorded";
    EXPECT_FALSE(district->ListsPoiType(PoiType::POLICE_STATION));

    EXPECT_EQ(CityArea::GetRavagedPoisKey(PoiType::FIRE_STATION), "dutyFailed_station_fire");
    EXPECT_EQ(CityArea::GetRavagedPoisKey(PoiType::HOSPITAL), "dutyFailed_station_medic");
    // A port has no key of its own and shares the police one.
    EXPECT_EQ(CityArea::GetRavagedPoisKey(PoiType::PORT), "dutyFailed_station_police");
}

TEST_F(CityAreaTest, ASaveDisablingEveryHospitalKeepsTheLastInService) {
    auto a = std::make_shared<FakeProvider>(), b = std::make_shared<FakeProvider>();
    Station(a, PoiType::HOSPITAL, 1, {2, 0, 2});
    Station(a, PoiType::HOSPITAL, 2, {8, 0, 8});
    Station(b, PoiType::HOSPITAL, 3, {22, 0, 2});
    AddDistrict(1, Square(0, 0, 10), a);
    AddDistrict(2, Square(20, 0, 10), b);
    // The list names every hospital in both districts, so following it fully would leave the city
    // without one. The count runs over the whole city: district 1 loses both of its hospitals. The
    // survivor is 3, the first id listed; disabling from the front until one was left would have
    // kept 2.
    duty->spawned->disabledPois = {3, 1, 2};
    area->DisableDisabledPois();
    const auto left = area->GetPoisOfType(PoiType::HOSPITAL);
    ASSERT_EQ(left.size(), 1u);
    // The lists hold the general map-object type, so the point is cast back to read its id.
    EXPECT_EQ(std::dynamic_pointer_cast<OsmPOI>(left[0])->id, 3);
    EXPECT_TRUE(duty->finishes.empty()) << "loading never fails the duty";
}

TEST(POIDeployedTest, PercentNeverShowsHundredAndSetUpEndsTheTickAfter) {
    struct Case {
        float remaining;
        int percent;
    };
    // The cases fit a total of 20: 17.5 remaining is 12.5 percent done and rounds to 12, and 10
    // remaining gives 50. At 0.1 remaining it is 99.5, which the cap holds at 99. The cap also
    // covers overrun, as with -3, and 25 remaining would be -25 and is raised to 0.
    const Case cases[] = {{20, 0}, {19.8f, 1}, {17.5f, 12} /* halves to even */, {10, 50}, {0.1f, 99}, {0, 99}, {-3, 99}, {25, 0}};
    for (const Case& c : cases) EXPECT_EQ(POIDeployed::Percent(c.remaining), c.percent) << c.remaining;
}

// The marker needs the engine but no city, so this fixture adds nothing to the base.
class POIDeployedRun : public engine::testing::EngineFixture {};

TEST_F(POIDeployedRun, CountsDownOnGameTimeAndHandsOverOnce) {
    auto go = engine::GameObject::Create("deployed");
    auto* marker = go->AddComponent<POIDeployed>();
    int ended = 0;
    float step = 5;
    // The clock is replaced by a function that reads step by reference, so changing step later
    // changes the pace of the running marker.
    marker->gameTimeDelta = [&] { return step; };
    marker->Set([&] { ++ended; }, PoiType::HOSPITAL, nullptr);
    EXPECT_EQ(marker->tmpSprite, "Graphics/Icons/POIs/medic_deploy");
    // Four updates of 5 use up exactly the 20 available. The handover waits for the next update,
    // so ended is still 0 here and becomes 1 on the fifth; a sixth does not call back again.
    for (int i = 0; i < 4; ++i) marker->CustomUpdate();
    EXPECT_EQ(marker->tmp, "99%") << "time has run out, the text stays below 100";
    EXPECT_EQ(ended, 0);
    marker->CustomUpdate();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(marker->deployed);
    marker->CustomUpdate();
    EXPECT_EQ(ended, 1);

    step = 0;  // paused
    // The same marker is used again: Set clears the deployed flag and starts the count afresh.
    // With a time step of zero, a hundred updates make no progress, so it stays at 0% and nothing
    // is handed over.
    marker->Set([&] { ++ended; }, PoiType::FIRE_STATION, nullptr);
    for (int i = 0; i < 100; ++i) marker->CustomUpdate();
    EXPECT_FALSE(marker->deployed);
    EXPECT_EQ(marker->tmp, "0%");
}

}  // namespace
