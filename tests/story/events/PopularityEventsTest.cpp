// The events that bend the districts' incident popularities, over a city of
// three districts whose tables are those of a real per-district generator:
// the popularity change for a duty, and the blackout with its dark
// districts, its scattered and main incidents and its two halves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/District.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/Incident.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/TimeController.h"
#include "model/story/EventParams.h"
#include "story/events/disasters/BlackoutEvent.h"
#include "story/events/ChangePopularityEvent.h"
#include "story/services/GeneratorPopularities.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Serves whatever generator the fixture puts in the field. Generator() returns null until
// MakeGenerator has run, so the fixture fills it before an event is made.
class FixedGenerator : public GeneratorPopularities {
public:
    std::shared_ptr<PerDistrictIncidentGenerator> Generator() const override { return generator; }
    std::shared_ptr<PerDistrictIncidentGenerator> generator;
};

// Real incidents, live until the test ends them; the rest as the fake does.
class LiveIncidents : public FakeIncidents {
public:
    // The request is recorded before the first yield and the incident made only when the routine
    // is resumed, so spawns can be one entry ahead of made for a frame. Tests that index made
    // check its size first.
    engine::Routine SpawnIncidentAt(std::string id, engine::Vector3 at, std::shared_ptr<IncidentHolder> holder) override {
        spawns.push_back({id, at});
        co_yield nullptr;
        Incident* incident = engine::GameObject::Create(id)->AddComponent<Incident>();
        made.push_back(incident);
        placed[incident] = at;
        // The aliasing constructor over an empty pointer gives a shared_ptr that owns nothing. The
        // component belongs to its game object, so dropping the holder must not delete it.
        holder->Set(std::shared_ptr<Incident>(std::shared_ptr<void>(), incident));
    }
    // Compares addresses, not ids, as several incidents can share an id. Nothing here takes an
    // entry out of made, so an incident stays live until a test removes it.
    bool IsLive(const Incident& incident) const override {
        return std::find(made.begin(), made.end(), &incident) != made.end();
    }
    // An incident that was not spawned through this class has no position and gives nullopt.
    std::optional<engine::Vector3> FirstScenePosition(const Incident& incident) const override {
        auto it = placed.find(&incident);
        return it == placed.end() ? std::nullopt : std::optional<engine::Vector3>(it->second);
    }
    // With refused empty every id can spawn; a test names the ids to block.
    bool CanSpawnIncident(const std::string& id) override { return !refused.count(id); }
    std::map<const Incident*, engine::Vector3> placed;
    std::vector<Incident*> made;
    std::set<std::string> refused;
};

// Lets one call id spawn and turns down all others, so a blackout asking for a different call
// would fail its test.
class BlackoutCalls : public FakeCalls {
public:
    bool CanSpawnCall(const std::string& id) override { return id == "c_op_blackout"; }
};

