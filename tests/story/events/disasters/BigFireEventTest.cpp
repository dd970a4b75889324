// The area fires over a 16 x 16 fire grid of 1-unit cells with one large park
// in its middle: the fire's size sets the burning range, the call is placed
// near the fire and told the side of the city, the spread comes from the
// weather, and the fire is lit once by whichever trigger comes first (the
// call's script through the incidents' seam, the call's end, a missed
// campaign call) or at once when calls are not answered. The packaged calls
// offer the planned outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/maths/Polygon.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/poi/POI.h"
#include "model/duty/WeatherForecast.h"
#include "model/story/EventParams.h"
#include "model/story/ScenarioConversations.h"
#include "story/events/disasters/BigFireEvent.h"
#include "tests/city/grids/GridsTestSupport.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"

namespace {

using engine::Vector2Int;

// A fixed point on the map; parks are lists of these, and an event reads a park's cells from their
// positions.
class ParkPoint : public IObjectOnMap {
public:
    explicit ParkPoint(engine::Vector3 p) : point(p) {}
    engine::Vector3 GetPoint() override { return point; }
    engine::Vector3 point;
};

// A district whose park is a block of points on the cell centres 5..10.
class ParkDistrict : public incidentstest::FakeDistrictPOI {
public:
    // Grid rows run towards negative z, so the district's own point at z -8 lies in the middle of
    // a 16-row map. The loops make 36 points, one for each cell of a 6 x 6 block, which leaves at
    // least five free cells on every side for the fire's range.
    ParkDistrict() : FakeDistrictPOI({PoiType::PARK}, {8, 0, -8}) {
        for (int y = 5; y <= 10; ++y)
            for (int x = 5; x <= 10; ++x) park.push_back(std::make_shared<ParkPoint>(gridtest::Centre(x, y)));
    }
    // A missing park is reported as a null list, not as an empty one; the same answer is given for
    // any type other than PARK.
    const PoiObjects* GetPoisOfType(PoiType type) const override {
        return type == PoiType::PARK && withPark ? &park : nullptr;
    }
    PoiObjects park;
    // Read on each lookup, so a test can take the park away after the city is built. An event that
    // has already picked its cells keeps them.
    bool withPark = true;
};

// Cell centres as the 1-unit grid has them; calls the test refuses.
class GridIncidents : public FakeIncidents {
public:
    engine::Vector3 FireCellCenter(int32_t x, int32_t y) const override { return gridtest::Centre(x, y); }
};

class AreaFireCalls : public FakeCalls {
public:
    // An empty set lets every call through; an id is refused only when it matches exactly.
    bool CanSpawnCall(const std::string& id) override { return !refused.count(id); }
    std::set<std::string> refused;
};

// Builds a one-district city over the fire grid, with fakes for the calls, the incidents and the
// area fire signals. The events are reached through global seams and static signals, so what SetUp
// replaces has to be put back or emptied, or it would leak into the next test.
class BigFireEventTest : public StoryTest {
protected:
    void SetUp() override {
        // The base goes first, so that the two fakes assigned below are the ones left in the
        // services.
        StoryTest::SetUp();
        ScenarioServices::calls = &fireCalls;
        ScenarioServices::incidents = &gridIncidents;
        holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
        // Needs the holder from the line above, which it dereferences to hang the grid on.
        FreshGrid();
        auto cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        // The same 16 x 16 square as the grid, with z running from 0 down to -16, so a call placed
        // on any cell falls inside this district.
        district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {16, 0}, {16, -16}, {0, -16}});
        district->SetPoiProvider(parks);
        city->Districts.emplace_back(district);
        LevelDataHelper::cityArea = city->SharedHandle();
        // Must be read before SetCurrent below replaces it; TearDown hands it back.
        savedSpawner = IncidentSpawner::CurrentShared();
        spawner = std::make_shared<IncidentSpawner>(engine::GameObject::Create("incidents"), std::make_shared<LevelData>());
        IncidentSpawner::SetCurrent(spawner);
        LiveIncidentServices::bigFire = &signals;
        // The signals belong to the classes, not to an event, so listeners from an earlier test
        // would survive. The subscriber count of zero checked further down relies on this clean
        // start.
        BigFireEvent::SpawnFire().Clear();
        CampaignBigFireEvent::SpawnFire().Clear();
    }
    void TearDown() override {
        IncidentSpawner::SetCurrent(savedSpawner);
        LevelDataHelper::cityArea.reset();
        // The settings section outlives the fixture, and one test doubles the base fire size in
        // it; without the reset later tests would get larger fires.
        DevSection<EventConfig>().bigFireConfig = BigFireEventConfig{};
        StoryTest::TearDown();
    }
    // Initialised when the fixture is constructed, thus before SetUp points the seam at this
    // fixture's signals.
    SeamSwap<decltype(LiveIncidentServices::bigFire)> keptBigFire_{LiveIncidentServices::bigFire};

    // Gives the holder a new grid with nothing burning and updates the pointer the helpers read. A
    // test that lights several fires calls it between them, otherwise Burning() would already be
    // true from the previous one.
    void FreshGrid() {
        grid = &gridtest::HolderFireGrid(*holder, gridtest::Data(16, 16, 50, 1000),
                                         gridtest::FakeRoads::Everywhere(16, 16), gridRunner);
    }
    // Each entry fills all four fields: an answer uses name and value with a zero position, while
    // a cell has an empty value and carries its place in x and y, as in {"cell", "", 1, 1}.
    static EventParamList Params(std::initializer_list<std::tuple<const char*, const char*, float, float>> list) {
        EventParamList out;
        for (const auto& [name, value, x, y] : list) {
            auto p = std::make_shared<EventParam>();
            p->name = name;
            p->value = value;
            p->x = x;
            p->y = y;
            out.push_back(p);
        }
        return out;
    }
    // As a story module starts an event without data parameters.
    template <class Event>
    std::shared_ptr<Event> Started(std::shared_ptr<Event> event) {
        // Positions come first because the prerequisites and the start depend on them. The check
        // is an EXPECT because gtest's ASSERT macros return without a value and cannot be used in
        // a function that returns one.
        event->FindPositions();
        EXPECT_TRUE(event->CheckPrerequisites());
        event->StartEvent();
        event->RunScenarioEvent();
        return event;
    }
    // The constructor already does the planning: size, cells, side and the call's location can be
    // read from the result without starting the event.
    std::shared_ptr<BigFireEvent> FreeFire(const EventParamList& answers = {}) {
        return std::make_shared<BigFireEvent>(BigFireEvent::kEventId, "c_op_areafire", answers);
    }
    bool Burning() { return !grid->BurningTiles().empty(); }
    // Frames for the queue and the grid's routines.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The grid's routines live on the runner passed in by FreshGrid, so each round needs
            // both an engine frame for the event's queue and a step for the fire.
            engine::Engine::Frame();
            gridRunner.Step();
        }
    }
    // Counts log lines because the burning state alone cannot tell one lighting from two. The
    // count covers everything since the log was last cleared.
    std::size_t LitLines() const {
        // Kept in a local so that begin and end belong to the same vector.
        const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& m) {
            return m.find("the area fire is lit") != std::string::npos;
        }));
    }

    AreaFireCalls fireCalls;
    GridIncidents gridIncidents;
    std::shared_ptr<ParkDistrict> parks = std::make_shared<ParkDistrict>();
    engine::RoutineRunnerForTests gridRunner;
    // The raw pointers below are not owned here: the components belong to their game objects, and
    // the grid to its holder.
    GridsParent* holder = nullptr;
    BigFireGrid* grid = nullptr;
    CityArea* city = nullptr;
    std::shared_ptr<IncidentSpawner> savedSpawner, spawner;
    AreaFireSignals signals;
};

