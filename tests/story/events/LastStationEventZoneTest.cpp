// The last-station event zone a horde starts at one of the last stations of a
// kind: the event's five parameters, the marks that keep the horde from
// starting another, and the station standing while the event is not built.
#include <memory>

#include "citybuilder/loading/POIObject.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/horde/SceneHorde.h"
#include "incidents/incident/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/Scene.h"
#include "incidents/scene/IncidentScene.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/story/EventParams.h"
#include "story/events/LastStationEventZone.h"
#include "tests/story/StoryTestSupport.h"

namespace {

class ZoneEvent : public FixtureEvent {
public:
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& given) override {
        params = given;
        return shared_from_this();
    }
    const EventParam* Find(const std::string& name) const {
        for (const auto& p : params)
            if (p && p->name == name) return p.get();
        return nullptr;
    }
    EventParamList params;
};

class LastStationEventZoneTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        saved = ScenarioEvent::Factory()[LastStationEventZone::kEventId];
        ScenarioEvent::Factory()[LastStationEventZone::kEventId] = nullptr;
        savedHide = Scene::hideDuration;
        Scene::hideDuration = 0;
    }
    void TearDown() override {
        ScenarioEvent::Factory()[LastStationEventZone::kEventId] = saved;
        Scene::hideDuration = savedHide;
        StoryTest::TearDown();
    }
    SceneHorde* MakeHorde(int zombies) {
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = "rep_horde";
        auto model = std::make_shared<IncidentScene>();
        model->id = "rep_horde_scene";
        model->incident = instance;
        instance->Scenes.push_back(model);
        auto* incident = engine::GameObject::Create("rep_horde")->AddComponent<Incident>();
        incident->incidentInstance = instance;
        auto* marker = engine::GameObject::Create("IncidentScene", incident->transform())->AddComponent<Scene>();
        marker->Init(model, engine::Handle<Incident>(incident));
        auto* horde = engine::GameObject::Create("HordeScene")->AddComponent<SceneHorde>();
        horde->Init(*marker, std::nullopt, HordeConfig(zombies, 1.2f));
        return horde;
    }
    POIObject* Station(engine::Vector3 at) {
        auto* marker = engine::GameObject::Create("station")->AddComponent<POIObject>();
        marker->SetPoiType(PoiType::POLICE_STATION, std::make_shared<OsmPOI>());
        marker->transform()->SetPosition(at);
        return marker;
    }
    ScenarioEvent::Maker saved;
    float savedHide = 1;
};

TEST_F(LastStationEventZoneTest, TheHordeStartsTheZoneWithItsFiveParametersOnce) {
    std::shared_ptr<ZoneEvent> made;
    ScenarioEvent::Factory()[LastStationEventZone::kEventId] = [&made](const std::string& id, const EventParamList&) {
        (void)id;
        made = std::make_shared<ZoneEvent>();
        return made;
    };
    ScenarioEvent::InitializedScenarioEvents()["event_zone"] = std::make_shared<FixtureEvent>();
    SceneHorde* horde = MakeHorde(47);
    HordeDot& dot = *horde->mainDot.Get();
    POIObject* station = Station({3, 0, -4});
    LastStationEventZone zones;
    zones.InvokeEventZone(dot, *station);

    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsRunning()) << "the event runs";
    EXPECT_TRUE(dot.wasCreatEvent);
    EXPECT_TRUE(horde->wasCreatEvent);
    EXPECT_EQ(zones.ZoneOf(*station), made) << "the station keeps its zone";
    EXPECT_FALSE(ScenarioEvent::InitializedScenarioEvents().count("event_zone"));
    ASSERT_EQ(made->params.size(), 5u);
    const EventParam* location = made->Find("location");
    ASSERT_TRUE(location);
    EXPECT_FLOAT_EQ(location->x, 3);
    EXPECT_FLOAT_EQ(location->y, -4) << "the map's ground plane";
    ASSERT_TRUE(made->Find("howmany"));
    EXPECT_EQ(made->Find("howmany")->value, "howmany_50") << "50 zombies (rounded) fit the smallest zone";
    ASSERT_TRUE(made->Find("citizens"));
    EXPECT_EQ(made->Find("citizens")->value, "citizens_100");
    ASSERT_TRUE(made->Find("PoiType"));
    EXPECT_EQ(made->Find("PoiType")->value, "P");
    ASSERT_TRUE(made->Find("ObjectForEvent"));
    EXPECT_EQ(made->Find("ObjectForEvent")->objectForEvent.get(), &dot);
}

TEST_F(LastStationEventZoneTest, WithoutTheZonesEventTheStationStandsAndTheHordeWalksOn) {
    SceneHorde* horde = MakeHorde(20);
    HordeDot& dot = *horde->mainDot.Get();
    POIObject* station = Station({});
    LastStationEventZone zones;
    zones.InvokeEventZone(dot, *station);
    EXPECT_FALSE(dot.wasCreatEvent) << "still meets units and scenes";
    EXPECT_FALSE(horde->wasCreatEvent);
    EXPECT_FALSE(zones.ZoneOf(*station));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "event_zone_LastStation is not in this build"));
}

TEST(LastStationZoneSize, TheFirstZoneWhoseCapacityExceedsTheCount) {
    struct Case {
        int count;
        const char* key;
    };
    for (Case c : {Case{0, "howmany_50"}, Case{59, "howmany_50"}, Case{60, "howmany_100"}, Case{89, "howmany_100"},
                   Case{90, "howmany_300"}, Case{499, "howmany_500"}, Case{999, "howmany_1000"},
                   Case{4999, "howmany_5000"}, Case{5000, "howmany_tomany"}})
        EXPECT_EQ(LastStationEventZone::GetDefaultConfigFromInt(c.count), c.key) << c.count;
}

}  // namespace