class PopularityEventsTest : public StoryTest {
protected:
    // The base set-up runs first so that the service pointers assigned here are the ones that
    // stay. Districts have to exist before MakeGenerator, which builds one table for each and
    // takes its total from their number.
    void SetUp() override {
        StoryTest::SetUp();
        ScenarioServices::calls = &blackoutCalls;
        ScenarioServices::incidents = &live;
        ScenarioServices::popularities = &popularities;
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        for (const char* name : {"Larvotto", "Monte-Carlo", "Fontvieille"}) AddDistrict(name, {PoiType::ROAD});
        LevelDataHelper::cityArea = city->SharedHandle();
        MakeGenerator();
        clock.speed = 10;
        // These two figures fix the timings in the tests: a popularity change lasts 1000 game
        // seconds, the middle of the duty is at 500, and a blackout starting at 100 has 400 left
        // of its first half.
        TimeController::SetDutyTime(1000);
        TimeController::SetTimeSinceDutyStart(100);
        DevSection<EventConfig>().blackoutEventConfig.delayBeforeEventStarts = 10;
        // The wait is drawn between 1 and 2 seconds, so tests allow for the longer one.
        DevSection<EventConfig>().blackoutEventConfig.minDelayBeforeFirstIncidentsShowUp = 1;
        DevSection<EventConfig>().blackoutEventConfig.maxDelayBeforeFirstIncidentsShowUp = 2;
    }
    // The dark districts, the catalogue, the city handle, the duty times and the config are static
    // or global and outlive the fixture. Left alone they would carry over to the next test,
    // including the district amounts one test sets.
    void TearDown() override {
        BlackoutEvent::randomDistricts().clear();
        IncidentsServices::incidentTypes.reset();
        LevelDataHelper::cityArea.reset();
        TimeController::SetDutyTime(0);
        TimeController::SetTimeSinceDutyStart(0);
        DevSection<EventConfig>().blackoutEventConfig = BlackoutEventConfig{};
        StoryTest::TearDown();
    }
    // Gives the new district only its bounds and points of interest. The generator is not touched,
    // so a district added after SetUp has no incident table.
    District* AddDistrict(const std::string& name, std::set<PoiType> kinds) {
        auto* district = engine::GameObject::Create(name, cityObject->transform())->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->DistrictBounds->SetName(name);
        district->DistrictBounds->roads = 10;
        // The size is read before the district is appended, so the first three stand at x 100, 200
        // and 300. Whether a district has a road for the blackout comes from kinds; the road count
        // above is 10 even when kinds is empty.
        district->SetPoiProvider(std::make_shared<incidentstest::FakeDistrictPOI>(
            kinds, engine::Vector3{static_cast<float>(city->Districts.size() + 1) * 100, 0, -50}));
        city->Districts.emplace_back(district);
        return district;
    }
    // Each district: an elevator (tags fog and event_blackout_1), a burglary
    // (snow and event_blackout_2, both with value 2) and a quiet type, each of
    // popularity 3. The catalogue holds the same types.
    void MakeGenerator() {
        IncidentsServices::incidentTypes = std::make_shared<IncidentTypes>();
        auto generator = std::make_shared<PerDistrictIncidentGenerator>();
        generator->districtIncidentData =
            WeightedSet<PerDistrictIncidentGenerator::DistrictPtr>([](const auto& d) { return std::abs(d->DistritctWeight); });
        // Ten for each district, the same figure AddDistrict sets as roads: 30 for three
        // districts.
        const float total = 10.0f * static_cast<float>(city->Districts.size());
        for (const auto& handle : city->Districts) {
            PerDistrictIncidentGenerator::Table table;
            for (const auto& [id, tags] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                     {"rep_elevator", {"fog{1}", "event_blackout_1{1}"}},
                     {"rep_burglary", {"snow{2}", "event_blackout_2{2}"}},
                     {"rep_quiet", {"night{1}"}}}) {
                // Each district gets type objects of its own, so no two tables share one. The
                // catalogue is keyed by id and ends up with those of the last district.
                auto type = std::make_shared<IncidentType>();
                type->id = id;
                type->tag = tags;
                type->stage = 1;
                table.emplace_back(type, std::make_shared<IncidentPopularities>(3.0f, type));
                IncidentsServices::incidentTypes->incidentTypes[id] = type;
            }
            generator->districtIncidentData.Add(
                std::make_shared<PerDistrictIncidentGenerator::DistrictProbabilities>(handle.Get(), table, total));
        }
        popularities.generator = generator;
    }
    // Values come in the order of the table: elevator at 0, burglary at 1, quiet at 2. The tests
    // index them by that order.
    std::vector<float> Bases(District* district) {
        std::vector<float> out;
        for (const auto& entry : popularities.Entries(district)) out.push_back(entry->BasePopularity());
        return out;
    }
    District* D(int i) { return city->Districts[static_cast<std::size_t>(i)].Get(); }
    static std::shared_ptr<EventParam> P(const std::string& name, const std::string& value) {
        auto p = std::make_shared<EventParam>();
        p->name = name;
        p->value = value;
        return p;
    }
    // Constructing the event already draws the dark districts into the static list, replacing the
    // previous draw. Tests can therefore read randomDistricts() without starting the event, and
    // the list outlives an event that is dropped at once.
    std::shared_ptr<BlackoutEvent> Blackout(const EventParamList& answers) {
        return std::make_shared<BlackoutEvent>(BlackoutEvent::kEventId, "c_op_blackout", answers);
    }
    // At ten times the speed: a frame is a sixth of a game second.
    void GameSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 6) + 2); }
    // Compares with float tolerance, since sums such as 3 + 1.2 are not exact. A size mismatch
    // leaves only this helper, before the loop could read past the end; the calling test goes on.
    void ExpectBases(District* district, std::vector<float> expected) {
        const std::vector<float> bases = Bases(district);
        ASSERT_EQ(bases.size(), expected.size());
        for (std::size_t i = 0; i < bases.size(); ++i) EXPECT_FLOAT_EQ(bases[i], expected[i]) << i;
    }
    // Ids in the order they were requested, which is how the tests tell the scattered incidents
    // from the main ones.
    std::vector<std::string> SpawnedIds() const {
        std::vector<std::string> ids;
        for (const auto& s : live.spawns) ids.push_back(s.id);
        return ids;
    }

    BlackoutCalls blackoutCalls;
    LiveIncidents live;
    FixedGenerator popularities;
    engine::Handle<engine::GameObject> cityObject;
    CityArea* city = nullptr;
};

