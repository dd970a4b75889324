// The events that shape their call's scene once it is on the map: the
// evacuation (its building, the items its answers turn on, the hospital it
// takes off the city while it runs), the construction site (its accident's
// background, items, injured and rising water), the bus accident and the
// traffic jam (their cases' background, injured and works), the train crash's
// kinds and the protest's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/maths/Polygon.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "model/duty/GameManager.h"
#include "model/story/EventParams.h"
#include "story/events/ConstructionEvent.h"
#include "story/events/EvacuationEvent.h"
#include "story/events/disasters/SpillEvent.h"
#include "story/events/security/ProtestEvent.h"
#include "story/events/RoadAccidentEvents.h"
#include "story/events/disasters/TrainCrashEvent.h"
#include "story/events/security/GunfightEvent.h"
#include "story/actions/KeepSpawningIncidentsEventAction.h"
#include "story/events/security/ConcertEvent.h"
#include "incidents/catalogue/IncidentType.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/events/HospitalsPOI.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/units/SceneTestSupport.h"
#include "units/unit/Unit.h"

namespace {

using storytest::HospitalsPOI;

// Lets any call id be spawned, so whether an event starts depends on its own conditions. CallScene
// fills the inherited state with the incident and call the event will find.
class SiteCalls : public FakeCalls {
public:
    bool CanSpawnCall(const std::string&) override { return true; }
};

// Treats a single incident as live, compared by address. While live is null, no incident counts as
// live.
class SceneIncidents : public FakeIncidents {
public:
    bool IsLive(const Incident& incident) const override { return &incident == live; }
    Incident* live = nullptr;
};

// Shared ground for the events that change a call's scene. A typical test builds the city,
// installs the call's incident with CallScene, makes the event, runs it with StartAndShape and
// then reads the items it kept pointers to. The city must come before the event, because
// constructors may already choose a building or a road.
class SceneShapingEventsTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Set after the base SetUp, so these two fakes are the services in force during the test.
        ScenarioServices::calls = &siteCalls;
        ScenarioServices::incidents = &sceneIncidents;
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        LevelDataHelper::cityArea = city->SharedHandle();
    }
    void TearDown() override {
        // The global handle to the city is released here, before the base fixture is taken down
        // and before cityObject goes.
        LevelDataHelper::cityArea.reset();
        StoryTest::TearDown();
    }
    // Each number makes one district with that many hospitals, and the returned entries follow the
    // same order. {1, 1} is two districts with one hospital each, {2} is one district with two,
    // and {0} is a district without any.
    std::vector<std::shared_ptr<HospitalsPOI>> MakeCity(std::vector<int> hospitals) {
        return storytest::MakeHospitalCity(*cityObject, *city, std::move(hospitals));
    }
    // The call's incident with one scene of the given items, as the call
    // window has it.
    Scene* CallScene(std::vector<std::shared_ptr<IncidentOnsiteItem>> items,
                     std::vector<std::shared_ptr<IncidentTimer>> timers = {}) {
        // Each call builds a new incident and points both fakes at it, so in a loop over cases the
        // newest scene replaces the one before.
        auto object = engine::GameObject::Create("call incident");
        Incident* incident = object->AddComponent<Incident>();
        auto* marker = engine::GameObject::Create("scene", object->transform())->AddComponent<Scene>();
        marker->incidentScene = std::make_shared<IncidentScene>();
        marker->incidentScene->onsiteItems = std::move(items);
        marker->incidentScene->timers = std::move(timers);
        incident->scenes.emplace_back(marker);
        sceneIncidents.live = incident;
        // This shared pointer has an empty owner, so it points at the incident without owning it
        // and will never delete it. The component stays under its game object's control; the
        // pointer is good only as long as that object exists.
        siteCalls.callerIncident = std::shared_ptr<Incident>(std::shared_ptr<void>(), incident);
        siteCalls.scene = true;
        // Copies the fixture's callId at this moment, so a test for another call must change
        // callId before it calls CallScene.
        siteCalls.current = callId;
        return marker;
    }
    // Items start inactive unless asked otherwise, so an active item after the run was turned on
    // by the event.
    template <class T>
    static std::shared_ptr<T> Item(const std::string& id, float work = 0, bool active = false) {
        auto item = std::make_shared<T>();
        item->id = id;
        item->isActive = active;
        // The assignment is compiled only for types derived from IncidentWork. For other items the
        // work argument is ignored.
        if constexpr (std::is_base_of_v<IncidentWork, T>) item->workAmount = work;
        return item;
    }
    // Builds the parameters in the order given, one per pair. Only name and value are set; a
    // parameter for a map cell is built by hand where a test needs it.
    static EventParamList Answers(std::vector<std::pair<const char*, const char*>> list) {
        EventParamList out;
        for (const auto& [name, value] : list) {
            auto p = std::make_shared<EventParam>();
            p->name = name;
            p->value = value;
            out.push_back(p);
        }
        return out;
    }
    std::shared_ptr<EvacuationEvent> Evacuation(std::vector<std::pair<const char*, const char*>> answers) {
        return std::make_shared<EvacuationEvent>(EvacuationEvent::kEventId, "c_op_evac", Answers(std::move(answers)));
    }
    // Started as the console starts an event, then run until the call's scene is shaped.
    template <class E>
    void StartAndShape(const std::shared_ptr<E>& event) {
        // Positions are searched before the prerequisites are checked, because the check depends
        // on what the search found. An event may have searched in its constructor as well, so the
        // search has to bear being repeated.
        event->FindPositions();
        // A failed ASSERT leaves only this helper. The calling test carries on and its later
        // checks will fail too, so read the first failure.
        ASSERT_TRUE(event->CheckPrerequisites());
        event->StartEvent();
        event->RunScenarioEvent();
        // Shaping is not finished when RunScenarioEvent returns; the event's queued actions need
        // some frames to start the call and change its scene.
        RunFrames(10);
    }

    SiteCalls siteCalls;
    SceneIncidents sceneIncidents;
    engine::Handle<engine::GameObject> cityObject;
    // Not owned: the component belongs to cityObject, so this is valid only while that object
    // lives.
    CityArea* city = nullptr;
    // Must match the call id given to the event under test, since CallScene announces it as the
    // current call.
    std::string callId = "c_op_evac";
};

TEST_F(SceneShapingEventsTest, AHospitalIsEvacuatedOnlyWhereADistrictKeepsAnother) {
    // Two hospitals in the city are not enough when each stands alone in its district: taking
    // either would leave a district with none.
    auto single = MakeCity({1, 1});
    auto refused = Evacuation({{"where", "w_hospital"}});
    EXPECT_TRUE(refused->failedToStartEvent);
    EXPECT_FALSE(refused->CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "event_evacuation: no building for \"w_hospital\" in this city, the evacuation does not start"));
    EXPECT_EQ(single[0]->hospitals.size() + single[1]->hospitals.size(), 2u) << "none taken";

    // Drops the two single-hospital districts so that only a district able to spare one is left.
    city->Districts.clear();
    auto two = MakeCity({2});
    auto event = Evacuation({{"where", "w_hospital"}});
    ASSERT_FALSE(event->failedToStartEvent);
    EXPECT_TRUE(event->injuredActive);
    // The hospital is taken during construction, not at the start: the count falls from 2 to 1
    // before StartEvent is called.
    EXPECT_EQ(two[0]->hospitals.size(), 1u) << "the district keeps one";
    // The start sequence searches again after the constructor. Without a guard the second search
    // would take the last hospital as well.
    event->FindPositions();
    EXPECT_EQ(two[0]->hospitals.size(), 1u) << "a second search takes no other";
    event->StartEvent();
    event->RunScenarioEvent();
    RunFrames(2);
    // Stopping returns the hospital, so the count goes from 1 back to 2.
    event->StopScenarioEvent();
    EXPECT_EQ(two[0]->hospitals.size(), 2u) << "the stop gives it back";

    // An event whose queue has drained is never stopped: the end of the duty
    // gives the hospital back.
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto drained = Evacuation({{"where", "w_hospital"}});
    EXPECT_EQ(two[0]->hospitals.size(), 1u);
    // The end of the duty is the second way back for the hospital, for an event nobody stops.
    manager->DutyTimeElapsed.Invoke();
    EXPECT_EQ(two[0]->hospitals.size(), 2u);
    // A stop that comes after the end of the duty must not add the hospital again. The count stays
    // at 2 rather than going to 3.
    drained->StopScenarioEvent();
    EXPECT_EQ(two[0]->hospitals.size(), 2u) << "given back once";
}