// The cells burning are those within the size's range of one park cell.
TEST_F(BigFireEventTest, TheFiresSizeSetsTheRangeAroundAParkCell) {
    const std::pair<const char*, int> sizes[] = {{"size_small", 1}, {"size_medium", 2}, {"size_large", 3}};
    for (const auto& [size, range] : sizes) {
        SCOPED_TRACE(size);
        auto fire = FreeFire(Params({{"size", size, 0, 0}}));
        EXPECT_EQ(fire->planedAnswered.at("size"), size);
        EXPECT_EQ(fire->randomFireRange.second, range);
        ASSERT_FALSE(fire->failed);
        // Starts outside the 0..15 cells, so the first cell sets all four bounds.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (const Vector2Int& c : fire->cells) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        // Park cells lie in 5..10 and the range is at most 3, so the fire stays within 2..13 and
        // the map edge cuts nothing off. The midpoint is therefore the park cell itself: columns 4
        // to 10 give 7.
        const Vector2Int park{(minX + maxX) / 2, (minY + maxY) / 2};
        EXPECT_TRUE(park.x >= 5 && park.x <= 10 && park.y >= 5 && park.y <= 10) << park.x << "," << park.y;
        // Compares the whole list, so the order of the cells counts as well as their number.
        EXPECT_EQ(fire->cells, grid->FireGridCellsInRange(park, range));
    }
    // The base size scales every option.
    DevSection<EventConfig>().bigFireConfig.baseBigFireSize = 2;
    // The large range of 3 times the base size of 2 gives 6. The setting is changed before the
    // event is built because the range is fixed in the constructor.
    EXPECT_EQ(FreeFire(Params({{"size", "size_large", 0, 0}}))->randomFireRange.second, 6);
    // An unknown size draws one of the three.
    auto unknown = FreeFire(Params({{"size", "size_huge", 0, 0}}));
    // The first half of the pair is the name of the size drawn, which must be a key of the event's
    // own table.
    EXPECT_NE(unknown->fire_range.count(unknown->randomFireRange.first), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no fire size 'size_huge'"));
}

TEST_F(BigFireEventTest, ACityWithoutALargeParkOrWithoutTheCallFailsItsPrerequisites) {
    auto placed = FreeFire();
    EXPECT_TRUE(placed->CheckPrerequisites());
    // The event was placed while the call was allowed, which shows that the prerequisites ask
    // about the call anew each time.
    fireCalls.refused = {"c_op_areafire"};
    EXPECT_FALSE(placed->CheckPrerequisites()) << "the call cannot be played here";
    // Assigning a new set also lifts the refusal of the free call, so only the campaign's call is
    // refused here.
    fireCalls.refused = {CampaignBigFireEvent::kCallId};
    EXPECT_FALSE(std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{})
                     ->CheckPrerequisites());
    fireCalls.refused.clear();
    parks->withPark = false;
    // A new event is needed, as the one above found its cells while the park was there.
    auto none = FreeFire();
    EXPECT_TRUE(none->failed);
    EXPECT_TRUE(none->cells.empty());
    EXPECT_FALSE(none->CheckPrerequisites());
}

