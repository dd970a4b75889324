// The infected attack: how many infected each answer brings, the building
// answers both ways, and only a station's attack looks for its station, which
// it finds at the chosen place even once ravaged or full.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "mapdata/poi/Location.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "story/events/security/InfectedAttackEvent.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Each attack is built with only its size answer; tests that need a building write it into
// planedAnswered afterwards. CheckLastStationAndEndGameIfNeed turns that answer into a POI type
// and, for a station, goes from the place in possibleLocations to the matching marker in the city.
// The lookup reads the static LevelDataHelper::cityArea, so the test that needs a city sets it and
// clears it again.
std::shared_ptr<InfectedAttackEvent> Attack(const char* howMany) {
    auto p = std::make_shared<EventParam>();
    p->name = "howmany";
    p->value = howMany;
    return std::make_shared<InfectedAttackEvent>(InfectedAttackEvent::kEventId, EventParamList{p});
}

using InfectedAttackEventTest = StoryTest;

TEST_F(InfectedAttackEventTest, TheSizeAnswerGivesTheInfectedCount) {
    struct Case {
        const char* answer;
        int32_t infected;
    };
    // The sizes go up in steps of six, and an unknown answer gives 12, the same as howmany_2.
    for (const Case& c : {Case{"howmany_1", 6}, Case{"howmany_2", 12}, Case{"howmany_3", 18}, Case{"howmany_x", 12}})
        EXPECT_EQ(Attack(c.answer)->GetInfectedCount(), c.infected) << c.answer;
}

TEST_F(InfectedAttackEventTest, BuildingAnswersMapBothWays) {
    struct Case {
        PoiType type;
        const char* answer;
    };
    for (const Case& c : {Case{PoiType::FIRE_STATION, "building_fire"}, Case{PoiType::HOSPITAL, "building_hospital"},
                          Case{PoiType::POLICE_STATION, "building_police"}, Case{PoiType::SCHOOL, "building_school"},
                          Case{PoiType::AIRPORT, "building_airport"}}) {
        EXPECT_EQ(InfectedAttackEvent::GetAnswerForPoiType(c.type), c.answer);
        EXPECT_EQ(InfectedAttackEvent::GetPoiType(c.answer), c.type);
    }
    // The house answer works one way only: BUILDING gives "building_house", but reading that back
    // gives NONE, just as an unknown answer does.
    EXPECT_EQ(InfectedAttackEvent::GetAnswerForPoiType(PoiType::BUILDING), "building_house");
    EXPECT_EQ(InfectedAttackEvent::GetPoiType("building_house"), PoiType::NONE);
    EXPECT_EQ(InfectedAttackEvent::GetPoiType("building_castle"), PoiType::NONE);
}

TEST_F(InfectedAttackEventTest, OnlyAStationsAttackLooksForItsStation) {
    auto school = Attack("howmany_1");
    school->planedAnswered["building"] = "building_school";
    school->CheckLastStationAndEndGameIfNeed();
    // The type is recorded for a school too, although no station is looked up for it.
    EXPECT_EQ(school->poiTypeCheckOnEndEvent, PoiType::SCHOOL);
    school->OnFailIncydentEndGame();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "why poi is null")) << "a school is never ravaged";

    auto station = Attack("howmany_1");
    station->planedAnswered["building"] = "building_police";
    station->CheckLastStationAndEndGameIfNeed();
    // Nothing was put into possibleLocations, so the station's lookup stops at this error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "129 why possibleLocations not contains poiTypeCheckOnEndEvent"));
}

TEST_F(InfectedAttackEventTest, TheAttackedStationIsFoundAtItsPlaceWhateverItsMark) {
    auto cityObject = engine::GameObject::Create("city");
    CityArea* city = cityObject->AddComponent<CityArea>();
    // This handle is static and outlives the test, so it has to be reset at the end.
    LevelDataHelper::cityArea = city->SharedHandle();
    auto marker = [&](PoiType type, engine::Vector3 at) {
        auto point = std::make_shared<OsmPOI>();
        point->worldCoordinates = {at};
        auto* m = engine::GameObject::Create("station", cityObject->transform())->AddComponent<POIObject>();
        m->SetPoiType(type, point);
        return m;
    };
    const engine::Vector3 place{11.5f, 0, -8.5f};
    // Another kind at the same place and the same kind elsewhere come first.
    marker(PoiType::POLICE_STATION, place);
    // This hospital stands about 2.3 units from the place (1 in x, 2.1 in z), so taking the first
    // marker of the right type would return it instead of the attacked one.
    marker(PoiType::HOSPITAL, {12.5f, 0, -6.4f});
    POIObject* attacked = marker(PoiType::HOSPITAL, place);

    struct Case {
        const char* what;
        bool full;
    };
    for (const Case& c : {Case{"open", false}, Case{"ravaged or full since the choice", true}}) {
        // Both rounds share one marker, so each sets the mark explicitly.
        if (c.full)
            attacked->poi->MarkFull();
        else
            attacked->poi->UnMarkFull();
        // A fresh attack each round keeps the first round's result from satisfying the second.
        auto attack = Attack("howmany_1");
        attack->planedAnswered["building"] = "building_hospital";
        attack->possibleLocations.insert_or_assign(PoiType::HOSPITAL, Location(nullptr, place, nullptr));
        attack->CheckLastStationAndEndGameIfNeed();
        EXPECT_EQ(attack->poi.Get(), attacked) << c.what;
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "why poi is null"));
    // The checks above are EXPECTs, which let the test carry on, so a failed one does not skip
    // this reset.
    LevelDataHelper::cityArea.reset();
}

TEST_F(InfectedAttackEventTest, ThePackagedCallOffersThePlannedAnswers) {
    std::shared_ptr<Conversation> call = LoadPackagedCall("c_op_last_attack");
    // An ASSERT, because the call is dereferenced right below.
    ASSERT_TRUE(call);
    ExpectLineOffers(*call, "howmany", {"howmany_1", "howmany_2", "howmany_3"});
    // The call offers six buildings, and "building_house" is the one GetPoiType answers with NONE.
    ExpectLineOffers(*call, "building",
                     {"building_hospital", "building_police", "building_fire", "building_school", "building_airport",
                      "building_house"});
}

}  // namespace
