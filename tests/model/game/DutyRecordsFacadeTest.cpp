/*
 * Checks the records kept around a duty: guns in police squads, career points, the consistency
 * check, the reserve list, dispatchers with their districts and voices, and the incident
 * statistics events. The fixture swaps in CityServices, which supplies districts and voice ids and
 * logs the calls it receives in order. Taking a district runs from the dispatcher to that fake
 * and, if someone else held it, back into the former holder's RemoveArea, so one assignment can
 * log two entries. GameContent, the config section and the LevelDataHelper state are shared
 * between tests, so tests that change them clear or restore them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <optional>

#include "../GameStateFixture.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "foundation/serialization/Serializer.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/people/PersonDetails.h"

namespace {

using H = LevelDataHelper;
using O = ManagementObject::ObjectType;

// Makes a pointer that serves as an identity and nothing more. The aliasing constructor keeps the
// small int block alive under a T address, so pointers can be copied, compared and used as map
// keys, but no T exists there and it must not be dereferenced.
template <class T>
std::shared_ptr<T> Opaque() {
    auto block = std::make_shared<int>(0);
    return std::shared_ptr<T>(block, reinterpret_cast<T*>(block.get()));
}

// A playable city of opaque districts with ids; a district held by one
// dispatcher is taken from it when another one takes it.
class CityServices : public FakeModelServices, public IModelScreens {
public:
    std::vector<std::string> AreasNames(const CityArea&) const override { return names; }
    std::vector<std::shared_ptr<District>> AllDistricts(const CityArea&) const override { return districts; }
    // Looks the district up by address. One that did not come from Add makes at() throw instead of
    // returning a made-up id.
    int64_t DistrictId(const District& d) const override { return ids.at(&d); }
    void DispatcherTookDistrict(Dispatcher& d, const std::shared_ptr<District>& district) override {
        log.push_back("took " + std::to_string(ids.at(district.get())));
        Dispatcher* before = holder[district.get()];
        // The new holder is entered before the old one is told to let go, because RemoveArea calls
        // back into this object. The log therefore reads took, then left. The test against &d
        // keeps a dispatcher who takes a district again from being made to drop it.
        holder[district.get()] = &d;
        if (before && before != &d) before->RemoveArea(district);
    }
    // The holder entry is not erased here. If the same dispatcher takes the district again, the
    // entry still names it and nothing is removed; if another one does, RemoveArea reaches a
    // dispatcher who no longer holds it and does nothing.
    void DispatcherLeftDistrict(Dispatcher&, const std::shared_ptr<District>& district, bool last) override {
        log.push_back("left " + std::to_string(ids.at(district.get())) + (last ? " last" : ""));
    }
    // One voice for each sex, so the drawn voice is predictable: 7 for female, 3 for male.
    std::vector<int32_t> DispatcherVoiceIds(bool female) const override { return female ? std::vector<int32_t>{7} : std::vector<int32_t>{3}; }
    void ShowIncidentStats(std::optional<int64_t> id, bool withoutSelecting) override {
        shown.emplace_back(id, withoutSelecting);
    }
    void ResetMailBox() override { ++mailBoxResets; }

    // The order of these calls is the order in which AllDistricts returns the districts, and the
    // loading test relies on it.
    std::shared_ptr<District> Add(int64_t id) {
        auto d = Opaque<District>();
        ids[d.get()] = id;
        districts.push_back(d);
        return d;
    }

    std::vector<std::string> names;
    std::vector<std::shared_ptr<District>> districts;
    std::map<const District*, int64_t> ids;
    // Plain pointers that own nothing: a dispatcher that took a district has to be alive when
    // another one takes it.
    std::map<const District*, Dispatcher*> holder;
    std::vector<std::string> log;
    std::vector<std::pair<std::optional<int64_t>, bool>> shown;
    int mailBoxResets = 0;
};

class DutyRecordsFacadeTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The base fixture's swap ends before the city's begins, and TearDown ends the city's
        // before the base fixture finishes, so the two never overlap.
        modelSwap.reset();
        citySwap.emplace(city);
        GameContent::instance().Clear();
    }
    void TearDown() override {
        GameContent::instance().Clear();
        citySwap.reset();
        GameStateTest::TearDown();
    }
    std::shared_ptr<CityServices> city = std::make_shared<CityServices>();
    std::optional<ModelServicesSwap<CityServices>> citySwap;
};

// ---- police guns ------------------------------------------------------------

class PoliceGunsTest : public DutyRecordsFacadeTest {
protected:
    // Fills the catalogue after the base SetUp has emptied it. Squads name their gear and vehicles
    // by id, so the path to a gun is gear id, equipment id, then the IsDangers flag, and the path
    // to the service is vehicle id, then Type. The flag is set on the pistol alone.
    void SetUp() override {
        DutyRecordsFacadeTest::SetUp();
        GameContent& c = GameContent::instance();
        auto pistol = std::make_shared<EquipmentType>();
        pistol->Id = "eq_pistol";
        pistol->IsDangers = true;
        auto cuffs = std::make_shared<EquipmentType>();
        cuffs->Id = "eq_cuffs";
        c.allTypeEquipent = {pistol, cuffs};
        Gear("ge_armed", "eq_pistol");
        Gear("ge_unarmed", "eq_cuffs");
        for (auto [id, service] : {std::pair{"v_pol", O::POLICE}, std::pair{"v_fire", O::FIRE}}) {
            auto v = std::make_shared<VehicleType>();
            v->Id = id;
            v->Type = service;
            c.allTypeVehicle.push_back(v);
        }
    }
    static void Gear(const std::string& id, const std::string& item) {
        auto g = std::make_shared<GearType>();
        g->Id = id;
        g->EquipmentList->push_back(std::make_shared<EquipmentInstance>(item));
        GameContent::instance().AddGear(g);
    }
    // Adds one policeman for each entry of gears. A null vehicle leaves the squad without one, and
    // a null gear gives a member who wears nothing, so the search has to cope with both.
    std::shared_ptr<Squad> AddSquad(const char* vehicle, std::vector<const char*> gears) {
        auto squad = std::make_shared<Squad>();
        if (vehicle) squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        for (const char* gear : gears) {
            auto m = std::make_shared<Policeman>();
            if (gear) m->equippedGear = std::make_shared<GearInstance>(gear);
            squad->members.push_back(m);
        }
        game->squads.push_back(squad);
        return squad;
    }
};

// Squads stay in the game, so the conditions add up: the first three each lack one thing, the
// service, the vehicle or the gun. In the last squad the gun is on the second member, so the
// search may not stop at the first.
TEST_F(PoliceGunsTest, OnlyAGunWornInAPoliceSquadCounts) {
    EXPECT_FALSE(H::PoliceHasGuns());
    AddSquad("v_fire", {"ge_armed"});  // not a police squad
    AddSquad(nullptr, {"ge_armed"});   // no vehicle: no service
    AddSquad("v_pol", {nullptr, "ge_unarmed"});
    EXPECT_FALSE(H::PoliceHasGuns());
    AddSquad("v_pol", {"ge_unarmed", "ge_armed"});
    EXPECT_TRUE(H::PoliceHasGuns());
}

// ---- career points by efficiency ------------------------------------------------

TEST_F(DutyRecordsFacadeTest, CareerPointsComeFromTheDifficultysTableLastRowFirst) {
    CareerPointsConfig& config = DevSection<GameConfig>().careerPointsConfig;
    const CareerPointsConfig saved = config;
    // Neighbouring rows share a limit, which makes the search order visible: 50 fits both {0, 50,
    // 1} and {50, 80, 4}, and reading from the last row gives 4. In the same way 80 gives 9, while
    // -1 fits no row and gives 0.
    config.listLimitsEficientToCarrerPointHard = {{0, 50, 1}, {50, 80, 4}, {80, 100, 9}};
    struct Case {
        LevelData::Dificulty difficulty;
        int efficiency, points;
    } cases[] = {{LevelData::Dificulty::EASY, 49, 0},  {LevelData::Dificulty::EASY, 50, 1},
                 {LevelData::Dificulty::EASY, 90, 3},  {LevelData::Dificulty::EASY, 101, 0},
                 {LevelData::Dificulty::HARD, 50, 4},  {LevelData::Dificulty::HARD, 80, 9},
                 {LevelData::Dificulty::HARD, 0, 1},   {LevelData::Dificulty::HARD, -1, 0}};
    for (const auto& c : cases) {
        game->dificulty = c.difficulty;
        EXPECT_EQ(H::GetCareerPointsFromEfficincy(c.efficiency), c.points)
            << static_cast<int>(c.difficulty) << " at " << c.efficiency;
    }
    // Without level data there is no difficulty to choose a table by, so the result is 0 with an
    // error in the log, even for an efficiency that would earn points.
    game = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(H::GetCareerPointsFromEfficincy(95), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level data is null"));
    config = saved;
}

// ---- consistency check ------------------------------------------------------------

struct FakeUnit : ISquadUnit {
    void TellOnRadio(const std::string&) override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
};

TEST_F(DutyRecordsFacadeTest, CheckItIsOkReportsStraySquadsAndSquadsWithoutUnits) {
    FakeUnit unit;
    auto listed = std::make_shared<Squad>();
    // The check asks whether a squad has a unit, so a unit that does nothing is enough. stray is
    // left without one for the second half of the test.
    listed->unit = &unit;
    auto stray = std::make_shared<Squad>();
    auto member = std::make_shared<Policeman>();
    auto inListed = std::make_shared<Policeman>();
    auto reserve = std::make_shared<Policeman>();
    member->assignedSquad = stray;
    inListed->assignedSquad = listed;
    // reserve has no squad at all and must not be reported. Of the three members just the one in
    // stray counts, which gives exactly one error.
    game->members = {reserve, inListed, member};
    game->squads = {listed};
    {
        engine::LogCapture log;
        game->CheckItIsOk();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "there exists teamMember that have squad witch one is not in squadsList How this is posible."));
    }
    // Listing stray cures the first error and exposes the second, since it has no unit. The count
    // stays at 1, so the old message must be gone.
    game->squads = {listed, stray};
    engine::LogCapture log;
    game->CheckItIsOk();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "squad not have unit why this is error"));
}

// ---- dispatchers --------------------------------------------------------------------

TEST_F(DutyRecordsFacadeTest, ReserveListsFreeMembersThenEveryDispatcherOnce) {
    ModelServicesSwap<> none;  // the game state's own reserve
    auto squad = std::make_shared<Squad>();
    auto seated = std::make_shared<Policeman>();
    seated->assignedSquad = squad;
    auto free1 = std::make_shared<Medic>();
    auto free2 = std::make_shared<Fireman>();
    // working is entered twice in the dispatcher list but may appear once in the result. Unlike a
    // member seated in a squad, a dispatcher with an order number is not left out.
    auto working = std::make_shared<Dispatcher>();
    working->OrderInList = 2;
    auto idle = std::make_shared<Dispatcher>();
    game->members = {free1, seated, free2};
    game->dispatchers = {working, idle, working};
    const std::vector<std::shared_ptr<PersonResource>> expected = {free1, free2, working, idle};
    EXPECT_EQ(game->ReserveMembers(), expected);
}

TEST(DispatcherTest, NewDispatchersDrawSpeedAndSalaryAndCostTheSame) {
    std::set<int> speeds;
    for (int i = 0; i < 200; ++i) {
        Dispatcher d;
        speeds.insert(d.ActionsPerMinute);
        EXPECT_EQ(d.DispatcherSalary % 10, 0);
        // 1000 + 0..149 + 650 x apm, in steps of 10
        EXPECT_GE(d.DispatcherSalary, (1000 + 650 * d.ActionsPerMinute) / 10 * 10);
        // The division and multiplication round down to tens. For 3 actions a minute the raw sum
        // runs from 2950 to 3099, so the salary lies between 2950 and 3090.
        EXPECT_LE(d.DispatcherSalary, (1149 + 650 * d.ActionsPerMinute) / 10 * 10);
        EXPECT_EQ(d.GetSalary(), d.DispatcherSalary);
        EXPECT_EQ(d.GetPersonPrice(), 5000);
        EXPECT_EQ(d.type, O::DISPATCHER);
        EXPECT_EQ(d.OrderInList, 0);
    }
    // All four speeds have to turn up and no other. With an even draw, the chance that 200
    // dispatchers miss one of them is negligible.
    EXPECT_EQ(speeds, (std::set<int>{2, 3, 4, 5}));
    Dispatcher d;
    EXPECT_FALSE(d.HasSkills());
    EXPECT_EQ(d.OccupationName(), "DISPATCHER_MID");
    for (float skill : {d.GetDrivingSkill(), d.GetAccuracySkill(), d.GetSuspectSkill(), d.GetInjuredSkill(),
                        d.GetDyingSkill(), d.GetFireSkill(), d.GetTechSkill(), d.GetSearchSkill(), d.GetBombSkill()})
        EXPECT_EQ(skill, 0);
    EXPECT_EQ(d.GetPriceWithoutGear(), 5000);
    // HasSkills is false, yet the list has one row, the actions per minute. Its maximum of 5
    // equals the highest speed that can be drawn.
    ASSERT_EQ(d.SkillsList().size(), 1u);
    EXPECT_EQ(d.SkillsList()[0].name, "text.descriptions.actionsPerMinute");
    EXPECT_EQ(d.SkillsList()[0].maxValue, 5);
    EXPECT_EQ(d.SkillsList()[0].format, "{0:0.0}");
}

TEST_F(DutyRecordsFacadeTest, OrderNumbersFollowTheFirstAndLastDistrict) {
    auto d7 = city->Add(7), d9 = city->Add(9);
    Dispatcher a, b;
    a.AssignToArea(d7);
    // Numbers come from a counter shared by all dispatchers, which other tests may have advanced,
    // so the rest is checked relative to this one. b gets first + 1, and a, back at 0 after losing
    // its last district, gets first + 2 instead of its old number.
    const int32_t first = a.OrderInList;
    EXPECT_GT(first, 0);
    a.AssignToArea(d7);  // already held: nothing
    a.AssignToArea(d9);
    EXPECT_EQ(a.OrderInList, first);
    EXPECT_EQ(a.DistrictsId, (std::vector<int64_t>{7, 9}));
    // Another dispatcher taking a district moves it.
    b.AssignToArea(d9);
    EXPECT_EQ(b.OrderInList, first + 1);
    EXPECT_EQ(a.DistrictsId, std::vector<int64_t>{7});
    a.RemoveArea(d9);  // not held: nothing
    a.RemoveArea(d7);
    EXPECT_EQ(a.OrderInList, 0);
    EXPECT_TRUE(a.DistrictsId.empty());
    a.AssignToArea(d7);
    EXPECT_EQ(a.OrderInList, first + 2);
    // The second took 9 is b's, and the left 9 after it is a being made to give it up. It is not
    // marked last because a still holds 7 at that moment. Calls that change nothing leave no
    // entry.
    EXPECT_EQ(city->log, (std::vector<std::string>{"took 7", "took 9", "took 9", "left 9", "left 7 last", "took 7"}));
}

TEST_F(DutyRecordsFacadeTest, FinishLoadingCityDataRebindsSavedDistrictsAndAnnouncesTheCity) {
    city->names = {"Centre", "Port"};
    city->Add(5);
    auto d7 = city->Add(7);
    city->Add(8);
    auto d9 = city->Add(9);
    auto loaded = std::make_shared<Dispatcher>();
    // The city lists 5, 7, 8, 9, so binding goes 7 then 9 although the save has them the other way
    // round. The saved list itself is not rewritten, and 42 stays in it without being bound.
    loaded->DistrictsId = {9, 7, 42};  // 42: no such district in this city
    // Set well above the shared counter, as a save from a longer game would be. Loading has to
    // lift the counter to this value, or a later dispatcher could get a lower or repeated number.
    loaded->OrderInList = Dispatcher::assignedDispatchers() + 50;
    auto idle = std::make_shared<Dispatcher>();
    game->dispatchers = {loaded, idle};
    std::vector<std::shared_ptr<CityArea>> announced;
    auto sub = H::CityAreaChanged.Subscribe([&](const std::shared_ptr<CityArea>& a) { announced.push_back(a); });
    // cityArea is read through lock(), so it does not keep the area alive; this local pointer does
    // so for the rest of the test.
    auto area = Opaque<CityArea>();
    H::FinishLoadingCityData(area);

    EXPECT_EQ(city->mailBoxResets, 1);
    EXPECT_EQ(H::cityArea.lock(), area);
    // The entry for no district comes ahead of the city's own names, so a name's place in this
    // list is one higher than in AreasNames.
    EXPECT_EQ(H::Districts, (std::vector<std::string>{"text.descriptions.None", "Centre", "Port"}));
    EXPECT_EQ(announced, std::vector<std::shared_ptr<CityArea>>{area});
    // Bound in the city's order, keeping the saved number and ids.
    EXPECT_EQ(city->log, (std::vector<std::string>{"took 7", "took 9"}));
    EXPECT_TRUE(loaded->HoldsDistrict(*d7) && loaded->HoldsDistrict(*d9));
    EXPECT_EQ(loaded->DistrictsId, (std::vector<int64_t>{9, 7, 42}));
    EXPECT_EQ(idle->DistrictCount(), 0u);
    // Later numbers stay above the loaded one.
    Dispatcher next;
    next.AssignToArea(city->districts[0]);
    EXPECT_EQ(next.OrderInList, loaded->OrderInList + 1);
    H::cityArea.reset();
}

TEST_F(DutyRecordsFacadeTest, VoiceIsDrawnOnceByTheAppearanceAndStored) {
    Dispatcher faceless;
    engine::LogCapture log;
    // With no appearance the male list answers, so the voice is 3. It is not stored, which leaves
    // the dispatcher free to draw properly once an appearance is set.
    EXPECT_EQ(faceless.IdVoice(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Shoud not hapend dispatcher have not appearance"));
    EXPECT_FALSE(faceless.idVoice);  // not remembered

    auto d = std::make_shared<Dispatcher>();
    d->appearance = std::make_shared<PersonDetails>();
    d->appearance->appearance.sex = PeopleEnums::Sex::FEMALE;
    EXPECT_EQ(d->IdVoice(), 7);
    d->appearance->appearance.sex = PeopleEnums::Sex::MALE;
    EXPECT_EQ(d->IdVoice(), 7);
    // The sex is male by now, so a fresh draw would give 3. Getting 7 after the round trip shows
    // that the stored voice was saved with the dispatcher.
    auto back = Serializer::ParseObjectGraph<Dispatcher>(Serializer::SaveObjectGraphToString(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IdVoice(), 7);

    // Replaces the city's services for the rest of the scope. An empty voice list gives 0, and
    // since that is not stored, a later call can still draw a real voice.
    ModelServicesSwap<> none;  // no voice lists yet: nothing is kept
    Dispatcher early;
    early.appearance = std::make_shared<PersonDetails>();
    EXPECT_EQ(early.IdVoice(), 0);
    EXPECT_FALSE(early.idVoice);
}

// ---- incident statistics screen ---------------------------------------------------------

TEST_F(DutyRecordsFacadeTest, IncidentStatisticsOpenTheScreenThenAnnounceTheDistrict) {
    std::vector<std::optional<int64_t>> raised;
    auto sub = H::IncidentStatsListUpdate.Subscribe([&](std::optional<int64_t> id) {
        // Runs inside the listener, before the new id is added. Had the event come ahead of the
        // screen, both lists would have the same length here.
        EXPECT_EQ(city->shown.size(), raised.size() + 1);  // the screen opened first
        raised.push_back(id);
    });
    H::ShowAllIncidents();
    H::ShowIncidentsPerDistrict(12, false);
    H::ShowIncidentsPerDistrict(-3, true);
    EXPECT_EQ(raised, (std::vector<std::optional<int64_t>>{std::nullopt, 12, -3}));
    using Shown = std::pair<std::optional<int64_t>, bool>;
    // Showing all incidents passes no district and sets the second flag. The other calls hand
    // their id and flag on unchanged, including the negative id.
    EXPECT_EQ(city->shown, (std::vector<Shown>{{std::nullopt, true}, {12, false}, {-3, true}}));
}

}  // namespace