// The call rings from a cell at most CELL_OFFSET before and CELL_OFFSET - 1
// after the first burning cell, in the district there, and is told the side.
TEST_F(BigFireEventTest, TheCallIsPlacedNearTheFireAndToldItsSide) {
    // The offset from the fire is drawn at random, so many rounds are run to cover its spread.
    for (int i = 0; i < 40; ++i) {
        auto fire = FreeFire();
        ASSERT_FALSE(fire->cells.empty());
        ASSERT_EQ(spawner->locationCluster.count("c_op_areafire"), 1u);
        const Location& place = spawner->locationCluster.at("c_op_areafire");
        const Vector2Int first = fire->cells.front();
        const float dx = place.position.x - gridtest::Centre(first.x, first.y).x;
        // Negated because rows grow towards negative z: a call two rows further down has a z
        // smaller by 2 and gives dy = 2.
        const float dy = -(place.position.z - gridtest::Centre(first.x, first.y).z);
        EXPECT_TRUE(dx >= -4 && dx <= 3 && dy >= -4 && dy <= 3) << dx << "," << dy;
        EXPECT_EQ(place.district, city->LandDistricts().front());
        EXPECT_EQ(fire->planedAnswered.at("where"), "w_" + city->GetDirectionBaseOnPosition(place.position, false));
        // Emptied so that the count at the top of the next round can only come from the next
        // event.
        spawner->locationCluster.clear();
    }
    const std::set<std::string> sides = {"w_north", "w_south", "w_east", "w_west"};
    EXPECT_EQ(sides.count(FreeFire()->planedAnswered.at("where")), 1u);
}

