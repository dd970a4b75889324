// The census player's reading of a scene: the services it sends squads of,
// from what the scene's panel shows a person (its icon and its hints); and its
// mouse, which must reach the readers of a frame's input as a window's does.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/DispatcherConfig.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/dispatchers/SceneDispatcherInfo.h"
#include "calls/dispatchers/UnitSceneScore.h"
#include "city/view/ViewportCamera.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "incidents/marker/SceneHints.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/VehicleType.h"
#include "tests/calls/dispatchers/DispatcherFakes.h"

namespace {

constexpr int P = static_cast<int>(SceneType::POLICE), M = static_cast<int>(SceneType::MEDICAL),
              F = static_cast<int>(SceneType::FIRE), STORY = static_cast<int>(SceneType::SCENARIO_EVENT),
              SEARCH = static_cast<int>(SceneType::SEARCH), BIGFIRE = static_cast<int>(SceneType::BIGFIRE);

HintDetails Hint(HintType type, SceneType by, bool shown = true) {
    HintDetails hint(type, "", 100, by);
    hint.showInHint = shown;
    return hint;
}

struct Case {
    const char* name;
    int sceneType;
    // Hints the panel lists; none when it hides them.
    std::optional<std::vector<HintDetails>> hints;
    int services;
};

TEST(TestPlayerServicesTest, ASceneGetsTheServicesItsPanelShows) {
    const std::vector<Case> cases = {
        // A zone's barricade: a story's icon, its infected only the police fight.
        {"barricade", STORY, std::vector<HintDetails>{Hint(HintType::INFECTED, SceneType::POLICE),
                                                      Hint(HintType::URGENT, SceneType::SEARCH)},
         P},
        {"type alone", P | F, std::vector<HintDetails>{}, P | F},
        {"hints add a service", M, std::vector<HintDetails>{Hint(HintType::TECH, SceneType::FIRE)}, M | F},
        // A hint the panel does not show asks nothing.
        {"hidden hint", P, std::vector<HintDetails>{Hint(HintType::MEDIC, SceneType::MEDICAL, false)}, P},
        // A caller's scene shows its type's icon alone.
        {"caller", M, std::nullopt, M},
        // Nothing shown to go by: one of each.
        {"nothing shown", STORY | SEARCH, std::vector<HintDetails>{Hint(HintType::SEARCH, SceneType::SEARCH)},
         P | M | F},
        {"no hints listed", STORY, std::nullopt, P | M | F},
        // A big fire's click is an extinguish order: medics sent with one
        // stood by it, whatever its panel lists.
        {"big fire", BIGFIRE, std::nullopt, F},
        {"big fire with its injured", BIGFIRE, std::vector<HintDetails>{Hint(HintType::MEDIC, SceneType::MEDICAL)}, F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestPlayer::ServicesAsked(c.sceneType, c.hints ? &*c.hints : nullptr), c.services) << c.name;
}

// A squad on the site radios for what the scene holds and nobody brings: the
// fire crew at a kitchen fire with an injured cook waited out the duty for
// medics the rules never sent.
TEST(TestPlayerServicesTest, AServedSceneIsMissingWhatItsSquadsCallForAndNobodyBrings) {
    struct MissingCase {
        const char* name;
        std::function<void(SceneDispatcherInfo&)> fill;
        int missing;
    };
    const std::vector<MissingCase> cases = {
        {"nothing to do", [](SceneDispatcherInfo&) {}, 0},
        {"an injured at a fire crew's scene",
         [](SceneDispatcherInfo& i) { i.InjuredCount = 1, i.OnsiteFiremans = 2, i.FireWorkSum = 10; }, M},
        {"medics on their way", [](SceneDispatcherInfo& i) { i.InjuredCount = 1, i.GoingMedics = 2; }, 0},
        {"medics there", [](SceneDispatcherInfo& i) { i.InjuredCount = 2, i.OnsiteMedics = 1; }, 0},
        {"suspects before the medics", [](SceneDispatcherInfo& i) { i.SuspectsCount = 2, i.OnsiteMedics = 2; }, P},
        {"a rescue for the police", [](SceneDispatcherInfo& i) { i.TechWorkSum = 5, i.OnsitePolicemans = 2; }, F},
        {"firemen on their way", [](SceneDispatcherInfo& i) { i.FireWorkSum = 5, i.GoingFiremans = 3; }, 0},
        {"all three",
         [](SceneDispatcherInfo& i) { i.SuspectsCount = 1, i.InjuredCount = 1, i.FireWorkSum = 1; }, P | M | F},
    };
    for (const MissingCase& c : cases) {
        SceneDispatcherInfo info;
        c.fill(info);
        EXPECT_EQ(TestPlayer::ServicesMissing(info), c.missing) << c.name;
    }
}

// A scene of infected as a person plays it: police only until its site is
// safe, and as many officers more at once as its infected outnumber them by (a
// fire crew a horde caught died waiting for any; medics sent to an attack's
// injured before the police held it, and officers sent one squad at a time to
// eighteen infected, were killed one crew after another).
TEST(TestPlayerServicesTest, AnInfectedSceneTakesThePoliceUntilItIsSafe) {
    struct InfectedCase {
        const char* name;
        std::function<void(SceneDispatcherInfo&)> fill;
        bool morePolice, safe;
        // Officers wanted there at once.
        int officersShort;
    };
    const std::vector<InfectedCase> cases = {
        {"an attack nobody reached yet", [](SceneDispatcherInfo&) {}, false, false, 0},
        {"a fire crew caught by a horde", [](SceneDispatcherInfo& i) { i.SuspectsCount = 3, i.OnsiteFiremans = 4; }, true,
         false, 3},
        {"officers fewer than the infected",
         [](SceneDispatcherInfo& i) { i.SuspectsCount = 18, i.OnsitePolicemans = 2, i.GoingPolicemans = 1; }, true, false,
         15},
        {"officers as many as the infected",
         [](SceneDispatcherInfo& i) { i.SuspectsCount = 3, i.OnsitePolicemans = 2, i.GoingPolicemans = 1; }, false, false,
         0},
        {"officers only on their way", [](SceneDispatcherInfo& i) { i.GoingPolicemans = 2, i.InjuredCount = 1; }, false,
         false, 0},
        {"the infected down, officers there",
         [](SceneDispatcherInfo& i) { i.OnsitePolicemans = 2, i.InjuredCount = 2; }, false, true, 0},
    };
    for (const InfectedCase& c : cases) {
        SceneDispatcherInfo info;
        c.fill(info);
        EXPECT_EQ(TestPlayer::WantsMorePolice(info), c.morePolice) << c.name;
        EXPECT_EQ(TestPlayer::SafeForOtherServices(info), c.safe) << c.name;
        EXPECT_EQ(TestPlayer::OfficersShort(info), c.officersShort) << c.name;
    }
}

// A new squad's vehicle: of the service with the fewest squads, the cheapest
// that gets about on the roads (the cheapest of all was a horse, which crossed
// a district of a wide city in half a duty).
TEST(TestPlayerManagementTest, ANewSquadGetsARoadVehicleOfItsScarcestService) {
    using Type = ManagementObject::ObjectType;
    const auto make = [](const char* id, Type type, int price, float speed, const char* terrain) {
        return VehicleType::VehicleBuilder().SetMaxSpeed(speed).SetTerrain(terrain).SetId(id).SetType(type).SetPrice(price).Build();
    };
    const VehicleType horse = make("horse", Type::POLICE, 2500, 40, "offroad"),
                      polcar = make("polcar", Type::POLICE, 4500, 150, "road"),
                      medcar = make("medcar", Type::MEDICAL, 4000, 150, "road"),
                      medvan = make("medvan", Type::MEDICAL, 6000, 130, "road"),
                      firevan = make("firevan", Type::FIRE, 8000, 130, "road"),
                      fireheli = make("fireheli", Type::FIRE, 3000, 200, "air"),
                      fireboat = make("fireboat", Type::FIRE, 3000, 60, "water");
    const std::vector<const VehicleType*> offered = {&horse, &polcar, &medcar, &medvan, &firevan, &fireheli, &fireboat};
    const int P_ = static_cast<int>(Type::POLICE), M_ = static_cast<int>(Type::MEDICAL), F_ = static_cast<int>(Type::FIRE);
    const std::vector<int> firstSquads = {P_, P_, M_, M_, F_};
    struct VehicleCase {
        const char* name;
        std::vector<int> squads;
        int money;
        const VehicleType* pick;
        // The service wanted twice over (-1: none).
        int favoured = -1;
    };
    const std::vector<VehicleCase> cases = {
        {"the fire crew is the scarcest", firstSquads, 100000, &firevan},
        {"a service without squads first", {P_, F_, F_}, 100000, &medcar},
        {"the scarcest unaffordable: the next", firstSquads, 7000, &medcar},
        {"ties go to the cheapest", {}, 100000, &medcar},
        {"the horse is never bought", {M_, M_, F_, F_}, 100000, &polcar},
        {"nothing affordable", firstSquads, 3000, nullptr},
        // Where infected walk the city, the police are wanted twice over.
        {"infected about: the police before the fire crew", firstSquads, 100000, &polcar, P_},
        {"infected about: police past twice the others", {P_, P_, P_, P_, P_, M_, M_, F_, F_}, 100000, &medcar, P_},
        {"infected about: police short of twice the others", {P_, P_, P_, M_, M_, F_, F_}, 100000, &polcar, P_},
    };
    for (const VehicleCase& c : cases) {
        const VehicleType* pick = TestPlayer::VehicleForNewSquad(
            offered, c.squads, [&c](const VehicleType& type) { return type.GetPrice() <= c.money; }, c.favoured);
        EXPECT_EQ(pick, c.pick) << c.name << ": " << (pick ? pick->Id : std::string("none"));
    }
}

// A water scenario's boat: one that brings someone ashore (the jet ski and
// the fire boat have no seat to), of the service with the fewest boats, the
// cheaper of equals; never a road vehicle or an amphibious one, however cheap
// (none of the road squads bought reached a rescue on open water).
TEST(TestPlayerManagementTest, ANewSquadForTheWaterGetsABoatThatBringsSomeoneAshore) {
    using Type = ManagementObject::ObjectType;
    const auto make = [](const char* id, Type type, int price, int seats, const char* terrain) {
        return VehicleType::VehicleBuilder()
            .SetMaxSpeed(60)
            .SetTransportSeats(seats)
            .SetTerrain(terrain)
            .SetId(id)
            .SetType(type)
            .SetPrice(price)
            .Build();
    };
    const VehicleType polcar = make("polcar", Type::POLICE, 4500, 1, "road"),
                      amphibian = make("amphibian", Type::MEDICAL, 3000, 2, "water_road"),
                      jetski = make("jetski", Type::POLICE, 4000, 0, "water"),
                      polboat = make("polboat", Type::POLICE, 9000, 2, "water"),
                      medboat = make("medboat", Type::MEDICAL, 9500, 1, "water"),
                      fireboat = make("fireboat", Type::FIRE, 8000, 0, "water");
    const std::vector<const VehicleType*> offered = {&polcar, &amphibian, &jetski, &polboat, &medboat, &fireboat};
    const int P_ = static_cast<int>(Type::POLICE), M_ = static_cast<int>(Type::MEDICAL), F_ = static_cast<int>(Type::FIRE);
    struct BoatCase {
        const char* name;
        std::vector<int> boats;
        int money;
        const VehicleType* pick;
    };
    const std::vector<BoatCase> cases = {
        {"no boat: the cheapest with a seat", {}, 100000, &polboat},
        {"a police boat: the medics'", {P_}, 100000, &medboat},
        {"no fire boat, but it carries nobody: the cheaper of the others", {P_, M_}, 100000, &polboat},
        {"the fire boats owned count for no other service", {F_, F_, M_}, 100000, &polboat},
        {"the scarcest unaffordable: the next", {P_}, 9200, &polboat},
        {"only seatless boats affordable", {}, 8500, nullptr},
    };
    for (const BoatCase& c : cases) {
        const VehicleType* pick = TestPlayer::VehicleForNewSquad(
            offered, c.boats, [&c](const VehicleType& type) { return type.GetPrice() <= c.money; }, -1, true);
        EXPECT_EQ(pick, c.pick) << c.name << ": " << (pick ? pick->Id : std::string("none"));
    }
}

// A free game's career stage: a player whose finished campaign opened the
// principal plays there (a senior start met the late career's content a dozen
// duties later than the principal's), and a new player's games spread over
// the stages the menu offers anyone. A stage asked for is the player's when
// the stage window offers it (a finished campaign's player may pick the
// senior, whose module no other start brings), and refused when it is locked.
TEST(TestPlayerManagementTest, AFreeGameStartsAtTheLatestStageOpenedOrSpreadsOverTheOfferedOnes) {
    using S = LevelDataCareerStage;
    struct StageCase {
        const char* name;
        int32_t seed;
        S unlocked;
        bool unlockAll;
        std::optional<S> asked;
        std::optional<S> stage;
    };
    const std::vector<StageCase> cases = {
        {"a finished campaign, odd seed", 1, S::PRINCIPAL, false, {}, S::PRINCIPAL},
        {"a finished campaign, even seed", 2, S::PRINCIPAL, false, {}, S::PRINCIPAL},
        {"a senior opened", 3, S::SENIOR, false, {}, S::SENIOR},
        {"a new player, odd seed", 1, S::MIDDLE, false, {}, S::JUNIOR},
        {"a new player, even seed", 2, S::MIDDLE, false, {}, S::MIDDLE},
        {"no progress read: the entry is offered", 4, S::JUNIOR, false, {}, S::MIDDLE},
        {"a negative seed", -2, S::MIDDLE, false, {}, S::MIDDLE},
        {"every stage unlocked", 4, S::MIDDLE, true, {}, S::PRINCIPAL},
        {"every stage unlocked, next seed", 5, S::MIDDLE, true, {}, S::JUNIOR},
        {"a finished campaign asks for the senior", 1, S::PRINCIPAL, false, S::SENIOR, S::SENIOR},
        {"a finished campaign asks for the junior", 2, S::PRINCIPAL, false, S::JUNIOR, S::JUNIOR},
        {"a senior opened asks for it", 2, S::SENIOR, false, S::SENIOR, S::SENIOR},
        {"a new player asks for the entry", 1, S::MIDDLE, false, S::MIDDLE, S::MIDDLE},
        {"a new player asks for the senior: locked", 1, S::MIDDLE, false, S::SENIOR, std::nullopt},
        {"a senior opened asks for the principal: locked", 1, S::SENIOR, false, S::PRINCIPAL, std::nullopt},
        {"every stage unlocked asks for the principal", 1, S::JUNIOR, true, S::PRINCIPAL, S::PRINCIPAL},
    };
    for (const StageCase& c : cases)
        EXPECT_EQ(TestPlayer::FreeGameStage(c.seed, c.unlocked, S::MIDDLE, c.unlockAll, c.asked), c.stage) << c.name;
}

// A free game's start districts as the play menu lets a person start: the
// middle and later stages ask for more career points spent than one district
// costs (a principal's start on one district met the infected's attack on
// its only hospital and lost the game on its second duty).
TEST(TestPlayerManagementTest, AFreeGameStartsOnNeighbouringDistrictsWorthTheStagesMinimum) {
    // A row of districts one unit wide, a cheap one far off and a dear one beside it.
    const auto row = [] {
        std::vector<std::shared_ptr<DistrictBounds>> out;
        const float left[] = {0, 1, 2, 3, 4, 20, 21};
        const int32_t cost[] = {2, 2, 3, 2, 2, 1, 25};
        for (int i = 0; i < 7; ++i) {
            auto d = std::make_shared<DistrictBounds>();
            d->bbox = Bbox{left[i], left[i] + 1, 0, 1};
            d->SetCareerPoints(cost[i]);
            out.push_back(d);
        }
        return out;
    }();
    struct StartCase {
        const char* name;
        std::size_t first;
        int32_t minSpend, points;
        std::vector<std::size_t> chosen;
    };
    const std::vector<StartCase> cases = {
        {"a junior's one district", 1, 1, 6, {1}},
        {"the neighbours, the cheaper first", 1, 9, 12, {1, 0, 2, 3}},
        {"nearest before cheapest", 4, 5, 12, {4, 3, 2}},
        {"what the points still cover", 0, 25, 6, {0, 1, 3}},
        {"every district when the minimum is more than the city", 2, 25, 300, {2, 1, 0, 3, 4, 5, 6}},
        {"a first dearer than the points gives way to the next the points cover", 6, 1, 6, {0}},
        {"a first the points cover stays", 6, 1, 300, {6}},
        {"no district for a first out of range", 9, 25, 300, {}},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(TestPlayer::StartDistricts(row, c.first, c.minSpend, c.points), c.chosen) << c.name;
}

// The squad sent back to its post goes to the place its dispatcher gave it
// (an empty order was counted failed, again and again, all game long).
class PostRecordingUnit : public dispatchtest::FakeUnit {
public:
    using FakeUnit::FakeUnit;
    std::vector<engine::Vector3> movedTo;
    bool MoveToAssignedPlace(engine::Vector3 place) override {
        movedTo.push_back(place);
        return FakeUnit::MoveToAssignedPlace(place);
    }
};

TEST(TestPlayerOrdersTest, AReturnOrderReachesTheSquad) {
    using Order = UnitSceneScore::OrderType;
    const engine::Vector3 post{120, 0, -40};
    struct ReturnCase {
        const char* name;
        Order order;
        bool withSquad;
        bool refuse;
        bool given;
        std::size_t moves;
        int toBase;
    };
    const std::vector<ReturnCase> cases = {
        {"to the post", Order::GO_TO_ASSIGNED_POS, true, false, true, 1, 0},
        {"post refused", Order::GO_TO_ASSIGNED_POS, true, true, false, 1, 0},
        {"no squad, no post", Order::GO_TO_ASSIGNED_POS, false, false, false, 0, 0},
        {"to base", Order::GO_TO_BASE, true, false, true, 0, 1},
        {"a scene order is no return", Order::GO_TO_SCENE, true, false, false, 0, 0},
    };
    for (const ReturnCase& c : cases) {
        std::shared_ptr<Squad> squad;
        if (c.withSquad) {
            squad = dispatchtest::MakeSquad({});
            squad->DispatcherAssignedToPlace(post);
        }
        auto unit = std::make_shared<PostRecordingUnit>(squad);
        unit->refuseMoves = c.refuse;
        UnitSceneScore order;
        order.Init(unit, c.order, 1);
        EXPECT_EQ(TestPlayer::SendBack(order), c.given) << c.name;
        ASSERT_EQ(unit->movedTo.size(), c.moves) << c.name;
        if (c.moves) {
            EXPECT_FLOAT_EQ(unit->movedTo[0].x, post.x) << c.name;
            EXPECT_FLOAT_EQ(unit->movedTo[0].z, post.z) << c.name;
        }
        EXPECT_EQ(unit->toBase, c.toBase) << c.name;
    }
}

// A squad the player sends to a scene the dispatchers' rules left alone is
// kept from the rules while it is on its way: their next pass, which had not
// offered it that scene, called it back to its post, so the scene went
// unanswered. Arrived, sent elsewhere, or its scene gone, it is theirs again.
TEST(TestPlayerOrdersTest, ASquadSentToAStandingSceneIsKeptFromTheRulesOnItsWay) {
    struct FakeScene {
        std::vector<int*> onWay;
    };
    struct HoldCase {
        const char* name;
        bool onWay;
        bool onMap;
        bool held;
    };
    const std::vector<HoldCase> cases = {
        {"on its way", true, true, true},
        {"arrived or sent elsewhere", false, true, false},
        {"its scene gone from the map", true, false, false},
    };
    for (const HoldCase& c : cases) {
        int sent = 0, other = 0;
        FakeScene scene;
        if (c.onWay) scene.onWay = {&other, &sent};
        std::vector<FakeScene*> onMap;
        if (c.onMap) onMap.push_back(&scene);
        std::vector<std::pair<const int*, FakeScene*>> sentTo = {{&sent, &scene}};
        int followed = 0;
        const auto onWayOf = [&followed](FakeScene& s) -> const std::vector<int*>& {
            ++followed;
            return s.onWay;
        };
        EXPECT_EQ(TestPlayer::HeldToScene<int>(&sent, sentTo, onMap, onWayOf), c.held) << c.name;
        // Forgotten once released: a later pass does not hold it again.
        EXPECT_EQ(sentTo.size(), c.held ? 1u : 0u) << c.name;
        // A scene off the map is never followed (it may be gone).
        if (!c.onMap) {
            EXPECT_EQ(followed, 0) << c.name;
        }
        // Only the squad the player sent is held, not another on the way.
        EXPECT_FALSE(TestPlayer::HeldToScene<int>(&other, sentTo, onMap, onWayOf)) << c.name;
    }
}

// A scene order its squad cannot carry out (a boat to a scene on land) is left
// out and the next best given: given, the boat, nearest, won every pass, said
// "unable" and stayed, and the scene went unanswered (a runaway suspect stood
// an hour past the duty's time). Left out, it stays out on the next pass.
TEST(TestPlayerOrdersTest, AnOrderTheSquadCannotGoOnIsLeftForTheNextBest) {
    using namespace dispatchtest;
    struct ReachCase {
        const char* name;
        bool boatGoes;
        bool carGoes;
        // The squad each of two passes sends: 'b' the boat, 'c' the car, 0 none.
        char first, second;
    };
    const std::vector<ReachCase> cases = {
        {"both go: the nearer", true, true, 'b', 'b'},
        {"the boat cannot: the car, again on the next pass", false, true, 'c', 'c'},
        {"neither can: no order", false, false, 0, 0},
    };
    const VehicleSpec ambulance{ManagementObject::ObjectType::MEDICAL, 1, 0, 100, 0};
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        DispatcherConfig config;
        DispatcherAI ai(&config);
        DispatcherResources pool;
        FakeUnit boat(MakeSquad(ambulance), {1, 0, 0});
        FakeUnit car(MakeSquad(ambulance), {2, 0, 0});
        FakeScene scene(static_cast<int>(SceneType::MEDICAL));
        pool.AddUnit(View<IDispatchedUnit>(&boat));
        pool.AddUnit(View<IDispatchedUnit>(&car));
        pool.AddScene(View<IDispatchedScene>(&scene));
        int asked = 0;
        const auto canGo = [&](IDispatchedUnit& unit, IDispatchedScene& at) {
            ++asked;
            EXPECT_EQ(&at, &scene);
            return &unit == &boat ? c.boatGoes : c.carGoes;
        };
        for (const char expected : {c.first, c.second}) {
            std::unique_ptr<UnitSceneScore> best = TestPlayer::BestOrder(ai, pool, canGo);
            const IDispatchedUnit* sent = best ? best->Unit.get() : nullptr;
            EXPECT_EQ(sent, expected == 'b' ? &boat : expected == 'c' ? &car : nullptr);
            if (best) {
                EXPECT_EQ(best->Scene.get(), &scene);
            }
        }
        EXPECT_GT(asked, 0);
    }
}

// One pass of the rules over a squad and the scenes on the map.
struct RulesPass {
    DispatcherConfig config;
    DispatcherAI ai{&config};
    DispatcherResources pool;
    RulesPass(dispatchtest::FakeUnit& unit, std::initializer_list<dispatchtest::FakeScene*> scenes) {
        pool.AddUnit(dispatchtest::View<IDispatchedUnit>(&unit));
        for (dispatchtest::FakeScene* scene : scenes) pool.AddScene(dispatchtest::View<IDispatchedScene>(scene));
        ai.FindBestAction(pool);
    }
    const std::vector<UnitSceneScore*>& Candidates() { return ai.Candidates(); }
};

// The rules offer a squad only scenes of its own district or near it: a scene
// of a district whose squads all stand far off is offered none, and the
// player, who waited for half its time before helping, came too late (a
// Liechtenstein game grown by a district lost its second duty on them).
TEST(TestPlayerOrdersTest, ASceneFarFromEverySquadOfItsDistrictIsNotOfferedByTheRules) {
    using namespace dispatchtest;
    struct OfferCase {
        const char* name;
        std::optional<int64_t> sceneDistrict;
        engine::Vector3 sceneAt;
        bool offered;
    };
    const std::vector<OfferCase> cases = {
        {"its own district, far off", 1, {10, 0, 10}, true},
        {"another district, near", 2, {2, 0, 0}, true},
        {"another district, far off", 2, {10, 0, 10}, false},
        {"a scene of no district, far off", std::nullopt, {10, 0, 10}, false},
    };
    const VehicleSpec car{ManagementObject::ObjectType::POLICE, 2, 0, 100, 0};
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUnit unit(MakeSquad(car), {0, 0, 0}, 1);
        FakeScene scene(static_cast<int>(SceneType::POLICE), c.sceneAt, c.sceneDistrict);
        FakeScene other(static_cast<int>(SceneType::POLICE), {1, 0, 0}, 1, "other");
        RulesPass rules(unit, {&scene, &other});
        EXPECT_EQ(TestPlayer::OfferedByTheRules(rules.Candidates(), &scene), c.offered);
        EXPECT_TRUE(TestPlayer::OfferedByTheRules(rules.Candidates(), &other));
        EXPECT_FALSE(TestPlayer::OfferedByTheRules(rules.Candidates(), nullptr));
    }
}

// The rules score busy squads as well, and a squad on its way to another
// scene or working one keeps that order: a scene the rules offer only such
// squads has nobody coming. Counted as looked after, it waited for half its
// time before a free squad of another district was sent, which in a wide
// city's districts then came after its end.
TEST(TestPlayerOrdersTest, ASceneOfferedOnlyBusySquadsIsNotOfferedAFreeOne) {
    using namespace dispatchtest;
    struct BusyCase {
        const char* name;
        IDispatchedUnit::Task task;
        bool onSite;
        bool free;
    };
    const std::vector<BusyCase> cases = {
        {"standing", IDispatchedUnit::Task::NONE, false, true},
        {"patrolling", IDispatchedUnit::Task::PATROL, false, true},
        {"on its way to another scene", IDispatchedUnit::Task::OTHER, false, false},
        {"at another scene's site", IDispatchedUnit::Task::NONE, true, false},
    };
    const VehicleSpec car{ManagementObject::ObjectType::MEDICAL, 1, 0, 100, 0};
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUnit unit(MakeSquad(car), {0, 0, 0}, 1);
        unit.task = c.task;
        FakeStage site;
        if (c.onSite) unit.onsite = &site;
        FakeScene scene(static_cast<int>(SceneType::MEDICAL), {1, 0, 0}, 1);
        RulesPass rules(unit, {&scene});
        EXPECT_TRUE(TestPlayer::OfferedByTheRules(rules.Candidates(), &scene));
        EXPECT_EQ(TestPlayer::OfferedAFreeSquad(rules.Candidates(), &scene), c.free);
        EXPECT_FALSE(TestPlayer::OfferedAFreeSquad(rules.Candidates(), nullptr));
    }
}