TEST_F(PopularityEventsTest, APopularityChangeRaisesItsTagsEverywhereForOneDutyLength) {
    auto event = std::make_shared<ChangePopularityEvent>(ChangePopularityEvent::kEventId);
    event->InitParams({P("param", "fog"), P("param", "snow")});
    EXPECT_EQ(event->tagsToIncrease, (std::vector<std::string>{"fog", "snow"}));
    // A copy, because the event changes the sums. The last partial sum is the total weight of all
    // districts.
    const std::vector<float> weightsBefore = popularities.generator->districtIncidentData.PartialSums();
    event->RunScenarioEvent();
    RunFrames(3);
    // The modifier times the tag's value: "fog{1}" adds 1, "snow{2}" 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bases(D(i)), (std::vector<float>{4, 5, 3})) << i;
    EXPECT_GT(popularities.generator->districtIncidentData.PartialSums().back(), weightsBefore.back())
        << "the districts are weighed again";
    // 3 + 3 + 3 before, 4 + 5 + 3 after.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "District Larvotto: incident popularities sum 9.00 -> 12.00"));

    // Together with the three frames above this comes to about 991 game seconds, still under 1000;
    // the next 20 take it past.
    GameSeconds(990);
    EXPECT_EQ(Bases(D(0)), (std::vector<float>{4, 5, 3})) << "within a duty length";
    GameSeconds(20);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bases(D(i)), (std::vector<float>{3, 3, 3})) << i;

    // Without a tag there is nothing to raise, and no action is queued.
    auto empty = std::make_shared<ChangePopularityEvent>(ChangePopularityEvent::kEventId);
    empty->InitParams({});
    EXPECT_EQ(empty->QueuedActions(), 0u);
}

