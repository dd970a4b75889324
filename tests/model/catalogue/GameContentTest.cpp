/*
 * Checks how the catalogue reads vehicles, equipment, gears and squad bundles from XML, and what
 * it does with bad input. Most tests use a fixture that swaps the catalogue's file reader for an
 * in-memory map, so a test fills the map or passes text straight to a Read method, then queries
 * the shared instance. Since that instance outlives each test, the fixture clears it on both sides
 * and puts the packaged reader back. The last test loads the packaged files and resolves the ids
 * that the game's configuration names.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/config/CareerConfig.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "model/catalogue/CatalogueParse.h"
#include "model/catalogue/GameContent.h"

using engine::LogCapture;
using engine::LogLevel;
using O = ManagementObject::ObjectType;

namespace {

// A catalogue fed from in-memory files.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        content().Clear();
        // The reader captures this fixture, so it must not stay installed after the test; TearDown
        // replaces it. Files are looked up at load time, so a test may fill the map after SetUp.
        content().resourceReader = [this](const std::string& name) -> std::optional<std::string> {
            auto it = files.find(name);
            // A name the test did not supply reads as a document without entries, so LoadAllTypes
            // can run with just the kinds under test.
            if (it == files.end()) return std::string("<empty/>");
            return it->second;
        };
    }
    void TearDown() override {
        content().Clear();
        // A test may install a callback that refers to its own local list, which is gone by now.
        content().unlockedGears = nullptr;
        content().resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    }
    static GameContent& content() { return GameContent::instance(); }

    // Builds an entry with every required attribute. Extra text goes after them, so it is meant
    // for optional attributes: repeating a required one would give the element the same attribute
    // twice.
    static std::string Vehicle(const std::string& id, const std::string& type, const std::string& extra = "") {
        return "<v id=\"" + id + "\" type=\"" + type +
               "\" armour=\"0.2\" teammembersSeats=\"2\" transportSeats=\"1\" maxSpeed=\"150\" acceleration=\"40\""
               " offroadSpeedModif=\"0.5\" trafficSpeedModif=\"0.7\" terrain=\"road\" visibility=\"1\""
               " price=\"4500\" bonuses=\"NONE\" immobilizedBy=\"Snow=0.8\" upkeep=\"45\" allDrive=\"false\""
               " chaseProficiency=\"20\" " +
               extra + "/>";
    }
    // The comment node in front of the entries makes each document built here also check that
    // readers pass over comments.
    static std::string Doc(const std::string& body) { return "<list><!-- entries -->" + body + "</list>"; }
    // Keeps the list's order, so comparing the result checks position and duplicates as well as
    // membership.
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<VehicleType>>& list) {
        std::vector<std::string> ids;
        for (const auto& v : list) ids.push_back(v->Id);
        return ids;
    }

    std::map<std::string, std::string> files;
};

TEST_F(CatalogueTest, VehicleMergeKeepsPositionsAndUnlockRules) {
    files["vehicleTypes"] = Doc(Vehicle("ve_a", "POLICE") + Vehicle("ve_b", "POLICE") + Vehicle("ve_army", "ARMY") +
                                Vehicle("ve_civ", "CIVILIAN"));
    // The mod turns ve_a from POLICE into FIRE and ve_b from POLICE into ARMY, one change that
    // stays unlockable and one that does not.
    content().modVehicleLists = {Doc(Vehicle("ve_a", "FIRE", "unlockOnDuty=\"9\"") + Vehicle("ve_b", "ARMY"))};
    content().LoadVehicles();
    content().LoadVehicles();  // packaged files once; the mods again, replacing in place

    // Still four entries in their first order after two loads: an override takes the slot of the
    // entry it replaces and does not go to the end.
    EXPECT_EQ(Ids(content().GetAllVehicles()), (std::vector<std::string>{"ve_a", "ve_b", "ve_army", "ve_civ"}));
    EXPECT_EQ(content().GetVehicleTypeById("ve_a")->Type, O::FIRE);
    EXPECT_EQ(content().GetVehicleTypeById("ve_a")->UnlockOnDuty, 9);
    // ARMY and CIVILIAN are never unlockable; an override by an ARMY type removes the entry.
    EXPECT_EQ(Ids(content().GetAllVehiclesCanBeUnlockToBuy()), (std::vector<std::string>{"ve_a"}));
    EXPECT_EQ(content().GetVehicleTypeById("ve_missing"), nullptr);
}

TEST_F(CatalogueTest, VehicleAttributeDefaultsAndForms) {
    struct Case {
        std::string extra;
        bool patrols;
        int unlock;
        std::string onsite;
        PoiType deploy;
        float water;
    };
    // The rows cover the defaults, the accepted forms and the near misses. Patrols needs the exact
    // text YES, so "yes" counts as false, while the deploy kind is accepted in lower case. Without
    // an onsite model the id is used. A number may have blanks around it and an exponent: " 2.5e3
    // " gives 2500.
    const Case cases[] = {
        {"", false, -1, "ve_x", PoiType::NONE, 0},
        {"patrols=\"YES\" unlockOnDuty=\"7\" onsiteModel=\"m\"", true, 7, "m", PoiType::NONE, 0},
        {"patrols=\"yes\" deployInto=\"hospital\" waterCapacity=\" 2.5e3 \"", false, -1, "ve_x", PoiType::HOSPITAL,
         2500},
    };
    for (const Case& c : cases) {
        // Each row uses the id ve_x again, so the entry from the row before must be gone.
        content().Clear();
        content().ReadVehicles(Doc(Vehicle("ve_x", "MEDICAL", c.extra)));
        const VehicleType* v = content().GetVehicleTypeById("ve_x");
        ASSERT_NE(v, nullptr) << c.extra;
        EXPECT_EQ(v->Patrols, c.patrols) << c.extra;
        EXPECT_EQ(v->UnlockOnDuty, c.unlock) << c.extra;
        EXPECT_EQ(v->OnsiteModel, c.onsite) << c.extra;
        EXPECT_EQ(v->DeployInto, c.deploy) << c.extra;
        EXPECT_FLOAT_EQ(v->WaterCapacity, c.water) << c.extra;
        // The entry has no name attribute, and that leaves the name empty instead of failing.
        EXPECT_EQ(v->Name, "");
    }
}

TEST_F(CatalogueTest, UnknownDeployKindWarnsAndDeploysIntoNone) {
    LogCapture log;
    content().ReadVehicles(Doc(Vehicle("ve_x", "POLICE", "deployInto=\"castle\"")));
    EXPECT_EQ(content().GetVehicleTypeById("ve_x")->DeployInto, PoiType::NONE);
    // The file says "castle" but the message says CASTLE: the kind is put in upper case before it
    // is looked up. That is also why "hospital" works elsewhere.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no poi of type: CASTLE"));
}

TEST(VehicleBonusText, NoneAnywhereEmptiesTheTable) {
    struct Case {
        std::string text;
        std::map<VehicleBonus, float> expected;
    };
    // In the second row the valid SEARCH=0.5 is lost too, because one NONE empties the whole table
    // wherever it stands.
    const Case cases[] = {
        {"NONE", {}},
        {"SEARCH=0.5,NONE", {}},
        {"FIRE=0.5,TECH=0.25", {{VehicleBonus::FIRE, 0.5f}, {VehicleBonus::TECH, 0.25f}}},
        {"STUN=1", {{VehicleBonus::STUN, 1.0f}}},
    };
    for (const Case& c : cases) {
        VehicleType t = VehicleType::VehicleBuilder().SetBonus(c.text).Build();
        EXPECT_EQ(t.Bonuses, c.expected) << c.text;
    }
    VehicleType none = VehicleType::VehicleBuilder().SetBonus("NONE").Build();
    // A bonus that is not in the table reads as 0, not as an error.
    EXPECT_FLOAT_EQ(none.GetStunBonus(), 0);
    // A bad name or number is a parse failure of the entry.
    for (const char* bad : {"BOGUS=1", "FIRE=x", "FIRE", "fire=1"})
        EXPECT_THROW(VehicleType::VehicleBuilder().SetBonus(bad), CatalogueParseError) << bad;
    // The fixture's entries use "Snow=0.8", which parses, so the lower-case first letter is what
    // fails here.
    EXPECT_THROW(VehicleType::VehicleBuilder().SetImmobilizedBy("snow=1"), CatalogueParseError);
}

TEST_F(CatalogueTest, MissingRequiredAttributeStopsThatFileAndTheLoad) {
    std::string broken = Vehicle("ve_bad", "POLICE");
    // Cuts out the whole price attribute, 12 characters long. If the text in Vehicle() changes,
    // this search and length must change with it.
    broken.replace(broken.find("price=\"4500\""), 12, "");
    files["vehicleTypes"] = Doc(Vehicle("ve_first", "POLICE") + broken + Vehicle("ve_after", "POLICE"));
    files["equipmentTypes"] = "<e><i id=\"eq\" type=\"POLICE\" bonus=\"NONE\" price=\"1\" damage=\"1\" fireRate=\"1\""
                              " range=\"1\" priority=\"1\" isDangers=\"false\" equipmentSlotType=\"TOOL\"/></e>";
    // Vehicles are read before equipment, so the failure in the vehicle file also keeps the valid
    // equipment file from being read.
    EXPECT_THROW(content().LoadAllTypes(), CatalogueParseError);
    // Entries are added one by one as they are read. The one before the broken entry stays, and
    // the one after it is never reached.
    EXPECT_EQ(Ids(content().GetAllVehicles()), (std::vector<std::string>{"ve_first"}));
    EXPECT_TRUE(content().allTypeEquipent.empty());  // the kinds after the failure are not read
    // The flag is set even though the file failed, and that is why the next load passes over it.
    EXPECT_TRUE(GameContent::LoadVehiclesBool);
    content().LoadAllTypes();  // the failed file is not read again; the rest loads
    EXPECT_EQ(content().GetAllVehicles().size(), 1u);
    EXPECT_EQ(content().allTypeEquipent.size(), 1u);
}

TEST_F(CatalogueTest, MalformedRequiredValuesAreFailures) {
    // Each row damages one kind of value: a boolean, an enum name, a whole number and a decimal
    // number. Enum names are case-sensitive, and a comma in a number is refused.
    const char* edits[][2] = {{"allDrive=\"false\"", "allDrive=\"no\""},
                              {"type=\"POLICE\"", "type=\"police\""},
                              {"teammembersSeats=\"2\"", "teammembersSeats=\"2.5\""},
                              {"maxSpeed=\"150\"", "maxSpeed=\"1,50\""}};
    for (const auto& e : edits) {
        std::string v = Vehicle("ve_x", "POLICE");
        // Each search text must occur in what Vehicle() writes. Otherwise find gives npos and
        // replace throws out_of_range.
        v.replace(v.find(e[0]), std::string(e[0]).size(), e[1]);
        EXPECT_THROW(content().ReadVehicles(Doc(v)), CatalogueParseError) << e[1];
    }
}

// Builds a full equipment entry. Bonus and priority can be chosen because the tests on bonus
// parsing, price sums and icon choice depend on them.
std::string Item(const std::string& id, int price, const std::string& bonus, int priority = 1,
                 const std::string& extra = "") {
    return "<i id=\"" + id + "\" type=\"POLICE\" bonus=\"" + bonus + "\" price=\"" + std::to_string(price) +
           "\" damage=\"10\" fireRate=\"0.5\" range=\"5\" priority=\"" + std::to_string(priority) +
           "\" isDangers=\"true\" equipmentSlotType=\"TOOL\" " + extra + "/>";
}

TEST_F(CatalogueTest, EquipmentBadBonusPairIsSkippedWithItsLogs) {
    LogCapture log;
    // Equipment is more lenient than vehicles: an unknown bonus name costs only its own pair, and
    // STUN after it is still read. In a vehicle the same name makes the entry fail.
    content().ReadEquipment("<e>" + Item("eq_a", 1, "CRIMINAL=0.2,BOGUS=1,STUN=0.1") + Item("eq_b", 1, "") + "</e>");
    const EquipmentType* a = content().GetEquipmentTypeById("eq_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->bonuses, (std::map<EquipmentBonus, float>{{EquipmentBonus::CRIMINAL, 0.2f},
                                                           {EquipmentBonus::STUN, 0.1f}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bonusAndValue[0]=BOGUS"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bonusAndValue[1]=1"));
    // One failing pair in eq_a and the absent bonus of eq_b: four lines each.
    EXPECT_EQ(log.Count(LogLevel::Error), 8u);
    EXPECT_TRUE(content().GetEquipmentTypeById("eq_b")->bonuses.empty());
    // The attributes for duty, hat and mask are missing from the entry, so these are the defaults.
    EXPECT_EQ(a->UnlockOnDuty, -1);
    EXPECT_EQ(a->HatType, HatType::NONE);
    EXPECT_EQ(a->MaskType, MaskType::none);
}

TEST_F(CatalogueTest, GearPriceIconAndBonusSums) {
    // eq_b and eq_c share the highest priority, 5, and eq_c is free and has no bonus, so the
    // expected figures come from eq_a and eq_b alone.
    content().ReadEquipment("<e>" + Item("eq_a", 400, "ARMOR=0.3,ARMOR_SICKNESS=0.3", 2) +
                            Item("eq_b", 250, "ARMOR=0.5,ARMOR_SICKNESS=0.5", 5) + Item("eq_c", 0, "NONE", 5) +
                            "</e>");
    // This gear carries its id in a "name" attribute instead of "id" and can still be found by it.
    content().ReadGears(
        "<g><gear name=\"ge_x\" type=\"POLICE\"><items><item ofTypeId=\"eq_a\"/><!-- c --><item ofTypeId=\"eq_b\"/>"
        "<item ofTypeId=\"eq_c\"/></items></gear></g>");
    const GearType* g = content().GetGearTypeById("ge_x");
    ASSERT_NE(g, nullptr);
    // The price is the sum over the items: 400 + 250 + 0 = 650.
    EXPECT_EQ(g->Price, 650);
    EXPECT_EQ(g->IconName, "eq_b_shop");  // first of the highest priority
    EXPECT_FLOAT_EQ(g->SumBonus(EquipmentBonus::ARMOR), 0.8f);
    // Unlike ARMOR, where 0.3 + 0.5 gives 0.8, this bonus does not add up across items: 0.3 and
    // 0.5 give 0.5.
    EXPECT_FLOAT_EQ(g->SumBonus(EquipmentBonus::ARMOR_SICKNESS), 0.5f);
    EXPECT_FLOAT_EQ(g->SumBonus(EquipmentBonus::FIRE), 0);
    EXPECT_EQ(g->UnlockOnDuty, -1);
    EXPECT_FALSE(g->HiddenInShop);
}

TEST_F(CatalogueTest, GearWithoutItemsStopsItsFile) {
    // The item type "x" is not in the catalogue, yet ge_ok is accepted: items are not checked
    // against the equipment list while gears are read. An empty item list does stop the file, so
    // ge_late is never reached.
    EXPECT_THROW(content().ReadGears("<g><gear id=\"ge_ok\" type=\"FIRE\"><items><item ofTypeId=\"x\"/></items></gear>"
                                     "<gear id=\"ge_empty\" type=\"FIRE\"><items/></gear>"
                                     "<gear id=\"ge_late\" type=\"FIRE\"><items><item ofTypeId=\"x\"/></items></gear></g>"),
                 CatalogueParseError);
    EXPECT_EQ(content().GetAllGearIds(), (std::vector<std::string>{"ge_ok"}));
}

TEST_F(CatalogueTest, GearLookupFallsBackToUnlockedGearsIgnoringCase) {
    // The items sit in an element called i instead of items and the gear still loads, so the
    // reader does not depend on that element's name.
    content().ReadGears("<g><gear id=\"ge_cat\" type=\"FIRE\"><i><item ofTypeId=\"x\"/></i></gear></g>");
    std::vector<std::shared_ptr<GearType>> unlocked{std::make_shared<GearType>()};
    unlocked[0]->Id = "ge_custom_1";
    // The catalogue asks through this callback on lookup. It returns a pointer to the local list,
    // so the list has to live as long as the callback may be used.
    content().unlockedGears = [&] { return &unlocked; };
    LogCapture log;
    EXPECT_EQ(content().GetGearTypeById("GE_CUSTOM_1"), unlocked[0].get());
    // Only the fallback ignores case. The catalogue itself is matched exactly, so GE_CAT does not
    // find ge_cat, and the miss is logged.
    EXPECT_EQ(content().GetGearTypeById("GE_CAT"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No gear with id = GE_CAT"));
}

TEST_F(CatalogueTest, GearFigureExtremes) {
    // Items are given by id only, and their fire rate comes from the equipment entries that the
    // other helper adds.
    auto gear = [&](const std::string& id, std::initializer_list<std::string> items) {
        auto g = std::make_shared<GearType>();
        g->Id = id;
        for (const auto& i : items) g->EquipmentList->push_back(std::make_shared<EquipmentInstance>(i));
        content().AddGear(g);
    };
    auto add = [&](const std::string& id, float rate) {
        auto e = std::make_shared<EquipmentType>();
        e->Id = id;
        e->FireRate = rate;
        // Goes straight into the list without any XML, so only the id and the fire rate matter
        // here.
        content().allTypeEquipent.push_back(e);
    };
    add("zero", 0);
    add("half", 0.5f);
    gear("g0", {"zero"});
    // A rate of 0 is left out of the minimum. With no other rate around, the result is the
    // starting value, 1000.
    EXPECT_FLOAT_EQ(content().GetMinFireRateGear(), 1000);
    gear("g1", {"half"});
    // The second g1 holds a different item and is still taken as equal, so the items play no part
    // in that comparison.
    gear("g1", {"zero"});  // an equal gear is not added twice
    EXPECT_FLOAT_EQ(content().GetMinFireRateGear(), 0.5f);
    EXPECT_EQ(content().GetAllGears().size(), 2u);
}

TEST(Bundles, ReadAndAvailability) {
    // The dog has no gear type, and the bundle is still read with both members.
    auto list = GameContent::ReadBundles(
        "<ArrayOfPredefinedSquad><PredefinedSquad id=\"k9\" type=\"POLICE\" vehicleType=\"ve_polvan\" Price=\"5\">"
        "<member memberType=\"POLICEMAN\" gearType=\"ge_basic\"/><member memberType=\"DOG\"/></PredefinedSquad>"
        "</ArrayOfPredefinedSquad>");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const PredefinedSquad& k9 = *(*list)[0];
    EXPECT_EQ(k9.type, O::POLICE);
    EXPECT_EQ(k9.Price, 5);
    ASSERT_EQ(k9.members.size(), 2u);
    EXPECT_EQ(k9.members[1].memberType, MemberType::DOG);
    // A document with another root gives null, which tells it apart from a proper list without
    // entries.
    EXPECT_EQ(GameContent::ReadBundles("<Other/>"), nullptr);

    auto basic = std::make_shared<GearType>();
    basic->Id = "ge_basic";
    // The vehicle and the gear are unlocked from the start, so the dog is the one thing missing at
    // first. Each step after that changes a single condition.
    BundleUnlocks p;
    p.unlockedVehicleIds = {"ve_polvan"};
    p.unlockedGears = std::make_shared<std::vector<std::shared_ptr<GearType>>>(1, basic);
    EXPECT_FALSE(k9.IsAvailable(p));  // the dog is locked
    p.dogUnlock = true;
    EXPECT_TRUE(k9.IsAvailable(p));
    p.unlockedVehicleIds = {"ve_polcar"};
    EXPECT_FALSE(k9.IsAvailable(p));
    p.unlockedVehicleIds = {"ve_polvan"};
    p.unlockedGears.reset();  // an old save without gear unlocks
    // Capture begins just before the call, so the count of 1 belongs to this check alone.
    LogCapture log;
    EXPECT_FALSE(k9.IsAvailable(p));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unlockedGears is null it is old save ?"));

    // With nothing unlocked and no gear asked for, policemen and army members are open, while the
    // other kinds listed here need an unlock of their own.
    const std::pair<MemberType, bool> kinds[] = {{MemberType::POLICEMAN, true},  {MemberType::ARMY, true},
                                                 {MemberType::DOCTOR, false},    {MemberType::FIRE_SERGEANT, false},
                                                 {MemberType::ROBOT, false}};
    for (auto [kind, open] : kinds) {
        PredefinedSquadMember m;
        m.memberType = kind;
        EXPECT_EQ(m.IsTeamMemberAvailable(BundleUnlocks{}), open) << static_cast<int>(kind);
    }
}

// The packaged catalogue: it loads cleanly and holds every id the
// configuration and the rules of the game name.
TEST(PackagedCatalogue, LoadsCleanlyAndResolvesEveryNamedId) {
    GameContent& c = GameContent::instance();
    c.Clear();
    c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    LogCapture log;
    c.LoadAllTypes();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // The first message is printed on failure so the cause can be seen. The empty check is needed
    // because the text after << is also built from the list, and front() on an empty list is
    // undefined.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Messages(LogLevel::Error).empty()
                                                      ? std::string()
                                                      : log.Messages(LogLevel::Error).front());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded\n\tVehicles:"));

    // Ids that have to exist whatever else the packaged files contain. Renaming a vehicle in the
    // data means changing it here too.
    const char* vehicles[] = {
        "ve_polcar", "ve_polvan", "ve_polbike", "ve_poltrans", "ve_policevan", "ve_prisont", "ve_polpickup",
        "ve_unmarked", "ve_speedcar", "ve_swatvan", "ve_polcannon", "ve_polheli", "ve_polhelibig", "ve_searchheli",
        "ve_horse", "ve_medvan", "ve_medcar", "ve_medbike", "ve_medtrans", "ve_medheli", "ve_firetruck",
        "ve_firevan", "ve_techtruck", "ve_ladder", "ve_firetank", "ve_fireheli", "ve_fireplane", "ve_armyvan",
        "ve_pol_boat", "ve_pol_jetski", "ve_pol_pontoon", "ve_pol_boathuge", "ve_med_boat", "ve_med_jetski",
        "ve_med_pontoon", "ve_med_boathuge", "ve_fire_boat", "ve_fire_pontoon", "ve_fire_boathuge"};
    for (const char* id : vehicles) EXPECT_NE(c.GetVehicleTypeById(id), nullptr) << id;
    // The configuration's own tables.
    const GameConfig& game = DevSection<GameConfig>();
    // These ids come from the live configuration, so a vehicle newly added there is checked
    // without touching this test.
    for (const auto& step : game.vehicleAssigmentPerCareerPoints.vehiclePerCareerPoints)
        for (const auto& id : step.vehicleToAdd) EXPECT_NE(c.GetVehicleTypeById(id), nullptr) << id;
    for (const auto& water : game.waterConfig.initialWaterUnits)
        for (const auto& id : water.units) EXPECT_NE(c.GetVehicleTypeById(id), nullptr) << id;
    // A default-made set already holds the campaign's squads, so its three lists are checked as
    // they stand.
    CampaignSquadSet campaign;
    for (const auto* list : {&campaign.police, &campaign.medical, &campaign.fire})
        for (const auto& id : *list) EXPECT_NE(c.GetVehicleTypeById(id), nullptr) << id;
    for (const char* id : {"ve_pol_boat", "ve_med_jetski", "ve_fire_boathuge"}) EXPECT_TRUE(c.GetVehicleTypeById(id)->IsWaterVehicle()) << id;
    const char* gears[] = {"ge_basic", "ge_unarmed", "ge_swat", "ge_protected", "ge_army", "ge_fire",
                           "ge_paramedic", "ge_dog", "ge_robot", "ge_empty", "ge_pand_med_hazmat"};
    for (const char* id : gears) EXPECT_NE(c.GetGearTypeById(id), nullptr) << id;
    // Every gear item and every bundle names an existing entry.
    for (const auto& g : c.GetAllGears())
        for (const auto& item : *g->EquipmentList) EXPECT_NE(item->EquipmentType(), nullptr) << g->Id;
    // Both kinds of bundle have the same shape and go through the same checks. The list must be
    // there and not be empty, or the loop would prove nothing.
    for (const auto* list : {c.predefinedSquads.get(), c.reinforcements.get()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->empty());
        for (const auto& b : *list) {
            EXPECT_NE(c.GetVehicleTypeById(b->vehicleType), nullptr) << b->id;
            for (const auto& m : b->members) {
                // Gear is optional for a member, so an empty gear type is not a broken reference.
                if (!m.gearType.empty()) {
                    EXPECT_NE(c.GetGearTypeById(m.gearType), nullptr) << b->id;
                }
            }
        }
    }
    const VehicleType* car = c.GetVehicleTypeById("ve_polcar");
    const VehicleType* engine = c.GetVehicleTypeById("ve_firetruck");
    // Only the order of the figures is fixed: the patrol car must be faster and cheaper than the
    // fire engine. The exact numbers in the data are free to change.
    EXPECT_GT(car->MaxSpeed, engine->MaxSpeed);
    EXPECT_LT(car->Price, engine->Price);
    // Counted a second time because the lookups since the first count can log errors of their own.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    c.Clear();
}

}  // namespace