TEST_F(BigFireEventTest, TheSpreadComesFromTheWeather) {
    struct Case {
        float rain, wind;
        const char* spread;
    };
    // The pairs sit close to the limits. Without rain, wind 5 is quick but wind 4 is none; with
    // rain 5 and wind 5 the fire is still slow, while rain 6 stops the spread even at wind 9.
    const Case cases[] = {{0, 5, "spread_quick"}, {0, 12, "spread_quick"}, {2, 6, "spread_slow"},
                          {5, 5, "spread_slow"},  {6, 9, "spread_none"},   {0, 4, "spread_none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        WeatherForecast forecast;
        forecast.precipitation.assign(12, 0);
        forecast.windSpeed.assign(12, 0);
        // Only index 3 holds the case's weather and the rest stay zero, so reading any other entry
        // would miss it.
        forecast.precipitation[3] = c.rain;
        forecast.windSpeed[3] = c.wind;
        EXPECT_EQ(BigFireEvent::SpreadSpeedBaseOnWeather(&forecast, 3), c.spread);
    }
    // No forecast at all counts as no spread, as does an index past the end of the lists below.
    EXPECT_EQ(BigFireEvent::SpreadSpeedBaseOnWeather(nullptr, 0), "spread_none");
    WeatherForecast empty;
    EXPECT_EQ(BigFireEvent::SpreadSpeedBaseOnWeather(&empty, 11), "spread_none") << "a short forecast";
}

// Calls answered: the call rings with the planned answers; the first trigger
// lights the fire once and the later one changes nothing.
TEST_F(BigFireEventTest, TheFirstTriggerLightsTheFireOnce) {
    struct Case {
        const char* name;
        std::function<void(AreaFireCalls&)> first, second;
    };
    // Takes the route a call's script uses, through the incidents' seam, rather than raising the
    // event's signal directly.
    const auto script = [](AreaFireCalls&) { LiveIncidentServices::BigFire().SpawnBigFireEventFire(); };
    const auto callEnds = [](AreaFireCalls& calls) { calls.ended.Invoke(); };
    const Case cases[] = {{"the call's script, then its end", script, callEnds},
                          {"the call's end, then a script", callEnds, script}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid and both logs start afresh for each case; the exact call log and the single lit
        // line expected below would otherwise include the previous case.
        FreshGrid();
        log.Clear();
        fireCalls.log.clear();
        auto fire = Started(FreeFire());
        Run(5);
        ASSERT_EQ(fireCalls.log, std::vector<std::string>{"start c_op_areafire 1"});
        EXPECT_EQ(fireCalls.planned.at("size"), fire->planedAnswered.at("size"));
        EXPECT_EQ(fireCalls.planned.count("spread"), 1u);
        EXPECT_EQ(fireCalls.planned.count("where"), 1u);
        // Checked before the first trigger, so the fire seen afterwards must come from that
        // trigger.
        EXPECT_FALSE(Burning()) << "nothing burns while the call rings";
        c.first(fireCalls);
        Run(5);
        EXPECT_TRUE(fire->fireSpawned);
        EXPECT_TRUE(Burning());
        c.second(fireCalls);
        Run(5);
        EXPECT_EQ(LitLines(), 1u);
        // Stopped before the next case raises the same call signals on the shared fake.
        fire->StopScenarioEvent();
    }
}

TEST_F(BigFireEventTest, WithoutAnsweredCallsTheFireIsLitAtOnceWithoutACall) {
    game->answerCalls = false;
    auto fire = Started(FreeFire());
    Run(5);
    EXPECT_TRUE(fireCalls.log.empty());
    // Checked before the campaign event starts, because both fires burn on the same grid and could
    // not be told apart later.
    EXPECT_TRUE(Burning());
    auto campaign = Started(std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{}));
    // No frames are run in between: the campaign's fire counts as spawned as soon as the event has
    // run.
    EXPECT_TRUE(campaign->fireSpawned);
    EXPECT_TRUE(fireCalls.log.empty());
}

