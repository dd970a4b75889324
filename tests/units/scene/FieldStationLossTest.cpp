// A field station overrun on the map: the marker, its unit, the point its
// set-up added and its deployed-station record all go, the other stations
// keep theirs, and a station deployed afterwards sets up as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "citybuilder/loading/MapMarkerServices.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/poi/POI.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "tests/units/UnitsFixture.h"
#include "units/scene/UnitsPoiMarkerActions.h"

namespace {

class FieldStationLossTest : public unitstest::UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Unit::hooks.removeFromRoster = [this](Squad& squad) { removed.push_back(squad.Name); };
    }
    UnitsPoiMarkerActions actions;
    MapMarkerServices markers;
    SeamSwap<Seam<IPoiMarkerActions>> actionsSwap{IPoiMarkerActions::actions, &actions};
    SeamSwap<Seam<PoiMarkerServices>> markersSwap{PoiMarkerServices::services, &markers};

    // A field station of unit, deployed as the game deploys one (the
    // provider's marker counting its set-up down) and set up to its end.
    std::shared_ptr<DeployedUnitInfo> Deploy(Unit& unit, POI& provider) {
        std::shared_ptr<DeployedUnitInfo> record = provider.AddNewPoiFromUnit(unit, PoiType::HOSPITAL);
        manager->AddDeployedUnit(record, unit.GetSquad() ? unit.GetSquad()->squadId : std::string());
        auto* marker = record->marker.Get() ? record->marker->GetComponent<POIDeployed>() : nullptr;
        if (!marker) return record;
        const std::size_t before = Hospitals(provider).size();
        marker->gameTimeDelta = [] { return 10.0f; };
        for (int tick = 0; tick < 3; ++tick) marker->CustomUpdate();
        EXPECT_TRUE(marker->deployed);
        EXPECT_EQ(Hospitals(provider).size(), before + 1) << "the finished set-up adds the station's point";
        return record;
    }

    static PoiObjects Hospitals(const POI& provider) {
        const PoiObjects* points = provider.GetPoisOfType(PoiType::HOSPITAL);
        return points ? *points : PoiObjects{};
    }

    GameManager* manager = nullptr;
    std::vector<std::string> removed;
};

TEST_F(FieldStationLossTest, TheOverrunStationGoesWithItsUnitPointAndRecord) {
    AreaPOI provider(std::make_shared<CityData>(), 4);
    Unit* first = maker.Make("tv_med", {1, 0, -1});
    Unit* second = maker.Make("tv_med", {3, 0, -3});
    auto lost = Deploy(*first, provider);
    auto kept = Deploy(*second, provider);
    ASSERT_EQ(Hospitals(provider).size(), 2u);

    engine::Handle<engine::GameObject> marker = lost->marker;
    marker->GetComponent<POIDeployed>()->DestroyStation();
    RunFrames(1);

    EXPECT_FALSE(marker.Get());
    EXPECT_TRUE(first->IsDead());
    EXPECT_EQ(removed, std::vector<std::string>{first->GetSquad()->Name});
    EXPECT_FALSE(second->IsDead());
    ASSERT_EQ(manager->DeployedUnits().size(), 1u);
    EXPECT_EQ(manager->DeployedUnits().front(), kept);
    const PoiObjects left = Hospitals(provider);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front(), std::static_pointer_cast<IObjectOnMap>(kept->poi));
    EXPECT_TRUE(kept->marker.Get());

    // A station deployed after the loss sets up and adds its point, and is
    // lost the same way.
    Unit* third = maker.Make("tv_med", {5, 0, -5});
    auto again = Deploy(*third, provider);
    EXPECT_EQ(manager->DeployedUnits().size(), 2u);
    EXPECT_EQ(Hospitals(provider).size(), 2u);
    again->marker->GetComponent<POIDeployed>()->DestroyStation();
    RunFrames(1);
    EXPECT_TRUE(third->IsDead());
    EXPECT_EQ(manager->DeployedUnits().size(), 1u);
    EXPECT_EQ(Hospitals(provider).size(), 1u);
}

}  // namespace
