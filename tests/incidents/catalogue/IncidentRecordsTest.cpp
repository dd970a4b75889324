// The incident records read from the XML forms: a call file's incident
// entries (root "data") with every element kind, and the parsed scripts.
#include <gtest/gtest.h>

#include <string>

#include "foundation/serialization/Serializer.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentPopularities.h"

namespace {

// The scene "fight" holds two suspects and one element of each of thirteen other kinds; "second"
// is empty. Some names differ between the XML and the record: the attribute default is read into
// option1, operator into callOperator, and the element defusalBombWork into defuseBombWork.
const char* kCallFile = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <incident id="c_fight" properties="popularity = 2;" actionOnEnd="callLevel = 1;">
    <init id="i0" properties="isActive=1;"/>
    <scene id="fight" poi="PARK" background="bg_park" properties="timeToReact = 300;" actionOnEnd="x=1" actionOnIgnore="y=1">
      <suspect id="s1" properties="bill = [100, 200];"/>
      <suspect id="s2"/>
      <injured id="v1" properties="hp = [0.1, 0.5];"/>
      <dead id="d1"/>
      <techWork/><fireWork/><policeWork/><medicalWork/><waypoint/><timer id="t"/>
      <searchWork/><squad/><defusalBombWork/><init id="si"/><zombie/>
    </scene>
    <scene id="second"/>
    <dialog>
      <dialogOption id="1" default="2" option2="3" option3="4" operator="op" texten="Hello" properties="isActive=1;"/>
      <dialogTimer id="timer1" properties="time = 30;"/>
    </dialog>
    <aar><reportElement id="aar_ok"/></aar>
    <type><string>crime</string></type>
  </incident>
</data>)";

TEST(IncidentRecords, ACallFileGivesEveryElementOfItsEntries) {
    std::shared_ptr<IncidentListData> list = IncidentListData::FromString(kCallFile, "c_fight.xml");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 1u);
    // References into the list stay valid only while list is held, which is why the shared pointer
    // lives to the end of the test.
    const IncidentType& type = *list->items[0];
    EXPECT_EQ(type.id, "c_fight");
    EXPECT_EQ(type.properties, "popularity = 2;");
    EXPECT_EQ(type.actionOnEnd, "callLevel = 1;");
    EXPECT_EQ(type.type, std::vector<std::string>{"crime"});
    // actionOnEnd holds "callLevel = 1;", so a 1 here would mean the text had been executed; -1 is
    // the value a new IncidentType starts with.
    EXPECT_EQ(type.callLevel, -1) << "scripts do not run while reading";
    ASSERT_TRUE(type.init);
    // The incident's own init and the scene's are kept apart: i0 lands here, si in the scene's
    // initializers.
    EXPECT_EQ(type.init->id, "i0");
    ASSERT_EQ(type.scenes.size(), 2u);
    const IncidentSceneTemplate& scene = *type.scenes[0];
    EXPECT_EQ(scene.id, "fight");
    EXPECT_EQ(scene.poiType, "PARK");
    EXPECT_EQ(scene.onsiteBackgroundId, "bg_park");
    EXPECT_EQ(scene.properties.raw, "timeToReact = 300;");
    EXPECT_TRUE(scene.properties.parsed) << "parsed once when read";
    // The parsed script carries the id of the scene it belongs to, not an id of its own.
    EXPECT_EQ(scene.properties.id, "fight");
    EXPECT_EQ(scene.actionOnEnd.raw, "x=1");
    EXPECT_EQ(scene.actionOnIgnore.raw, "y=1");
    ASSERT_EQ(scene.suspects.size(), 2u);
    EXPECT_EQ(scene.suspects[0]->properties.raw, "bill = [100, 200];");
    EXPECT_EQ(scene.suspects[1]->properties.raw, "");
    // Every kind that occurs once in the scene is listed here. An element name that no longer
    // matched its field would be skipped as unknown and show up as a count of 0.
    const std::size_t counts[] = {scene.injured.size(),     scene.dead.size(),       scene.techWork.size(),
                                  scene.fireWork.size(),    scene.policeWork.size(), scene.medicalWork.size(),
                                  scene.waypoints.size(),   scene.timers.size(),     scene.searchWork.size(),
                                  scene.squad.size(),       scene.defuseBombWork.size(), scene.initializers.size(),
                                  scene.zombies.size()};
    for (std::size_t n : counts) EXPECT_EQ(n, 1u);
    EXPECT_EQ(scene.initializers[0]->id, "si");
    EXPECT_TRUE(type.scenes[1]->suspects.empty());
    ASSERT_TRUE(type.dialog);
    ASSERT_EQ(type.dialog->options.size(), 1u);
    const IncidentDialogOptionTemplate& line = *type.dialog->options[0];
    EXPECT_EQ(line.option1, "2");
    EXPECT_EQ(line.option2, "3");
    EXPECT_EQ(line.option3, "4");
    EXPECT_EQ(line.callOperator, "op");
    EXPECT_EQ(line.texten, "Hello");
    EXPECT_TRUE(line.isActive);
    ASSERT_EQ(type.dialog->dialogTimers.size(), 1u);
    EXPECT_EQ(type.dialog->dialogTimers[0]->properties.raw, "time = 30;");
    ASSERT_TRUE(type.aar);
    ASSERT_EQ(type.aar->items.size(), 1u);
    EXPECT_EQ(type.aar->items[0]->id, "aar_ok");
}