TEST_F(SceneShapingEventsTest, TheEvacuationsAnswersTurnOnItsItems) {
    MakeCity({0});
    // One row holds the caller's four answers followed by the state expected of the scene's items.
    // The bomb's work is checked even where the bomb is off, because the size answer sets it
    // regardless.
    struct Case {
        const char* where;
        const char* beh;
        const char* find;
        const char* size;
        bool evacuationActive;
        float evacuationWork;
        bool suspectActive, injuredActive, searchActive, packageActive, bombActive;
        float bombWork;
    };
    // In the first row a school whose people ignore the alarm turns on the evacuation and raises
    // its work from 5 to 25, while the bank in the second keeps 5. A professional bomb needs 400
    // work, the other sizes here 200. Panic turns on the suspect and the injured, and people
    // already evacuating leave the evacuation off.
    for (const Case& c : std::vector<Case>{
             {"w_school", "beh_dontgiveash", "find_bomb", "size_proffesional", true, 25, false, false, false, false, true, 400},
             {"w_bank", "beh_nothing", "find_no_sure", "size_homemade", true, 5, false, false, true, false, false, 200},
             {"w_cityhall", "beh_panic", "find_package", "size_dontknow", false, 5, true, true, false, true, false, 200},
             {"w_school", "beh_evacuate", "find_no_anon", "size_homemade", false, 5, false, false, true, false, false, 200},
         }) {
        SCOPED_TRACE(std::string(c.beh) + " " + c.find);
        auto evacuation = Item<IncidentTechWork>("evacuation", 5);
        auto suspect = Item<IncidentSuspect>("suspect");
        auto injured = Item<IncidentInjured>("injured");
        auto search = Item<IncidentSearchWork>("search", 10);
        auto package = Item<IncidentTechWork>("package", 10);
        // Starts with a work of 1, a value no case expects, so 200 or 400 can only come from the
        // event.
        auto bomb = Item<IncidentDefuseBombWork>("bomb", 1);
        CallScene({evacuation, suspect, injured, search, package, bomb});
        auto event = Evacuation({{"where", c.where}, {"beh", c.beh}, {"find", c.find}, {"size", c.size}});
        EXPECT_EQ(event->planedAnswered.at("beh"), c.beh);
        StartAndShape(event);
        EXPECT_EQ(siteCalls.log.back(), "start c_op_evac 1");
        EXPECT_EQ(evacuation->isActive, c.evacuationActive);
        EXPECT_EQ(evacuation->workAmount, c.evacuationWork);
        EXPECT_EQ(suspect->isActive, c.suspectActive);
        EXPECT_EQ(injured->isActive, c.injuredActive);
        // None of these buildings is a hospital, so the injured may be treated on the spot.
        EXPECT_FALSE(injured->needsHospital);
        EXPECT_EQ(search->isActive, c.searchActive);
        EXPECT_EQ(package->isActive, c.packageActive);
        EXPECT_EQ(bomb->isActive, c.bombActive);
        EXPECT_EQ(bomb->workAmount, c.bombWork);
        // The search or package done: the bomb is taken off, kept only when the caller was not sure.
        bomb->isActive = true;
        // Marks both works done whichever one the case turned on, so one step serves all the rows.
        search->done = package->done = true;
        RunFrames(2);
        // With find_bomb the bomb also stays: there the bomb itself was the active item, with
        // neither search nor package turned on.
        EXPECT_EQ(bomb->isActive, std::string(c.find) == "find_no_sure" || std::string(c.find) == "find_bomb");
        // Stopped before the next case installs another scene, so this event does not go on
        // working during it.
        event->StopScenarioEvent();
    }
}

TEST_F(SceneShapingEventsTest, AHospitalsEvacuationTurnsOnItsInjuredWhoNeedAHospital) {
    // Two hospitals are needed here, as a district with a single one would refuse the evacuation.
    MakeCity({2});
    auto evacuation = Item<IncidentTechWork>("evacuation", 5);
    auto injured = Item<IncidentInjured>("injured");
    auto other = Item<IncidentInjured>("injured2");
    CallScene({evacuation, injured, other});
    StartAndShape(Evacuation({{"where", "w_hospital"}, {"beh", "beh_dontgiveash"}, {"find", "find_bomb"}}));
    // The same behaviour answer turned on a school's evacuation and raised its work to 25. With
    // w_hospital the work stays off at 5, and the patients are turned on instead, all of them
    // needing a hospital.
    EXPECT_FALSE(evacuation->isActive);
    EXPECT_EQ(evacuation->workAmount, 5);
    EXPECT_TRUE(injured->isActive && injured->needsHospital);
    EXPECT_TRUE(other->isActive && other->needsHospital);
}

TEST_F(SceneShapingEventsTest, AnEvacuationOnAGivenCellOffTheMapDoesNotStart) {
    MakeCity({0});
    auto event = Evacuation({});
    auto cell = std::make_shared<EventParam>();
    // A parameter with only coordinates and no name is read as a map cell, and this one lies far
    // outside the small city.
    cell->x = 999;
    cell->y = 999;
    event->InitParams({cell});
    // An event that will not start must leave nothing in its queue, otherwise part of it would
    // still run.
    EXPECT_EQ(event->QueuedActions(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "event_evacuation: no given cell lies on the map, the evacuation does not start"));
    EXPECT_EQ(event->planedAnswered.at("where"), "w_internat");
}

// Sets the call id ahead of any CallScene and builds one district, which gives the site a road to
// stand on.
class ConstructionTest : public SceneShapingEventsTest {
protected:
    void SetUp() override {
        SceneShapingEventsTest::SetUp();
        callId = "c_op_constr";
        MakeCity({0});
    }
    std::shared_ptr<ConstructionEvent> Site(const std::string& whatsgoing, const std::string& injured) {
        auto event = std::make_shared<ConstructionEvent>("event_blackout", "c_op_constr");
        // The constructor draws its own facts, so they are replaced afterwards to make the case
        // fixed. This works because the scene is shaped from these fields when the event runs, not
        // from what was drawn at construction.
        event->randomWhatsgoing = whatsgoing;
        event->randomInjured = injured;
        return event;
    }
};