TEST_F(BigFireEventTest, AnEventStoppedBeforeItsTriggerLightsNothing) {
    auto fire = Started(FreeFire());
    Run(3);
    // Both ways in are closed before both triggers are raised: the class's signal and the call's
    // end.
    fire->UnhookFromStaticEvents();
    fire->StopScenarioEvent();
    LiveIncidentServices::BigFire().SpawnBigFireEventFire();
    fireCalls.ended.Invoke();
    Run(5);
    EXPECT_FALSE(fire->fireSpawned);
    EXPECT_FALSE(Burning());
    EXPECT_EQ(BigFireEvent::SpawnFire().SubscriberCount(), 0u);
}

// Only the event placed last listens to its class's signal.
TEST_F(BigFireEventTest, TheSignalReachesOnlyTheEventPlacedLast) {
    auto first = FreeFire();
    first->FindPositions();
    auto second = FreeFire();
    // Placing the second event takes the signal over from the first.
    second->FindPositions();
    // The older event stopping leaves the newer one listening.
    first->UnhookFromStaticEvents();
    // The signal is handled at once, so the flags can be read without running frames.
    LiveIncidentServices::BigFire().SpawnBigFireEventFire();
    EXPECT_FALSE(first->fireSpawned);
    EXPECT_TRUE(second->fireSpawned);
    // The campaign's signal is its own.
    auto campaign = std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{});
    campaign->FindPositions();
    LiveIncidentServices::BigFire().SpawnBigFireEventFire();
    EXPECT_FALSE(campaign->fireSpawned);
    LiveIncidentServices::BigFire().SpawnCampaignBigFireEventFire();
    EXPECT_TRUE(campaign->fireSpawned);
}

TEST_F(BigFireEventTest, ACampaignCallNotPickedUpInTimeLightsTheFire) {
    auto campaign = Started(std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{}));
    Run(5);
    EXPECT_EQ(fireCalls.log, std::vector<std::string>{"start c_sm_areafire 1"});
    EXPECT_TRUE(fireCalls.planned.empty()) << "no planned answers";
    ASSERT_EQ(spawner->locationCluster.count(CampaignBigFireEvent::kCallId), 1u);
    // Any park cell plus one stays within 4..11, clear of the map edge, so the count around {8, 8}
    // holds whichever cell was drawn.
    EXPECT_EQ(campaign->cells.size(), grid->FireGridCellsInRange({8, 8}, 1).size()) << "a range of one cell";
    fireCalls.missed.Invoke();
    Run(5);
    EXPECT_TRUE(Burning());
    // The call's end after the miss is the later trigger and must not light the fire again, hence
    // one lit line.
    fireCalls.ended.Invoke();
    Run(3);
    EXPECT_EQ(LitLines(), 1u);
}