TEST(IncidentRecords, OtherDocumentsGiveNoneOrRaise) {
    // There are two ways to fail: a root naming another class gives a null list, while an unknown
    // root or broken XML throws. A caller has to deal with both.
    EXPECT_EQ(IncidentListData::FromString("<IncidentTypeList/>", "x"), nullptr) << "another class";
    EXPECT_THROW(IncidentListData::FromString("<incidentTypes/>", "x"), SerializationError) << "no list at all";
    EXPECT_THROW(IncidentListData::FromString("<data><incident", "x"), SerializationError);
    // The document type declares the entity e itself. The list is still returned, so such a
    // document is accepted but the replacement text must not reach the id.
    std::shared_ptr<IncidentListData> entity =
        IncidentListData::FromString("<!DOCTYPE data [<!ENTITY e 'expanded'>]><data><id>&e;</id></data>", "x");
    ASSERT_TRUE(entity);
    EXPECT_NE(entity->id, "expanded") << "no entity of a document type is expanded";
    std::string open, close;
    // The comma joins both appends into the loop body, so 300 opening tags meet 300 closing ones
    // and the document stays well formed.
    for (int i = 0; i < 300; ++i) open += "<x>", close += "</x>";
    EXPECT_NO_THROW(IncidentListData::FromString("<data><incident>" + open + close + "</incident></data>", "x"))
        << "unknown nesting is skipped, not followed";
}

TEST(IncidentRecords, DefaultsAndTheCodeMadeElement) {
    IncidentType type;
    EXPECT_TRUE(type.type.empty());
    EXPECT_EQ(type.callLevel, -1);
    EXPECT_TRUE(type.isSolvable);
    EXPECT_EQ(type.timeToSetLocation, 240);
    EXPECT_EQ(type.timeToExpired, 35);
    EXPECT_TRUE(type.scenes.empty());

    // An element made in code gets "isActive=1;" put before its script, so "workAmount = 3;"
    // becomes "isActive=1;workAmount = 3;". Elements read from XML keep their text unchanged, as
    // the suspect's bill in the test above shows.
    GenericIncidentElementTemplate made("searchWork", "workAmount = 3;");
    EXPECT_EQ(made.properties.raw, "isActive=1;workAmount = 3;");
    EXPECT_EQ(GenericIncidentElementTemplate("a", "").properties.raw, "isActive=1;");
    EXPECT_EQ(made.actionOnEnd.raw, "");

    // The popularity record points back to its type through a shared pointer, so this type is
    // owned by one, unlike the local object at the top of the test.
    auto shared = std::make_shared<IncidentType>();
    shared->popularity = 2.5f;
    std::shared_ptr<IncidentPopularities> record = shared->GetPopularity();
    EXPECT_EQ(record->BasePopularity(), 2.5f);
    EXPECT_EQ(record->incidentType, shared);
}

}  // namespace