TEST_F(ConstructionTest, EachAccidentHidesItsBackgroundAndTurnsOnItsItems) {
    // The active list must follow the order of the items below, because it is compared as a whole
    // vector.
    struct Case {
        const char* whatsgoing;
        std::vector<std::string> active;
        std::vector<std::string> hidden;
        bool roadBlock;
    };
    // Blocking the road and hiding it are separate: the scaffold case blocks a road that stays
    // visible, and the water case blocks one whose background is hidden. Water also turns on two
    // items, the pipe and the water, while the other accidents turn on one.
    for (const Case& c : std::vector<Case>{
             {"fire", {"fireTall_1"}, {"Pipe", "Water", "Road", "Electric", "ElectricBox"}, false},
             {"scaffold_collapse", {"scaffoldWork_1"}, {"Pipe", "Water", "Electric", "ElectricBox"}, true},
             {"const_collapse", {"constrCollapse_1"}, {"Pipe", "Water", "Electric", "ElectricBox", "Road"}, false},
             {"workers_gas", {"s_gas"}, {"Building", "Road", "Electric", "ElectricBox"}, false},
             {"workers_water", {"s_pipe", "s_water"}, {"Building", "Road", "Electric", "ElectricBox"}, true},
             {"workers_electricity", {"s_electricity"}, {"Building", "Road", "Pipe", "Water"}, false},
         }) {
        SCOPED_TRACE(c.whatsgoing);
        // Every accident's items are present in each case, so turning on a neighbour's item shows
        // up as an extra entry. The last one, fireLow_1, must stay off throughout.
        std::vector<std::shared_ptr<IncidentOnsiteItem>> items{
            Item<IncidentFireWork>("fireTall_1", 10),       Item<IncidentTechWork>("scaffoldWork_1", 10),
            Item<IncidentTechWork>("constrCollapse_1", 10), Item<IncidentTechWork>("s_gas", 10),
            Item<IncidentTechWork>("s_pipe", 10),           Item<IncidentTechWork>("s_water", 10),
            Item<IncidentTechWork>("s_electricity", 10),    Item<IncidentFireWork>("fireLow_1", 10)};
        auto timer = std::make_shared<IncidentTimer>();
        timer->id = "s_explosion";
        // Starts off, and of the six accidents only the gas one may set it going.
        timer->isActive = false;
        Scene* scene = CallScene(items, {timer});
        StartAndShape(Site(c.whatsgoing, "injured_1"));
        std::vector<std::string> active;
        for (const auto& item : items)
            if (item->isActive) active.push_back(item->id);
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(timer->isActive, std::string(c.whatsgoing) == "workers_gas");
        for (const char* part : {"Pipe", "Water", "Road", "Electric", "ElectricBox", "Building"}) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), part) != c.hidden.end();
            // A part counts as hidden when the map exists, lists the part and holds false for it.
            // No map, no entry or a true value all mean that the part is not hidden.
            const auto& set = scene->incidentScene->background.preActivate;
            EXPECT_EQ(set && set->count(part) && !set->at(part), hidden) << part;
        }
        EXPECT_EQ(scene->incidentScene->roadBlock > 0, c.roadBlock);
    }
}

TEST_F(ConstructionTest, TheInjuredLevelTurnsOnThatManyInjured) {
    struct Case {
        const char* level;
        std::size_t least, most;
    };
    // The first two levels draw a number within a range, so only its bounds can be checked. The
    // third must turn on all eight injured of the scene.
    for (const Case& c : std::vector<Case>{{"injured_1", 2, 3}, {"injured_2", 5, 7}, {"injured_3", 8, 8}}) {
        SCOPED_TRACE(c.level);
        std::vector<std::shared_ptr<IncidentOnsiteItem>> items;
        for (int i = 0; i < 8; ++i) items.push_back(Item<IncidentInjured>("injured" + std::to_string(i)));
        CallScene(items);
        StartAndShape(Site("const_collapse", c.level));
        // Counting first and then checking that many items from the front proves there are no
        // gaps. With 5 active, items 0 to 4 must be the active ones.
        const auto on = static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(), [](const auto& item) { return item->isActive; }));
        EXPECT_GE(on, c.least);
        EXPECT_LE(on, c.most);
        EXPECT_TRUE(std::all_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(on),
                                [](const auto& item) { return item->isActive; }))
            << "the first ones";
    }
}

TEST_F(ConstructionTest, WaterRisesUntilThePipeIsFixed) {
    auto pipe = Item<IncidentTechWork>("s_pipe", 10);
    auto water = Item<IncidentTechWork>("s_water", 5);
    CallScene({pipe, water});
    // Set before the start so that the rises come within a small number of frames.
    clock.speed = 10;
    StartAndShape(Site("workers_water", "injured_1"));
    // The water begins at 5 and gains 10 within the start's ten frames, without waiting for a full
    // interval.
    EXPECT_EQ(water->workAmount, 15) << "the first rise comes at once";
    RunFrames(6 * 20 + 2);
    // Exactly one more rise fits in this stretch, taking 15 to 25.
    EXPECT_EQ(water->workAmount, 25);
    // Finishing the pipe is what ends the rise. The following wait is about twice as long as the
    // one that brought a rise, so an unchanged 25 means it has stopped rather than paused.
    pipe->done = true;
    RunFrames(6 * 40 + 2);
    EXPECT_EQ(water->workAmount, 25);
}

// The electrical accident keeps spawning the blackout's electrical incidents
// around the site's incident, the call's when the call placed it; the other
// accidents spawn none.
TEST_F(ConstructionTest, TheElectricalAccidentKeepsSpawningAroundTheSite) {
    // Gives each type the same weight of 1; with a single type in the set, the draw has one
    // possible result.
    IncidentTypeSet set([](const std::shared_ptr<IncidentType>&) { return 1.0f; });
    auto elevator = std::make_shared<IncidentType>();
    elevator->id = "rep_elevator_stuck";
    set.Add(elevator);
    clock.speed = 60;
    for (const char* whatsgoing : {"workers_electricity", "workers_gas"}) {
        SCOPED_TRACE(whatsgoing);
        CallScene({Item<IncidentTechWork>("s_electricity", 10), Item<IncidentTechWork>("s_gas", 10)});
        auto event = Site(whatsgoing, "injured_1");
        // Filled by hand under the key the electrical accident looks up, so the test does not rely
        // on a catalogue.
        event->incidentsToSpawnList.emplace(ConstructionEvent::kElectricalIncidents, set);
        StartAndShape(event);
        const bool electrical = std::string(whatsgoing) == "workers_electricity";
        // The action exists only for the electrical accident. An ASSERT is needed because the
        // lines below dereference it.
        ASSERT_EQ(event->keepSpawningIncidentsEventAction != nullptr, electrical);
        if (!electrical) continue;
        const auto& action = *event->keepSpawningIncidentsEventAction;
        EXPECT_EQ(action.eventIncident->responseObject, siteCalls.callerIncident) << "around the call's incident";
        EXPECT_EQ(action.chanceToSpawn, 1.0f);
        EXPECT_EQ(action.maxDistanceToSpawnIncident, 1.0f);
        // A result of zero or more means the condition was met. Two passes are enough to show that
        // the action repeats, and the raised clock speed brings them close together.
        ASSERT_GE(FramesUntil([&] { return action.passes >= 2; }), 0) << "it tries again and again";
        // The action would go on repeating, so it is stopped before the next case begins.
        event->StopScenarioEvent();
    }
}

