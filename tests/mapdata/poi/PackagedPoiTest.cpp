#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "../PackagedCity.h"

namespace {

std::set<std::string> Names(const POI& poi, PoiType type) {
    std::set<std::string> names;
    if (const PoiObjects* list = poi.GetPoisOfType(type))
        for (const auto& o : *list) names.insert(o->GetAddress());
    return names;
}

// The stations of the OpenStreetMap extract are the city's spawn points and
// the district provider's stations.
TEST(PackagedPoiTest, MonacosStationsAreAmongThePointsOfInterest) {
    engine::LogCapture log;
    auto city = LoadPackagedMonaco();
    ASSERT_GT(city->poi.size(), 50u);
    SpawnPoints spawn(city, 4);
    spawn.Init(0);
    EXPECT_THAT(Names(spawn, PoiType::POLICE_STATION),
                ::testing::IsSupersetOf({"Commissariat de la Condamine", "Sûreté Publique de Monaco",
                                         "Poste de Police de Fontvieille"}));
    EXPECT_THAT(Names(spawn, PoiType::HOSPITAL),
                ::testing::IsSupersetOf({"Centre Cardio Thoracique de Monaco",
                                         "Institut Monégasque de Médecine du Sport"}));
    EXPECT_THAT(Names(spawn, PoiType::FIRE_STATION),
                ::testing::IsSupersetOf({"Caserne de Fontvieille", "Caserne de la Condamine"}));
    EXPECT_TRUE(spawn.HasPoiOfType(PoiType::BORDER_ROAD));

    AreaPOI district(city, 4);
    district.Init(1);
    EXPECT_EQ(Names(district, PoiType::POLICE_STATION), Names(spawn, PoiType::POLICE_STATION));
    EXPECT_GT(district.GetPoisOfType(PoiType::BUILDING)->size(), 1000u);
    // The index answers as the linear search does across the city.
    district.AddPoi(city->highways.front(), PoiType::ROAD, false);
    district.GenerateBeterPoi();
    // Beside a building with an address the index must answer, and answer
    // what the linear search does: an empty or other answer there is the
    // fault to catch. Between other buildings it may answer nothing (the
    // caller then searches linearly) and, its cells holding only a margin
    // around them (none on the far sides of the second and fourth quarters),
    // now and then a near address that is not the nearest: over the whole
    // city about one in five of those points.
    const auto& buildings = *district.GetPoisOfType(PoiType::BUILDING);
    std::size_t addressed = 0, between = 0, notNearest = 0;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        if (buildings[i]->GetAddress().empty() || addressed++ % 5 != 0) continue;
        const auto p = buildings[i]->GetPoint() + engine::Vector3(0.001f, 0, 0.001f);
        EXPECT_EQ(district.GetNearestAddress1Part1(p, PoiType::BUILDING), POI::GetNearestAddress2(p, &buildings))
            << "beside building " << i;
    }
    for (std::size_t i = 0; i + 1 < buildings.size(); i += 25) {
        const auto q = (buildings[i]->GetPoint() + buildings[i + 1]->GetPoint()) * 0.5f;
        const std::string fast = district.GetNearestAddress1Part1(q, PoiType::BUILDING);
        if (fast.empty()) continue;
        ++between;
        if (fast != POI::GetNearestAddress2(q, &buildings)) ++notNearest;
    }
    EXPECT_GT(addressed, 0u) << "the district has buildings with an address";
    EXPECT_LE(notNearest * 4, between) << "the index answers the nearest address at three in four points";
}

}  // namespace