// The add-districts map takes a click through its camera, which reads the
// press in its frame's update: the player's click, fed from its routine, must
// meet that reading (fed after it, the press was gone before the next frame's,
// and the map never took a district).
// A zone defence's click redirects to its first barricade; before the zone
// has one the game logs an error, so the player leaves it alone until then,
// and every other scene is sent to as before.
class BarricadesOrNone : public ISceneEventZones {
public:
    Scene* barricade = nullptr;
    Scene* FirstBoatDefenceScene(Scene&) override { return barricade; }
};

class TestPlayerZoneTest : public engine::testing::EngineFixture {};

TEST_F(TestPlayerZoneTest, AZoneDefenceWithoutItsBarricadesYetHasNothingToSendTo) {
    BarricadesOrNone zones;
    SeamSwap<decltype(EventZoneInteraction::eventZones)> kept{EventZoneInteraction::eventZones};
    EventZoneInteraction::eventZones = &zones;
    Scene* zone = engine::GameObject::Create("zone")->AddComponent<Scene>();
    Scene* barricade = engine::GameObject::Create("barricade")->AddComponent<Scene>();
    EventZoneInteraction defence;
    SolveSceneInteraction solve;
    EXPECT_TRUE(TestPlayer::NothingToDefendYet(defence, *zone)) << "no barricade yet";
    zones.barricade = barricade;
    EXPECT_FALSE(TestPlayer::NothingToDefendYet(defence, *zone)) << "its barricade stands";
    zones.barricade = nullptr;
    EXPECT_FALSE(TestPlayer::NothingToDefendYet(solve, *zone)) << "a scene of another kind";
}

class TestPlayerMouseTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    // A frame as the window's loop runs it: last frame's input goes, then the frame.
    static void WindowFrame() {
        engine::Input::BeginFrame();
        engine::Engine::Frame();
    }
};

struct RoutineHost : engine::Component {};

TEST_F(TestPlayerMouseTest, AClickOnTheDistrictMapChoosesTheDistrictUnderThePointer) {
    Viewport viewport;
    viewport.SetCanvasRect({100, 50, 400, 300});
    // Nothing lays the picture out here: the pointer counts as over it.
    viewport.IsMouseOver = true;
    std::vector<std::string> clicked;
    DistrictsViewportCamera::Panel panel;
    panel.districtClicked = [&](engine::GameObject* hit) { clicked.push_back(hit ? hit->name : "none"); };
    auto* camera = engine::GameObject::Create("DistrictsViewportCamera").Get()->AddComponent<DistrictsViewportCamera>();
    camera->Init(&viewport, 10, 6, 4, std::move(panel), Bbox{0, 40, -24, 0});
    camera->CenterOnDistricts();

    // Two districts side by side on the map's plane, on the map's own layer.
    for (const auto& [name, x0] : {std::pair<const char*, float>{"west", 0}, {"east", 20}}) {
        auto area = engine::GameObject::Create(name);
        area.Get()->layer = engine::Physics::NameToLayer("ViewportOnly");
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{x0, 0, -24}, {x0 + 20, 0, -24}, {x0 + 20, 0, 0}, {x0, 0, 0}};
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        mesh->RecalculateBounds();
        area.Get()->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
    }
    auto* host = engine::GameObject::Create("player").Get()->AddComponent<RoutineHost>();
    WindowFrame();

    for (const auto& [name, x] : {std::pair<const char*, float>{"east", 30}, {"west", 10}}) {
        const std::optional<engine::Vector2> at = camera->WindowPointOf({x, 0, -12});
        ASSERT_TRUE(at) << name << " is in the picture";
        clicked.clear();
        bool done = false;
        host->StartRoutine([](engine::Vector2 point, bool* finished) -> engine::Routine {
            co_yield TestPlayer::MouseClick(point);
            *finished = true;
        }(*at, &done));
        for (int frame = 0; frame < 30 && !done; ++frame) WindowFrame();
        ASSERT_TRUE(done);
        EXPECT_EQ(clicked, std::vector<std::string>{name}) << "the click at the " << name << " district";
    }
}