// The story module's cells and calls: the cells on the map burn when the
// named call has started and then ends; cells all off the map warn.
TEST_F(BigFireEventTest, TheCampaignsDataParametersGiveItsCellsAndCalls) {
    auto campaign = std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{});
    // Cleared so that the location found below proves that InitParams places the call.
    spawner->locationCluster.clear();
    // Fractions are dropped, so 2.7 and 3.2 give cell {2, 3}; 40 lies beyond the 16 columns and is
    // left out.
    campaign->InitParams(Params({{"cell", "", 2.7f, 3.2f}, {"cell", "", 40, 3}, {"call", "c_story_fire", 0, 0}}));
    EXPECT_EQ(campaign->cells, (std::vector<Vector2Int>{{2, 3}}));
    EXPECT_EQ(spawner->locationCluster.count(CampaignBigFireEvent::kCallId), 1u);
    EXPECT_EQ(campaign->GetCallCount(), 1);
    campaign->RunScenarioEvent();
    Run(5);
    // A call named by the story is logged as a "try", where the campaign's own call is logged as a
    // "start".
    EXPECT_EQ(fireCalls.log, std::vector<std::string>{"try c_story_fire 1"});
    fireCalls.ended.Invoke();
    Run(5);
    EXPECT_TRUE(grid->IsBurning({2, 3}));

    auto offMap = std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{});
    offMap->InitParams(Params({{"cell", "", 40, 3}}));
    EXPECT_TRUE(offMap->cells.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No cells to start big fire! BigFire event will not happen!"));
}

TEST_F(BigFireEventTest, CampaignCallsWhileCallsAreNotAnsweredLightNothing) {
    game->answerCalls = false;
    auto campaign = std::make_shared<CampaignBigFireEvent>(CampaignBigFireEvent::kEventId, EventParamList{});
    // Unlike a campaign fire without data parameters, one that waits for named calls is not lit at
    // once when calls are off, and a call's end does not light it either.
    campaign->InitParams(Params({{"cell", "", 2, 3}, {"call", "c_story_fire", 0, 0}}));
    campaign->RunScenarioEvent();
    Run(10);
    fireCalls.ended.Invoke();
    Run(5);
    EXPECT_FALSE(campaign->fireSpawned);
    EXPECT_FALSE(Burning());
}

// The free form's own cells replace the park's, on the map only.
TEST_F(BigFireEventTest, TheFreeFormsCellParametersReplaceTheParksCells) {
    // With calls off the fire is lit as soon as the event runs, so the cells can be checked
    // without playing a call.
    game->answerCalls = false;
    auto fire = FreeFire();
    // 3.9 becomes column 3, not 4, and the cell at x -1 is dropped.
    fire->InitParams(Params({{"cell", "", 1, 1}, {"cell", "", 3.9f, 2}, {"cell", "", -1, 2}}));
    EXPECT_EQ(fire->cells, (std::vector<Vector2Int>{{1, 1}, {3, 2}}));
    fire->RunScenarioEvent();
    Run(5);
    EXPECT_TRUE(grid->IsBurning({1, 1}));
    EXPECT_TRUE(grid->IsBurning({3, 2}));
}

// The event plays its call with its answers planned: each planned line of the
// packaged call must offer exactly the event's options as caller lines.
TEST_F(BigFireEventTest, ThePackagedCallsLoadAndOfferThePlannedOutcomes) {
    const std::map<std::string, std::vector<std::string>> outcomes = {
        {"size", {"size_small", "size_medium", "size_large"}},
        {"spread", {"spread_none", "spread_slow", "spread_quick"}},
        {"where", {"w_north", "w_south", "w_east", "w_west"}}};
    const std::string freeCall = DevSection<EventConfig>().bigFireConfig.callId;
    for (const std::string& callId : {freeCall, std::string(CampaignBigFireEvent::kCallId)}) {
        SCOPED_TRACE(callId);
        std::shared_ptr<Conversation> call = LoadPackagedCall(callId);
        ASSERT_TRUE(call);
        // The campaign's call is played without planned answers, so it only has to load.
        if (callId != freeCall) continue;
        auto fire = FreeFire();
        for (const auto& [line, options] : outcomes) {
            // The event must really plan the line before its options are compared; the assertion
            // also names the line that is absent.
            ASSERT_EQ(fire->planedAnswered.count(line), 1u) << line;
            ExpectLineOffers(*call, line, options);
        }
    }
}

}  // namespace