TEST_F(PopularityEventsTest, TheBlackoutsDistrictsComeFromItsAnswerAndTheCity) {
    // Equal limits take the chance out of the number of districts when no answer names one, so the
    // last case below gives exactly 2.
    DevSection<EventConfig>().blackoutEventConfig.minDistrictAmountAffected = 2;
    DevSection<EventConfig>().blackoutEventConfig.maxDistrictAmountAffected = 2;
    // Each row holds the answer given, the number of dark districts and the answer planned for the
    // call. An answer other than the first two counts as three districts and is planned as
    // w_district3; a null one leaves the number to the config.
    for (const auto& [where, expected, plannedWhere] :
         std::vector<std::tuple<const char*, std::size_t, const char*>>{
             {"w_district1", 1, "w_district1"}, {"w_district2", 2, "w_district2"}, {"w_other", 3, "w_district3"},
             {nullptr, 2, "w_district2"}}) {
        SCOPED_TRACE(where ? where : "drawn");
        EventParamList answers{P("thereason", "thereason_line")};
        if (where) answers.push_back(P("where", where));
        auto event = Blackout(answers);
        ASSERT_EQ(BlackoutEvent::randomDistricts().size(), expected);
        // A district drawn twice would make the set smaller than the list.
        std::set<District*> distinct;
        for (const auto& d : BlackoutEvent::randomDistricts()) distinct.insert(d.Get());
        EXPECT_EQ(distinct.size(), expected);
        EXPECT_EQ(event->planedAnswered.at("where"), plannedWhere);
        EXPECT_EQ(event->planedAnswered.at("thereason"), "thereason_line");
    }

    // A city of one district darkens that one; the call names it and says
    // there is no second one.
    city->Districts.resize(1);
    // Two are asked for but the city has one, so the amount is cut to 1 instead of repeating a
    // district.
    Blackout({P("where", "w_district2")});
    ASSERT_EQ(BlackoutEvent::randomDistricts().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Blackout district amount 1"));
    EXPECT_EQ(BlackoutEvent::GetDistrictName(0), "Larvotto");
    // The index counts from zero, and one past the end gives this text rather than failing.
    EXPECT_EQ(BlackoutEvent::GetDistrictName(1), "Don't have district with id: 1");
}

TEST_F(PopularityEventsTest, ABlackoutThatCannotPlaceItsIncidentsDoesNotStart) {
    EXPECT_TRUE(Blackout({P("where", "w_district3")})->CheckPrerequisites());

    // One main incident that cannot spawn is enough to hold the whole blackout back.
    live.refused = {"rep_caraccident"};
    EXPECT_FALSE(Blackout({P("where", "w_district3")})->CheckPrerequisites());
    live.refused.clear();

    // A district without a road is never darkened: three of four are.
    District* roadless = AddDistrict("Roadless", {});
    // The draw is random, so one pass would prove little. If the roadless district could be picked
    // like the rest, a draw of three from four would miss it one time in four, and five in a row
    // about once in a thousand.
    for (int i = 0; i < 5; ++i) {
        Blackout({P("where", "w_district3")});
        ASSERT_EQ(BlackoutEvent::randomDistricts().size(), 3u);
        for (const auto& dark : BlackoutEvent::randomDistricts()) EXPECT_NE(dark.Get(), roadless);
    }

    // Leaves only the roadless district, so there is no candidate at all.
    city->Districts.erase(city->Districts.begin(), city->Districts.begin() + 3);
    auto none = Blackout({});
    EXPECT_TRUE(BlackoutEvent::randomDistricts().empty());
    EXPECT_FALSE(none->CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_blackout: no district to darken, the blackout does not start"));
    EXPECT_EQ(none->QueuedActions(), 0u);
    EXPECT_TRUE(live.spawns.empty());
}

TEST_F(PopularityEventsTest, ABlackoutRunsItsCallIncidentsAndHalvesAndTheMainIncidentSetsThemBack) {
    auto event = Blackout({P("where", "w_district1"), P("thereason", "thereason_car")});
    District* dark = BlackoutEvent::randomDistricts().at(0).Get();
    ASSERT_TRUE(event->CheckPrerequisites());
    event->StartEvent();
    event->RunScenarioEvent();
    // Runs 56 frames, about 9.3 seconds, short of the 10 second delay. The next 2 seconds cross
    // it.
    GameSeconds(9);
    EXPECT_TRUE(blackoutCalls.log.empty()) << "the wait before the cut-scene";
    GameSeconds(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "event_blackout: the blackout cut-scene"));
    EXPECT_EQ(blackoutCalls.log, (std::vector<std::string>{"start c_op_blackout 1"}));
    EXPECT_EQ(blackoutCalls.planned.at("thereason"), "thereason_car");
    GameSeconds(30);
    EXPECT_TRUE(live.spawns.empty()) << "the queue waits for the call's end";

    // Stands for the end of the call, which releases the waiting queue.
    blackoutCalls.ended.Invoke();
    // Room for six waits of at most 2 seconds each, and one second over.
    GameSeconds(6 * 2 + 1);
    const std::vector<std::string> ids = SpawnedIds();
    ASSERT_EQ(ids.size(), 8u) << "six scattered, the line and the car";
    // Only types tagged for one of the two halves are scattered; rep_quiet has neither tag.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(ids[i] == "rep_elevator" || ids[i] == "rep_burglary") << ids[i];
    EXPECT_EQ(ids[6], "rep_blackout_line");
    EXPECT_EQ(ids[7], "rep_caraccident");
    EXPECT_EQ(live.spawns[7].at, live.spawns[6].at) << "the car is where the line is";
    // First half: event_blackout_1{1} times 1.2 on the elevator, in the dark district only.
    EXPECT_FLOAT_EQ(Bases(dark)[0], 4.2f);
    // The burglary carries only the second half's tag, so it stays at 3 until the middle of the
    // duty.
    EXPECT_FLOAT_EQ(Bases(dark)[1], 3.0f);
    for (int i = 0; i < 3; ++i)
        if (D(i) != dark) { EXPECT_EQ(Bases(D(i)), (std::vector<float>{3, 3, 3})); }

    // The middle of the duty: the second half's change comes on.
    TimeController::SetTimeSinceDutyStart(500);
    GameSeconds(1);
    // 3 + 2 * 1.2.
    EXPECT_FLOAT_EQ(Bases(dark)[1], 5.4f) << "event_blackout_2{2} times 1.2";

    // Solving the line sets both back at once.
    ASSERT_EQ(live.made.size(), 8u);
    Incident* line = live.made[6];
    // No frame runs between this and the check, so the reset has to happen inside the callback and
    // not in a later action.
    line->OnSolve.Invoke(*line);
    ExpectBases(dark, {3, 3, 3});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "event_blackout: the main incident is solved, the popularities are set back"));
}