TEST_F(ConstructionTest, ASiteWithoutARoadDoesNotStart) {
    // Removes the district that SetUp made, and with it the only road, before the event is
    // constructed.
    city->Districts.clear();
    auto event = std::make_shared<ConstructionEvent>("event_blackout", "c_op_constr");
    EXPECT_FALSE(event->CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_construction: the city has no road for the site, the event does not start"));
    // The answers are planned even when no site was found, so code that reads them does not depend
    // on a successful search.
    EXPECT_EQ(event->planedAnswered.size(), 2u);
}

TEST_F(ConstructionTest, ThePackagedCallsOfferTheEventsOutcomes) {
    // The evacuation's call also offers the building a story module's start defaults to.
    auto evacuation = Evacuation({});
    evacuation->possibleOutcome["where"].push_back("w_internat");
    auto construction = std::make_shared<ConstructionEvent>("event_blackout", "c_op_constr");
    // The name callId in this loop hides the fixture's member; the packaged call is loaded by the
    // loop's value.
    for (const auto& [callId, event] : std::vector<std::pair<std::string, std::shared_ptr<ScenarioEvent>>>{
             {"c_op_evac", evacuation}, {"c_op_constr", construction}}) {
        SCOPED_TRACE(callId);
        std::shared_ptr<Conversation> call = LoadPackagedCall(callId);
        ASSERT_TRUE(call);
        for (const auto& [line, outcomes] : event->possibleOutcome) {
            // A line with outcomes but no planned answer would leave the caller without a decided
            // reply, so each key must be planned as well as offered by the call.
            ASSERT_EQ(event->planedAnswered.count(line), 1u) << line;
            ExpectLineOffers(*call, line, outcomes);
        }
    }
}

// Prepares the spill's call id before any scene is installed, and a city with one district and no
// hospitals.
class SpillTest : public SceneShapingEventsTest {
protected:
    void SetUp() override {
        SceneShapingEventsTest::SetUp();
        callId = "c_op_spill";
        MakeCity({0});
    }
    std::shared_ptr<SpillEvent> Spill(const char* happen, const char* injured, const char* cont, const char* traffic) {
        auto event = std::make_shared<SpillEvent>(SpillEvent::kEventId, "c_op_spill");
        // As with the construction site, the drawn facts are overwritten after construction, and
        // the scene is shaped from these fields at run time.
        event->randomHappen = happen;
        event->randomInjured = injured;
        event->randomCont = cont;
        event->randomTraffic = traffic;
        return event;
    }
};

TEST_F(SpillTest, TheDrawnFactsShapeTheRoadTheInjuredTheWorksAndTheTimer) {
    struct Case {
        const char *happen, *injured, *cont, *traffic;
        int minInjured, maxInjured;
        bool driver, roadBlock, timer;
        float crashWork;
        std::vector<std::string> hidden;
    };
    // Petrol is the load that starts the timer, while oil and milk leave it off. A truck hides
    // only the car, a slide hides the second tanker too, and a collision with a car keeps the car
    // in view. The crash work grows from 50 to 1000, 400 or 700 in the three cases.
    for (const Case& c : std::vector<Case>{
             {"happen_truck", "injured_none", "cont_petrol", "traffic_none", 0, 0, true, false, true, 1000, {"car"}},
             {"happen_slide", "injured_medium", "cont_oil", "traffic_diffy", 1, 1, false, true, false, 400,
              {"car", "secondTanker"}},
             {"happen_car", "injured_big", "cont_milk", "traffic_blocked", 2, 3, false, true, false, 700,
              {"secondTanker"}},
         }) {
        SCOPED_TRACE(std::string(c.happen) + " " + c.injured + " " + c.cont + " " + c.traffic);
        auto crash = Item<IncidentTechWork>("techWork1", 50), load = Item<IncidentTechWork>("techWork2", 100);
        // The driver starts active, unlike the other items, so the cases that expect him off prove
        // that the event switches him off.
        auto driver = Item<IncidentSuspect>("driver", 0, true);
        std::vector<std::shared_ptr<IncidentOnsiteItem>> items{Item<IncidentInjured>("injured1"),
                                                                Item<IncidentInjured>("injured2"),
                                                                Item<IncidentInjured>("injured3"), driver, crash, load};
        auto timer = std::make_shared<IncidentTimer>();
        timer->isActive = false;
        Scene* scene = CallScene(items, {timer});
        StartAndShape(Spill(c.happen, c.injured, c.cont, c.traffic));
        int injured = 0;
        for (const auto& item : items)
            if (std::dynamic_pointer_cast<IncidentInjured>(item) && item->isActive) ++injured;
        EXPECT_GE(injured, c.minInjured);
        EXPECT_LE(injured, c.maxInjured);
        EXPECT_EQ(driver->isActive, c.driver);
        EXPECT_EQ(scene->incidentScene->roadBlock > 0, c.roadBlock);
        EXPECT_TRUE(crash->isActive);
        EXPECT_EQ(crash->workAmount, c.crashWork);
        // The load never leaks: its work is set and switched off again.
        EXPECT_FALSE(load->isActive);
        // Milk leaves the load's work at its initial 100; petrol and oil raise it to 400. The
        // amount changes even though the item ends up inactive.
        EXPECT_EQ(load->workAmount, std::string(c.cont) == "cont_milk" ? 100 : 400);
        EXPECT_EQ(timer->isActive, c.timer);
        for (const char* part : {"car", "secondTanker"}) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), part) != c.hidden.end();
            // As in the construction test, a missing map or entry means that the part is not
            // hidden.
            const auto& set = scene->incidentScene->background.preActivate;
            EXPECT_EQ(set && set->count(part) && !set->at(part), hidden) << part;
        }
    }
}