// The squads' homes for the next duty: a district a valley wide (one station
// in the village, half its scenes in a hamlet 12 km off by road) had every
// drive there outlast the scene, and the free games on it were lost.
TEST(TestPlayerPostsTest, HomesFollowTheScenesOnlyWhenOneLayOutOfReach) {
    using V = engine::Vector2;
    const V station{4, -15};
    struct PostCase {
        const char* name;
        std::vector<V> homes, scenes, posts;
    };
    const std::vector<PostCase> cases = {
        {"every scene within reach: the homes stay", {station, station}, {{6, -14}, {3, -18}, {8, -12}},
         {station, station}},
        {"no scene seen: the homes stay", {station}, {}, {station}},
        {"no squad of the service", {}, {{17, -21}}, {}},
        {"one squad goes to the scene nearest the middle of them all",
         {station},
         {{5, -15}, {17, -20}, {17.5f, -21}, {16.5f, -20.5f}},
         {{16.5f, -20.5f}}},
        {"two squads of one station: one takes the hamlet, the other the village",
         {station, station},
         {{5, -15}, {4.5f, -16}, {17, -20}, {17.5f, -21}},
         {{17, -20}, {5, -15}}},
        {"a squad no scene was nearest keeps its home",
         {station, {30, -40}},
         {{17, -20}, {17.5f, -21}, {18, -20.5f}},
         {{17.5f, -21}, {30, -40}}},
    };
    for (const PostCase& c : cases) {
        const std::vector<V> posts = TestPlayer::PostsFor(c.homes, c.scenes, TestPlayer::kPostReach);
        ASSERT_EQ(posts.size(), c.posts.size()) << c.name;
        for (std::size_t i = 0; i < posts.size(); ++i) {
            EXPECT_NEAR(posts[i].x, c.posts[i].x, 1e-4f) << c.name << ", squad " << i;
            EXPECT_NEAR(posts[i].y, c.posts[i].y, 1e-4f) << c.name << ", squad " << i;
        }
    }
}

}  // namespace