TEST_F(PopularityEventsTest, APowerPlantBlackoutHasNoMainIncidentAndItsChangesRunTheirTime) {
    auto event = Blackout({P("where", "w_district1"), P("thereason", "thereason_powerplant")});
    District* dark = BlackoutEvent::randomDistricts().at(0).Get();
    event->StartEvent();
    event->RunScenarioEvent();
    GameSeconds(11);
    blackoutCalls.ended.Invoke();
    GameSeconds(13);
    // The six scattered ones only, with no line and no car after them.
    EXPECT_EQ(SpawnedIds().size(), 6u);
    EXPECT_FLOAT_EQ(Bases(dark)[0], 4.2f);
    // The first half lasts the time to the middle of the duty as it was at
    // the start (400 game seconds), from when it came on.
    GameSeconds(390);
    EXPECT_FLOAT_EQ(Bases(dark)[0], 4.2f);
    // The change was already on at the first check, and the two waits run about 390.3 and 15.3
    // seconds. It has now been on for more than 405, past its 400.
    GameSeconds(15);
    ExpectBases(dark, {3, 3, 3});
}

TEST_F(PopularityEventsTest, TheBlackoutsPackagedCallOffersItsOutcomes) {
    std::shared_ptr<Conversation> call = LoadPackagedCall("c_op_blackout");
    ASSERT_TRUE(call);
    // With no answers given the event plans them itself. Each line that has possible outcomes must
    // get a planned answer, and the packaged call must offer those outcomes on that line.
    auto event = Blackout({});
    for (const auto& [line, outcomes] : event->possibleOutcome) {
        ASSERT_EQ(event->planedAnswered.count(line), 1u) << line;
        ExpectLineOffers(*call, line, outcomes);
    }
}

}  // namespace