TEST_F(SpillTest, TheFactsAreThePlannedAnswersAndAnUnknownTrafficAnswerSizesNoJam) {
    auto event = std::make_shared<SpillEvent>(SpillEvent::kEventId, "c_op_spill");
    EXPECT_EQ(event->planedAnswered.at("leak"), "leak_no");
    // Nothing is overwritten in this test, so the planned answers must equal the facts drawn by
    // the constructor. If the two differed, the caller would describe another accident than the
    // one on the scene.
    EXPECT_EQ(event->planedAnswered.at("happen"), event->randomHappen);
    EXPECT_EQ(event->planedAnswered.at("traffic"), event->randomTraffic);
    for (const char* key : {"happen", "injured", "cont", "traffic"}) {
        const auto& options = event->possibleOutcome.at(key);
        EXPECT_NE(std::find(options.begin(), options.end(), event->planedAnswered.at(key)), options.end()) << key;
    }
    EXPECT_EQ(SpillEvent::RoadBlockFor("traffic_diffy"), 0.5f);
    // An unknown answer gives 0, meaning no block, and logs an error instead of throwing. A new
    // traffic answer therefore needs its own entry, or its jam silently has no size.
    EXPECT_EQ(SpillEvent::RoadBlockFor("traffic_jammed"), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value: traffic_jammed in dictionary"));
    EXPECT_EQ(event->GetCallCount(), 1);
}

// The repeating spawner around the call's scene: with no chance it never
// spawns and every pass adds its opinion to the scene; stopped, it ends.
TEST_F(SceneShapingEventsTest, ASpawnerWithoutChanceAddsItsOpinionOnEveryPassUntilStopped) {
    MakeCity({0});
    Scene* scene = CallScene({});
    // The set holds one type, so the spawner does not end early for want of something to spawn.
    IncidentTypeSet set([](const std::shared_ptr<IncidentType>&) { return 1.0f; });
    auto type = std::make_shared<IncidentType>();
    type->id = "rep_fight";
    set.Add(type);
    clock.speed = 600;
    // The holder is null and the flag after the interval is true, which makes the spawner use the
    // current call's scene. The chance is 0 and the last argument is the opinion added on each
    // pass.
    auto spawner = std::make_shared<KeepSpawningIncidentsEventAction>(set, nullptr, 50.0f, 0.0f, ActionDelay(), 2.0f,
                                                                       true, 3);
    int tries = 0;
    engine::Subscription counted = spawner->OnTryToSpawnIncident.Subscribe(
        [&](KeepSpawningIncidentsEventAction& action) {
            // The handler runs once per pass, before any chance is decided, so it counts attempts
            // and not spawned incidents.
            ++tries;
            EXPECT_EQ(&action, spawner.get());
        });
    spawner->Execute();
    ASSERT_GE(FramesUntil([&] { return tries == 4; }), 0);
    // Four passes at 3 each give 12. The opinion does not depend on an incident having been
    // spawned.
    EXPECT_EQ(scene->incidentScene->additionalOpinion, 4 * 3);
    spawner->StopSpawningIncidents();
    // Stopping only asks the routine to end; it finishes a little later. The checks after this
    // wait make sure that no fifth pass slips in and that the opinion stays at 12.
    ASSERT_GE(FramesUntil([&] { return !spawner->ActionRoutine.IsRunning(); }), 0);
    EXPECT_EQ(tries, 4) << "the pass under way when stopped is the last";
    EXPECT_EQ(scene->incidentScene->additionalOpinion, 4 * 3);
    EXPECT_TRUE(sceneIncidents.spawns.empty());
}

TEST_F(SceneShapingEventsTest, ASpawnerWithoutAnAnchorOrTypesEndsAtOnce) {
    IncidentTypeSet none([](const std::shared_ptr<IncidentType>&) { return 1.0f; });
    // This spawner lacks both an anchor and types, yet the message is about the anchor: that check
    // comes first.
    auto lost = std::make_shared<KeepSpawningIncidentsEventAction>(none, std::make_shared<IncidentHolder>(), 5.0f,
                                                                    1.0f, ActionDelay(), 2.0f, false, 0);
    lost->Execute();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No transform provided for KeepSpawningIncidentsEventAction"));
    // With a scene in place the second spawner gets past the anchor check, so the empty set is
    // what ends it.
    CallScene({});
    auto empty = std::make_shared<KeepSpawningIncidentsEventAction>(none, nullptr, 5.0f, 1.0f, ActionDelay(), 2.0f,
                                                                     true, 0);
    empty->Execute();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No incident to spawn"));
    RunFrames(2);
    EXPECT_FALSE(empty->ActionRoutine.IsRunning());
}

TEST(ConcertChance, SquadsOnTheSceneLowerTheChanceEachServiceUpToItsCap) {
    struct Case {
        int fire, police, medical;
        float chance;
    };
    // One police squad lowers the chance by 0.35, but three lower it by 0.45 instead of 1.05,
    // which shows the cap. Even five squads of each service leave 0.2, so crowding the scene does
    // not bring the chance to zero.
    for (const Case& c : {Case{0, 0, 0, 1.0f}, Case{0, 1, 0, 0.65f}, Case{0, 2, 1, 0.33f}, Case{0, 3, 0, 0.55f},
                          Case{5, 5, 5, 0.2f}, Case{1, 0, 0, 0.8f}})
        EXPECT_NEAR(ConcertEvent::ChanceFor(c.fire, c.police, c.medical), c.chance, 1e-5f)
            << c.fire << " fire, " << c.police << " police, " << c.medical << " medical";
}

TEST(GunfightAnswers, EachOptionGivesItsNumberAndAnUnknownOneNone) {
    struct Case {
        const char* option;
        bool injured;  // else the number of shooters
        int min, max;
    };
    // The same option word goes to one of two functions, chosen by the flag. The two "dozens" rows
    // show that both turn an unknown option into 0, so a misspelled answer yields nobody rather
    // than a random number.
    for (const Case& c : {Case{"none", true, 0, 0}, Case{"onehurt", true, 1, 1}, Case{"threefive", true, 3, 5},
                          Case{"morethanfive", true, 6, 7}, Case{"onlyone", false, 1, 1}, Case{"twothree", false, 2, 3},
                          Case{"morethan", false, 5, 7}, Case{"dozens", true, 0, 0}, Case{"dozens", false, 0, 0}}) {
        // Some options draw from a range, so each is tried many times. This proves that no draw
        // leaves the range, not that both ends are reached.
        for (int draw = 0; draw < 40; ++draw) {
            const int n = c.injured ? GunfightEvent::GetInjuredNumber(c.option) : GunfightEvent::GetHowManyNumber(c.option);
            ASSERT_GE(n, c.min) << c.option;
            ASSERT_LE(n, c.max) << c.option;
        }
    }
}

TEST(GunfightAnswers, MachineGunsAreShotgunsAndRiflesFourInTenEachAndPistolsTwo) {
    std::map<std::string, int> drawn;
    // Enough draws to make chance failures very unlikely: about 1600, 1600 and 800 are expected,
    // and the tolerance of 0.04 allows 160 either way, some five standard deviations.
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++drawn[GunfightEvent::GetRandomWeapons("machineguns")];
    // Checked before the lookups below, because reading a missing key with square brackets would
    // add it to the map and hide a weapon that was never drawn.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn["e_shotgun"] / double(draws), 0.4, 0.04);
    EXPECT_NEAR(drawn["e_rifle"] / double(draws), 0.4, 0.04);
    EXPECT_NEAR(drawn["e_pistol"] / double(draws), 0.2, 0.04);
    // An unknown weapon answer falls back to bare fists instead of an empty id, so a shooter still
    // gets something the catalogue knows.
    EXPECT_EQ(GunfightEvent::GetRandomWeapons("catapults"), "e_fist");
    // Every weapon a shooter can get is in the packaged equipment catalogue.
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Catalogue/equipmentTypes.xml");
    // The extra parentheses keep this from being read as a function declaration. If the file
    // cannot be opened, the string is empty and every weapon below is reported as missing.
    const std::string catalogue((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search includes the attribute's quotes, so an id that merely begins with the same
    // letters does not count as a match.
    for (const char* weapon : {"e_pistol", "e_taser", "e_knife", "e_shotgun", "e_rifle", "e_fist"})
        EXPECT_NE(catalogue.find(std::string("id=\"") + weapon + "\""), std::string::npos) << weapon;
}

TEST_F(SceneShapingEventsTest, AGunfightSwitchesOnItsShootersAndWoundedAndOverriddenAnswersCount) {
    MakeCity({0});
    callId = "c_op_gunfight";
    std::vector<std::shared_ptr<IncidentOnsiteItem>> items;
    // Seven of each kind covers the largest number either answer can draw, so a shortage of items
    // cannot hide a wrong count.
    for (int i = 1; i <= 7; ++i) items.push_back(Item<IncidentSuspect>("shooter" + std::to_string(i)));
    for (int i = 1; i <= 7; ++i) items.push_back(Item<IncidentInjured>("wounded" + std::to_string(i)));
    CallScene(items);
    auto event = std::make_shared<GunfightEvent>(GunfightEvent::kEventId, "c_op_gunfight",
                                                 Answers({{"injured", "none"}, {"how_many", "onlyone"}}));
    // The parameter is called how_many when the event is made, but the planned answer is kept as
    // howmany. Overrides must use the planned spelling, as the next step does.
    EXPECT_EQ(event->planedAnswered.at("howmany"), "onlyone");
    EXPECT_EQ(event->injuredNumber, 0);
    // Overriding has to recompute the numbers drawn from the answers, not just the words. The
    // shooters go from 1 to between 5 and 7, and the wounded from 0 to 1; without that the scene
    // would contradict the caller.
    event->OverrideAnswers(Answers({{"howmany", "morethan"}, {"injured", "onehurt"}}));
    EXPECT_GE(event->howManyNumber, 5);
    EXPECT_EQ(event->injuredNumber, 1);
    StartAndShape(event);
    int shooters = 0, wounded = 0;
    for (const auto& item : items)
        if (item->isActive) ++(std::dynamic_pointer_cast<IncidentSuspect>(item) ? shooters : wounded);
    EXPECT_EQ(shooters, event->howManyNumber);
    EXPECT_EQ(wounded, 1);
    EXPECT_TRUE(items[0]->isActive) << "the first suspects in item order";
}

// ---- the road events -------------------------------------------------------------

bool Hidden(const Scene& scene, const std::string& element) {
    // Elements that are not listed count as visible, so the tests below can check the ones that
    // should stay as well as those that should go.
    const auto& set = scene.incidentScene->background.preActivate;
    return set && set->count(element) && !set->at(element);
}

// Counts the active items that are of the given kind or derived from it. The kind appears in no
// parameter, so callers must name it in angle brackets.
template <class Kind>
int ActiveOf(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items) {
    int n = 0;
    for (const auto& item : items)
        if (std::dynamic_pointer_cast<Kind>(item) && item->isActive) ++n;
    return n;
}

TEST_F(SceneShapingEventsTest, EachBusCaseHidesTheOtherVehiclesAndSwitchesOnItsInjured) {
    callId = "c_op_bus";
    struct Case {
        const char* what;
        const char* injured;
        int min, max;
        std::vector<std::string> hidden;
    };
    const std::vector<std::string> vehicles{"Bus", "Bus2", "Car", "Car2", "Truck"};
    // Both bus cases have the same injured range but differ in one vehicle: what_bus leaves Car2
    // in view and what_busa hides it. Two buses bring the most injured, 10 to 14.
    for (const Case& c : {Case{"what_bus", "injured_small", 6, 9, {"Bus2", "Car", "Truck"}},
                          Case{"what_busa", "injured_small", 6, 9, {"Car", "Bus2", "Car2", "Truck"}},
                          Case{"what_cars", "injured_some", 2, 4, {"Bus", "Bus2", "Truck"}},
                          Case{"what_2bus", "injured_medium", 10, 14, {"Car", "Truck", "Car2"}},
                          Case{"what_truck", "injured_some", 2, 4, {"Car", "Car2", "Bus", "Bus2"}}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<IncidentOnsiteItem>> items;
        // Fourteen matches the upper bound of the largest case, so the scene cannot run out of
        // injured before the event's own limit is reached.
        for (int i = 1; i <= 14; ++i) items.push_back(Item<IncidentInjured>("injured" + std::to_string(i)));
        Scene* scene = CallScene(items);
        auto event = std::make_shared<BusEvent>(BusEvent::kEventId, "c_op_bus");
        event->randomWhat = c.what;
        // The constructor derived its parameters from its own draw. Changing randomWhat alone
        // would leave the old case's vehicles and injured in place, so both are set together.
        event->sceneParameters = BusEvent::GetSceneParameters(c.what);
        EXPECT_EQ(event->sceneParameters.injuredId, c.injured);
        // Called directly because this test makes no city, and a bus event without a road does not
        // pass its start check.
        event->ChangeConversationScene();
        const int injured = ActiveOf<IncidentInjured>(items);
        EXPECT_GE(injured, c.min);
        EXPECT_LE(injured, c.max);
        EXPECT_TRUE(items[0]->isActive) << "the first injured in item order";
        for (const std::string& vehicle : vehicles)
            EXPECT_EQ(Hidden(*scene, vehicle), std::count(c.hidden.begin(), c.hidden.end(), vehicle) > 0) << vehicle;
    }
    // An unknown case hides nothing and logs an error, so the scene would show all the vehicles at
    // once.
    EXPECT_TRUE(BusEvent::GetSceneParameters("what_tram").onSiteBackgroundElementsIdToDeactivate.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value: what_tram in dictionary"));
}

TEST(BusAnswers, TheRoadClassGivesTheRoadAnswerAndTheConfiguredTableItsOwnNumbers) {
    // The values sit at the edges of the classes: 19 is still a highway, 20 to 29 are major roads,
    // and 30 is already a minor one.
    for (const auto& [roadClass, where] : std::vector<std::pair<int, std::string>>{
             {10, "w_highway"}, {19, "w_highway"}, {20, "w_major"}, {25, "w_major"}, {29, "w_major"}, {30, "w_minor"}})
        EXPECT_EQ(BusEvent::WhereForRoadClass(roadClass), where) << roadClass;
    for (int draw = 0; draw < 40; ++draw) {
        const BusEvent::SceneParameters cars = BusEvent::GetSceneParametersFromConfig("what_cars");
        // The configured table has its own entry for this case: injured_small with 6 to 9, where
        // the fixed table gives injured_some with 2 to 4. The two must not be treated as
        // interchangeable.
        EXPECT_EQ(cars.injuredId, "injured_small");
        ASSERT_GE(cars.amountOfInjured, 6);
        ASSERT_LE(cars.amountOfInjured, 9) << "the maximum is exclusive";
    }
    // The two lookups also differ for unknown cases: this one borrows the bus entry, while the
    // fixed table returns an empty list of vehicles to hide.
    const BusEvent::SceneParameters unknown = BusEvent::GetSceneParametersFromConfig("what_tram");
    EXPECT_EQ(unknown.injuredId, "injured_some") << "an unknown case takes the bus entry";
}

TEST_F(SceneShapingEventsTest, ABusEventWithoutARoadCannotStart) {
    MakeCity({0});
    auto event = std::make_shared<BusEvent>(BusEvent::kEventId, "c_op_bus");
    EXPECT_FALSE(event->canSpawnEvent);
    EXPECT_FALSE(event->CheckPrerequisites());
    // The answers are filled in even when no place was found, so a failed event can still be read
    // without a missing key.
    EXPECT_EQ(event->planedAnswered.at("what"), event->randomWhat);
}

TEST_F(SceneShapingEventsTest, TheTrafficCallOpensAtTheLightsAndItsCauseShapesTheJam) {
    callId = "c_op_traffic";
    // One event serves all the cases below, so each case also shows that nothing from the previous
    // line lingers.
    auto event = std::make_shared<TrafficEvent>(TrafficEvent::kEventId, "c_op_traffic");
    EXPECT_EQ(event->randomFirstConversationElementId, "1_lights");
    EXPECT_EQ(event->planedAnswered.at("injured"), "injured_none");
    // The capital P matters: the lights give whatPol, while an unknown line later gives whatpol.
    // They are two different answers, and the packaged call is expected to offer both.
    EXPECT_EQ(event->planedAnswered.at("what"), "whatPol");
    struct Case {
        const char* line;
        int injured;
        float work;
        std::vector<std::string> tech, hidden;
    };
    const std::vector<std::string> props{"Car1", "Car2", "Car3", "RoadCrack"};
    // Lights hide all the props and need no technical work. A collision keeps the cars and hides
    // the crack, and the sewers do the reverse. The police work is 400 in each case.
    for (const Case& c : {Case{"1_lights", 0, 400, {}, {"Car1", "Car2", "Car3", "RoadCrack"}},
                          Case{"1_collision", 3, 400, {"tech2", "tech3", "tech4"}, {"RoadCrack"}},
                          Case{"1_sewers", 0, 400, {"tech1"}, {"Car1", "Car2", "Car3"}}}) {
        SCOPED_TRACE(c.line);
        std::vector<std::shared_ptr<IncidentOnsiteItem>> items{Item<IncidentPoliceWork>("direct", 1),
                                                                Item<IncidentPoliceWork>("second", 1)};
        for (int i = 1; i <= 4; ++i) items.push_back(Item<IncidentTechWork>("tech" + std::to_string(i), 10));
        for (int i = 1; i <= 9; ++i) items.push_back(Item<IncidentInjured>("injured" + std::to_string(i)));
        Scene* scene = CallScene(items);
        // The line is applied first and the number of injured set afterwards, so the scene is
        // shaped with the case's own number.
        event->SetOnSiteParameter(c.line);
        event->amountOfInjured = c.injured;
        event->ChangeConversationScene();
        EXPECT_EQ(scene->incidentScene->roadBlock, 1);
        EXPECT_TRUE(items[0]->isActive);
        // The static cast is valid because the first item was created above as police work. Its
        // work started at 1, so 400 was set by the event.
        EXPECT_EQ(std::static_pointer_cast<IncidentWork>(items[0])->workAmount, c.work);
        EXPECT_FALSE(items[1]->isActive) << "only the first police work";
        EXPECT_EQ(ActiveOf<IncidentInjured>(items), c.injured);
        for (int i = 1; i <= 4; ++i) {
            const std::string id = "tech" + std::to_string(i);
            // The two police works take indexes 0 and 1, so tech1 sits at index 2, which is 1 + i
            // for i = 1.
            EXPECT_EQ(items[1 + i]->isActive, std::count(c.tech.begin(), c.tech.end(), id) > 0) << id;
        }
        for (const std::string& prop : props)
            EXPECT_EQ(Hidden(*scene, prop), std::count(c.hidden.begin(), c.hidden.end(), prop) > 0) << prop;
    }
    // An unknown opening line logs an error and still leaves a usable answer in randomWhat, so the
    // caller has something to say.
    event->SetOnSiteParameter("1_meteor");
    EXPECT_EQ(event->randomWhat, "whatpol");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Value: 1_meteor isn't handel"));
}

TEST(TrafficAnswers, TheTrafficAnswerSizesTheJamAndTheInjuredAnswerItsNumber) {
    for (const auto& [option, amount] : std::vector<std::pair<std::string, float>>{
             {"traffic_cross", 1}, {"traffic_roadhuge", 2}, {"traffic_roadmedium", 3}, {"traffic_gridlock", 1}})
        EXPECT_EQ(TrafficEvent::GetTrafficAmount(option), amount) << option;
    // The drawn numbers are checked against inclusive bounds. A few injured can mean 0, so that
    // answer does not promise a casualty.
    for (int draw = 0; draw < 40; ++draw) {
        const int few = TrafficEvent::GetInjuredAmount("injured_few"), several = TrafficEvent::GetInjuredAmount("injured_several");
        ASSERT_GE(few, 0);
        ASSERT_LE(few, 3);
        ASSERT_GE(several, 6);
        ASSERT_LE(several, 9);
    }
    EXPECT_EQ(TrafficEvent::GetInjuredAmount("injured_none"), 0);
}

// ---- the train crash and the protest ---------------------------------------------

TEST_F(SceneShapingEventsTest, ATrainCrashDrawsItsKindWithItsAnswersAndNeedsACrossing) {
    MakeCity({0});
    // The answers stand in the order injured, block, damage. The two personhit kinds differ only
    // in whether the line is blocked, and the derailment and the other train share all three.
    const std::map<std::string, std::vector<std::string>> answers{
        {"personhit", {"size_small", "block_no", "dmg_low"}},
        {"personhit2", {"size_small", "block_yes", "dmg_low"}},
        {"carhit", {"size_medium", "block_yes", "dmg_med"}},
        {"derailment", {"size_large", "block_yes_high", "dmg_high"}},
        {"othertrain", {"size_large", "block_yes_high", "dmg_high"}}};
    std::map<std::string, int> drawn;
    // With five kinds at even odds each would come up about 40 times in 200 draws, so the later
    // demand for more than 15 leaves wide room for chance.
    for (int i = 0; i < 200; ++i) {
        auto event = std::make_shared<TrainCrashEvent>(TrainCrashEvent::kEventId, "c_op_railroad");
        const std::string& kind = event->randomOutcomeKey;
        ++drawn[kind];
        // Must stop the test on an unknown kind, because the lookups below would throw for a
        // missing key.
        ASSERT_EQ(answers.count(kind), 1u) << kind;
        EXPECT_EQ(event->planedAnswered.at("how"), kind);
        EXPECT_EQ(event->planedAnswered.at("injured"), answers.at(kind)[0]);
        EXPECT_EQ(event->planedAnswered.at("block"), answers.at(kind)[1]);
        EXPECT_EQ(event->planedAnswered.at("damage"), answers.at(kind)[2]);
        EXPECT_EQ(event->GetSceneId(), "rep_train_" + kind) << "the kind's incident is its scene in the call";
        // The kind and its answers are drawn even though the event has already failed for want of
        // a crossing. That is why this test can check them without a railway on the map.
        EXPECT_TRUE(event->failed) << "no district here has a rail crossing";
        EXPECT_FALSE(event->CheckPrerequisites());
    }
    EXPECT_EQ(drawn.size(), 5u);
    for (const auto& [kind, n] : drawn) EXPECT_GT(n, 15) << kind;
    auto odd = std::make_shared<TrainCrashEvent>(TrainCrashEvent::kEventId, "c_op_railroad");
    odd->randomOutcomeKey = "meteor";
    // For an unknown kind the scene id is empty instead of rep_train_meteor, so callers must test
    // the result before using it.
    EXPECT_FALSE(odd->GetSceneId());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dictionary don't contain element: meteor"));
}

TEST(ProtestAnswers, PoliceLowerTheChanceToItsFloorAndTheMarchGetsItsCompassWord) {
    // The chance falls in a straight line from 1 towards the floor of 0.2: an influence of 0.6
    // gives 1 - 0.6 * 0.8 = 0.52. Beyond 1 it stays at the floor, and a negative influence does
    // not lift it above 1.
    for (const auto& [influence, chance] :
         std::vector<std::pair<float, float>>{{0, 1}, {0.6f, 0.52f}, {1.2f, 0.2f}, {-1, 1}})
        EXPECT_NEAR(ProtestEvent::ChanceFor(influence, 0.2f), chance, 1e-5f) << influence;
    const engine::Vector3 from{10, 0, -10};
    // The larger of the two ground distances decides the word. Here x grows by 10 and z falls by
    // 2, so the march goes east; in the third check z grows by 8 and x by only 1, which makes it
    // north.
    EXPECT_EQ(ProtestEvent::MovingWord(from, {20, 0, -12}), "moving_east");
    EXPECT_EQ(ProtestEvent::MovingWord(from, {2, 0, -9}), "moving_west");
    EXPECT_EQ(ProtestEvent::MovingWord(from, {11, 0, -2}), "moving_north");
    EXPECT_EQ(ProtestEvent::MovingWord(from, {9, 0, -30}), "moving_south");
}

// Squads still driving count once they are within their catching range of
// the protest; farther ones, and the other services, count apart.
TEST_F(SceneShapingEventsTest, TheProtestCountsSquadsOnTheirWayOnlyWithinTheirCatchingRange) {
    // The vehicle types must be known before the maker can build units from tv_pol and tv_fire.
    unitstest::RegisterVehicles();
    SeamSwap hooks(Unit::hooks, Unit::Hooks{});
    // Answers for the hook that units ask, so the test needs no management screen behind it.
    Unit::hooks.inManagement = [] { return false; };
    Scene* scene = CallScene({});
    // Moved away from the origin so that a distance measured from the origin instead of the scene
    // would give wrong counts.
    scene->gameObject()->transform()->SetPosition({5, 0, 5});
    const engine::Vector3 at = scene->location().position;
    unitstest::UnitMaker maker;
    Unit* near = maker.Make("tv_pol", at + engine::Vector3{0.02f, 0, 0});
    Unit* far = maker.Make("tv_pol", at + engine::Vector3{0.05f, 0, 0});
    Unit* fire = maker.Make("tv_fire", at + engine::Vector3{0, 0, -0.01f});
    // A check on the test data: if the catching range reached 0.05, the far squad would count from
    // the start and the test would prove nothing.
    ASSERT_LT(near->caughtRange, 0.05f);
    scene->unitsOnWay() = {near, far, fire};
    using T = ManagementObject::ObjectType;
    // Taken into a variable that can be changed, because square brackets add a zero entry for a
    // missing service. The medical check therefore reads 0 even if no entry was made.
    auto counts = ProtestEvent::CountUnits(*scene);
    EXPECT_EQ(counts[T::POLICE], 1) << "only the police squad inside its range";
    EXPECT_EQ(counts[T::FIRE], 1);
    EXPECT_EQ(counts[T::MEDICAL], 0);
    // Moves the second police squad from 0.05 to 0.025 away, along the other axis. The result is
    // recounted from current positions, so the same list now gives 2.
    far->gameObject()->transform()->SetPosition(at + engine::Vector3{0, 0, 0.025f});
    EXPECT_EQ(ProtestEvent::CountUnits(*scene)[T::POLICE], 2) << "it came within range";
    scene->unitsOnWay().clear();
    // With nobody on the way the result has no entries at all, so readers must not expect a zero
    // for each service.
    EXPECT_TRUE(ProtestEvent::CountUnits(*scene).empty());
}

TEST_F(SceneShapingEventsTest, TheProtestsAnswersGiveItsSpawnerAndAnUnknownSizeNoPause) {
    struct Case {
        const char* many;
        const char* behaviour;
        float pause, radius, police;
        const char* list;
    };
    // A larger protest spawns faster and wider, with pauses of 130, 90 and 65 and radii of 2, 4
    // and 6, while the police influence falls from 0.6 to 0.35. The behaviour answer separately
    // picks the list of incidents.
    for (const Case& c : {Case{"many_small", "beh_peacefull", 130, 2, 0.6f, "event_protest_peacefull"},
                          Case{"many_medium", "beh_dontknow", 90, 4, 0.4f, "event_protest_dontknow"},
                          Case{"many_large", "beh_aggressive", 65, 6, 0.35f, "event_protest_aggressive"}}) {
        auto event = std::make_shared<ProtestEvent>(ProtestEvent::kEventId, "c_op_riot_protests",
                                                    Answers({{"how_many", c.many}, {"behaviour", c.behaviour}}));
        EXPECT_EQ(event->delayBetweenIncident, c.pause) << c.many;
        EXPECT_EQ(event->maxDistanceToSpawnIncidents, c.radius) << c.many;
        EXPECT_EQ(event->influence.at(ManagementObject::ObjectType::POLICE), c.police) << c.many;
        EXPECT_EQ(event->incidentToSpawnId, c.list) << c.behaviour;
        EXPECT_EQ(event->planedAnswered.at("behavior"), c.behaviour) << "the planned key is spelled without the u";
        // The key exists from construction but stays empty until FindPositions has chosen where
        // the march goes.
        EXPECT_TRUE(event->planedAnswered.at("moving").empty()) << "found with the march";
    }
    auto odd = std::make_shared<ProtestEvent>(ProtestEvent::kEventId, "c_op_riot_protests",
                                              Answers({{"how_many", "many_huge"}}));
    // An unknown size gives a pause of 0 and an error in the log. The event is still made, and is
    // used below for the search.
    EXPECT_EQ(odd->delayBetweenIncident, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value: many_huge in dictionary"));
    // The city is needed only from here on, because the start and the direction of the march are
    // found by FindPositions and not by the constructor.
    MakeCity({0});
    odd->FindPositions();
    ASSERT_TRUE(odd->startingLocation);
    const std::string moving = odd->planedAnswered.at("moving");
    // The direction comes from the route that was found, so it must be one of the listed outcomes
    // but not the one for standing still.
    EXPECT_NE(moving, "moving_no") << "a protest without a preset march always marches";
    EXPECT_NE(std::find(odd->possibleOutcome.at("moving").begin(), odd->possibleOutcome.at("moving").end(), moving),
              odd->possibleOutcome.at("moving").end());
    EXPECT_TRUE(odd->CheckPrerequisites());
}

TEST_F(SceneShapingEventsTest, ThePackagedRoadTrainAndProtestCallsOfferTheEventsOutcomes) {
    auto bus = std::make_shared<BusEvent>(BusEvent::kEventId, "c_op_bus");
    auto traffic = std::make_shared<TrafficEvent>(TrafficEvent::kEventId, "c_op_traffic");
    auto protest = std::make_shared<ProtestEvent>(ProtestEvent::kEventId, "c_op_riot_protests", EventParamList{});
    for (const auto& [id, event] : std::vector<std::pair<std::string, std::shared_ptr<ScenarioEvent>>>{
             {"c_op_bus", bus}, {"c_op_traffic", traffic}, {"c_op_riot_protests", protest}}) {
        SCOPED_TRACE(id);
        std::shared_ptr<Conversation> call = LoadPackagedCall(id);
        ASSERT_TRUE(call);
        for (const auto& [key, outcomes] : event->possibleOutcome) {
            // The protest's planned key for the mood is spelled without the u.
            ExpectLineOffers(*call, key == "behaviour" ? std::string("behavior") : key, outcomes);
        }
    }
    std::shared_ptr<Conversation> traffic_call = LoadPackagedCall("c_op_traffic");
    ASSERT_TRUE(traffic_call);
    // The event opens its call at one of these elements by id, so each must exist in the packaged
    // conversation.
    for (const std::string& first : TrafficEvent::firstConversationElementIds)
        EXPECT_TRUE(traffic_call->GetElementByID(first, false)) << first;
    // The answers for "what" depend on the opening line, and both spellings, whatPol and whatpol,
    // must be there since the event can plan either.
    ExpectLineOffers(*traffic_call, "what", {"whatPol", "whatfirepol", "whatmedpol", "whatpol"});
    std::shared_ptr<Conversation> railroad = LoadPackagedCall("c_op_railroad");
    ASSERT_TRUE(railroad);
    // The kind itself is planned as the answer to "how", so a kind added to the event also needs a
    // reply in this call.
    ExpectLineOffers(*railroad, "how", {"personhit", "personhit2", "carhit", "derailment", "othertrain"});
    ExpectLineOffers(*railroad, "block", {"block_no", "block_yes", "block_yes_high"});
}

}  // namespace
