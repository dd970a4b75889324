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
    for (const auto& b : *district.GetPoisOfType(PoiType::TALL_BUILDING)) {
        const auto p = b->GetPoint();
        const std::string fast = district.GetNearestAddress1Part1(p, PoiType::BUILDING);
        if (!fast.empty()) {
            EXPECT_EQ(fast, POI::GetNearestAddress2(p, district.GetPoisOfType(PoiType::BUILDING)));
        }
    }
}

}  // namespace
