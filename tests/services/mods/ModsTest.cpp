// Local mods: discovery, kinds and order, the disabled list, the checks that
// refuse a broken mod whole, the content loaders and the installed-mods panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/assets/ResourcesLoader.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/story/ScenarioConversations.h"
#include "onsite/figures/OnsiteWorkIconDatabase.h"
#include "services/errors/ErrorHandler.h"
#include "services/mods/InstalledModsPanel.h"
#include "services/mods/ModContent.h"
#include "services/mods/ModFiles.h"
#include "services/mods/ModsLoader.h"

namespace {

namespace fs = std::filesystem;

// Writes small mod folders below a temporary MyMods, has ModsLoader scan and check them, and then
// asks the content loaders, the installed-mods panel or the error report what came of them. The
// scan happens on first use and its result is kept in static state. A test therefore writes its
// files before the first query, or calls ModsLoader::Reset after changing them. Hooks that
// ModsContent installs into other parts of the game are taken out again by the tests that install
// them.
constexpr const char* kCall = R"(<?xml version="1.0"?><incident id="x"><line id="1"/></incident>)";
// A vehicle entry with enough attributes to pass the checks. The entry with just an id and a type
// in the refusal test below shows what happens to a shorter one.
constexpr const char* kVehicle = R"(<vehicles><vehicle id="ve_mod_truck" type="POLICE" armour="0.2" teammembersSeats="2" transportSeats="1" maxSpeed="150" acceleration="40" offroadSpeedModif="0.5" trafficSpeedModif="0.7" terrain="road" visibility="1" patrols="YES" price="4700" bonuses="NONE" immobilizedBy="Snow=0.8" upkeep="45" spawnChance="1" allDrive="false" chaseProficiency="20" /></vehicles>)";

// Gives a test an empty MyMods folder and loaders that have read nothing yet. The helpers below
// only touch files; the loaders see them at their next scan.
class ModsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Process id and test name together keep parallel runs and neighbouring tests apart.
        user_ = fs::temp_directory_path() /
                ("cr-mods-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that broke off would add its mods to this test, so it is cleared
        // first.
        fs::remove_all(user_);
        fs::create_directories(user_ / "MyMods");
        ASSERT_TRUE(engine::Paths::Configure(user_.string(), CONTROLROOM_DATA_DIR));
        // Both resets come after the paths are set, so the next query scans this test's folder and
        // not a list kept from an earlier one.
        ModsLoader::Reset();
        ModsContent::Reset();
    }
    void TearDown() override {
        ModsLoader::Reset();
        ModsContent::Reset();
        // The scenario filter and the exclude switch are plain static values; a leftover scenario
        // would hide the mods of the next test.
        ModsLoader::ScenarioId.clear();
        ModsLoader::ExcludeMods = false;
        engine::Paths::Reset();
        fs::remove_all(user_);
        EngineFixture::TearDown();
    }
    fs::path Mod(const std::string& name) const { return user_ / "MyMods" / name; }
    // Makes the missing parent folders, so writing one deep file is enough to create a whole mod.
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a loader looks. Binary mode keeps the bytes as given.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, which the JSON parse in the tests then rejects with
    // an exception.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes a real PNG of the given size; tests recognise their picture by that size later. A
    // failed ASSERT in here leaves this helper but not the test that called it.
    static void Png(const fs::path& path, int w, int h) {
        fs::create_directories(path.parent_path());
        engine::Texture2D picture(w, h);
        ASSERT_TRUE(picture.SaveToPng(path.string()));
    }
    void Config(const std::string& mod, const std::string& json) const { Write(Mod(mod) / "config.json", json); }
    fs::path user_;
    // These two hooks get their earlier values back when the fixture object is destroyed, which is
    // after TearDown.
    SeamSwap<decltype(OnsiteWorkIconDatabase::modWorkIcon)> keptWorkIcon_{OnsiteWorkIconDatabase::modWorkIcon};
    SeamSwap<decltype(FacesDatabase::loadModHats)> keptModHats_{FacesDatabase::loadModHats};
};

// The loader returns the folder of a kind inside a mod, so the mod's name is one level up:
// MyMods/m3/calls gives m3.
std::vector<std::string> Names(const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    for (const auto& f : folders) out.push_back(fs::path(f).parent_path().filename().string());
    return out;
}

// The folders decide the kinds, not the config: HATS is dropped because there is no such folder,
// Calls and vehicles are both taken whatever their case, and Notes stands for no kind.
TEST_F(ModsTest, KindsComeFromTheFoldersAndTheConfigIsRewrittenWithThem) {
    fs::create_directories(Mod("a") / "Calls");
    fs::create_directories(Mod("a") / "vehicles");
    fs::create_directories(Mod("a") / "Notes");
    Config("a", R"({"title": "Alpha", "modTypes": ["HATS"], "order": 3})");
    fs::create_directories(Mod("b"));  // no config: the folder's name
    ASSERT_EQ(ModsLoader::allMods().size(), 2u);
    // The full list keeps a before b although a has order 3 and b has none. Sorting by order shows
    // in GetModsOfType, in the next test.
    const ModConfig& a = ModsLoader::allMods()[0];
    EXPECT_EQ(a.title, "Alpha");
    EXPECT_EQ(a.modTypes, (std::vector<ModType>{ModType::CALLS, ModType::VEHICLES}));
    // Read back from disk after the scan, which rewrites the file: the kinds are corrected, the
    // order is kept, and an item id that was not given is stored as null.
    auto stored = nlohmann::json::parse(Read(Mod("a") / "config.json"));
    EXPECT_EQ(stored["modTypes"], nlohmann::json({"CALLS", "VEHICLES"}));
    EXPECT_EQ(stored["order"], 3);
    EXPECT_TRUE(stored["itemId"].is_null());
    EXPECT_EQ(ModsLoader::allMods()[1].title, "b");
    EXPECT_TRUE(fs::exists(Mod("b") / "config.json")) << "a missing config is written";
}

TEST_F(ModsTest, OrderDisabledListItemIdsAndTheScenarioFilterChooseTheFolders) {
    // m3 and m4 share an item id, so one of them has to go. m5 and m6 share just a title, and both
    // stay.
    for (auto [name, json] : std::vector<std::pair<const char*, const char*>>{
             {"m1", R"({"title": "Late", "order": 5})"},
             {"m2", R"({"title": "Early", "order": 2})"},
             {"m3", R"({"title": "Twin", "itemId": 7})"},
             {"m4", R"({"title": "Twin copy", "itemId": 7})"},
             {"m5", R"({"title": "Same"})"},
             {"m6", R"({"title": "Same"})"}}) {
        Config(name, json);
        fs::create_directories(Mod(name) / "calls");
    }
    // The scenario folder lies two levels below calls, so the filter has to search deeper than the
    // first level.
    fs::create_directories(Mod("m5") / "calls" / "deep" / "sc_Storm");
    EXPECT_EQ(ModsLoader::allMods().size(), 5u) << "the second mod with item id 7 is dropped";
    // Mods without an order come first, in the order of their folders, then order 2, then order 5.
    EXPECT_EQ(Names(ModsLoader::GetModsOfType(ModType::CALLS)), (std::vector<std::string>{"m3", "m5", "m6", "m2", "m1"}));
    EXPECT_TRUE(ModsLoader::GetModsOfType(ModType::HATS).empty());

    // An entry is a mod's item id written as text, or its title if it has no id. "7" takes out m3
    // and "Same" takes out m5 and m6. The list is changed in place and counts at the next query,
    // without a reset.
    ModsLoader::disabledMods() = {"Same", "7"};
    EXPECT_EQ(Names(ModsLoader::GetModsOfType(ModType::CALLS)), (std::vector<std::string>{"m2", "m1"}))
        << "one id switches both mods of that title off";
    // Cleared before the scenario part, where a disabled m5 would leave nothing to find.
    ModsLoader::disabledMods().clear();

    ModsLoader::ScenarioId = "sc_Storm";
    EXPECT_EQ(Names(ModsLoader::GetModsOfType(ModType::CALLS)), (std::vector<std::string>{"m5"}));
    ModsLoader::ScenarioId = "sc_storm";
    EXPECT_TRUE(ModsLoader::GetModsOfType(ModType::CALLS).empty()) << "the scenario's folder name is exact";
}

TEST_F(ModsTest, TheDisabledListIsSavedAndABrokenOneIsDeleted) {
    Config("a", R"({"title": "A"})");
    ModsLoader::disabledMods().push_back("A");
    ModsLoader::SaveDisabledMods();
    EXPECT_EQ(nlohmann::json::parse(Read(user_ / "MyMods" / "disabled.json")), nlohmann::json({"A"}));
    // Forgets the list in memory, so the next line can pass only if the file was written and read
    // back.
    ModsLoader::Reset();
    EXPECT_EQ(ModsLoader::disabledMods(), std::vector<std::string>{"A"});

    Write(user_ / "MyMods" / "disabled.json", "{broken");
    ModsLoader::Reset();
    // The file is read by the call below and not by Reset, so a capture opened here still sees the
    // error.
    engine::LogCapture log;
    EXPECT_TRUE(ModsLoader::disabledMods().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error during loading disabled mods file: "));
    EXPECT_FALSE(fs::exists(user_ / "MyMods" / "disabled.json"));
}

TEST_F(ModsTest, AModWithAFileThatFailsItsChecksIsRefusedWholeAndTheOthersLoad) {
    Write(Mod("good") / "Calls" / "c_mod_ok" / "c_mod_ok.xml", kCall);
    // The message is a fragment that the mod's refusal must contain, so each mod has to fail for
    // its own reason. The row in bad_csv has three cells under a header of two.
    struct Case {
        const char* mod;
        const char* file;
        // A std::string because one text is built at run time: kMaxTextBytes characters plus the 7
        // of its tags, which puts the file just over the limit.
        std::string text;
        const char* message;
    } cases[] = {
        {"bad_xml", "Calls/c_bad/c_bad.xml", "<incident><unclosed>", "c_bad.xml is not XML"},
        {"bad_id", "Calls/x/c bad id.xml", kCall, "call id 'c bad id'"},
        {"bad_vehicle", "Vehicles/v.xml", "<vehicles><vehicle id=\"ve_x\" type=\"POLICE\"/></vehicles>", "v.xml: "},
        {"big", "Vehicles/w.xml", "<v>" + std::string(ModFiles::kMaxTextBytes, 'x') + "</v>", "larger than"},
        {"bad_png", "Hats/pl/police.png", "not a picture", "police.png is not a PNG picture"},
        {"bad_csv", "Popularities/p.csv", "x;DE\nrep_a;0.5;0.7\n", "more cells than the header"},
        {"bad_json", "Popularities/p.json", R"({"countries": [{"isoCode": "DE"}]})", "incidents"},
    };
    for (const Case& c : cases) {
        Write(Mod(c.mod) / c.file, c.text);
        // A correct call goes into every broken mod. It would turn up in CallIds at the end if a
        // refusal dropped the faulty file alone.
        Write(Mod(c.mod) / "Calls" / "c_from_broken" / "c_from_broken.xml", kCall);
    }
    engine::LogCapture log;
    for (const ModConfig& mod : ModsLoader::allMods()) {
        const std::string name = fs::path(mod.meta.directory).filename().string();
        if (name == "good") {
            EXPECT_TRUE(mod.meta.refusal.empty()) << mod.meta.refusal;
            continue;
        }
        // Looked up by folder name, since the scan need not return the mods in the order of this
        // table. The assertion after it also catches a mod that nobody wrote.
        const Case* c = nullptr;
        for (const Case& k : cases)
            if (name == k.mod) c = &k;
        ASSERT_NE(c, nullptr) << name;
        EXPECT_NE(mod.meta.refusal.find(c->message), std::string::npos) << name << ": " << mod.meta.refusal;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mod '" + mod.title + "' refused: ")) << name;
    }
    EXPECT_EQ(CustomCalls::CallIds(), std::vector<std::string>{"c_mod_ok"}) << "nothing of a refused mod is used";
}

TEST_F(ModsTest, LinksInAModAreNeverFollowed) {
    // The targets lie beside MyMods, so a link is the one way a scan of the mods could reach them.
    fs::create_directories(user_ / "outside" / "c_escape");
    Write(user_ / "outside" / "c_escape" / "c_escape.xml", kCall);
    fs::create_directories(Mod("linked") / "Calls");
    fs::create_directory_symlink(user_ / "outside" / "c_escape", Mod("linked") / "Calls" / "c_escape");
    fs::create_directory_symlink(user_ / "outside", user_ / "MyMods" / "linked_mod");
    Write(user_ / "outside" / "target.json", "{}");
    // A scan normally rewrites config.json, as the first test shows. Through this link that would
    // change the target, which has to stay {} to the byte.
    fs::create_symlink(user_ / "outside" / "target.json", Mod("linked") / "config.json");
    ASSERT_EQ(ModsLoader::allMods().size(), 1u) << "a linked mod folder is not a mod";
    EXPECT_TRUE(CustomCalls::CallIds().empty());
    EXPECT_EQ(Read(user_ / "outside" / "target.json"), "{}") << "the config is never written through a link";
}

TEST_F(ModsTest, CallsOfAHigherOrderWinAndAFolderWithoutXmlIsIgnored) {
    Config("low", R"({"title": "Low", "order": 1})");
    Config("high", R"({"title": "High", "order": 3})");
    Write(Mod("low") / "Calls" / "c_same" / "c_same.xml", kCall);
    Write(Mod("high") / "Calls" / "c_same" / "c_same.xml", kCall);
    // Two XML files in one folder give one call, c_two_a. The id comes from the file's name and
    // not from the folder c_two.
    Write(Mod("high") / "Calls" / "c_two" / "c_two_a.xml", kCall);
    Write(Mod("high") / "Calls" / "c_two" / "c_two_b.xml", kCall);
    fs::create_directories(Mod("high") / "Calls" / "c_empty");
    // Both mods have c_same, and the folder kept is the one of the mod with order 3, not of the
    // one with order 1.
    EXPECT_EQ(CustomCalls::calls().at("c_same"), (Mod("high") / "Calls" / "c_same").string());
    EXPECT_EQ(CustomCalls::CallIds(), (std::vector<std::string>{"c_same", "c_two_a"}));

    ModsContent::InstallBeforeTypes();
    // Checked before the call below, because calling an empty std::function throws.
    ASSERT_TRUE(ResourcesLoader::CustomCallFolders());
    // The lookup takes the call's id and answers with its folder, and here the two names differ.
    // An id that no mod has gives nullopt.
    EXPECT_EQ(ResourcesLoader::CustomCallFolders()("c_two_a"), (Mod("high") / "Calls" / "c_two").string());
    EXPECT_EQ(ResourcesLoader::CustomCallFolders()("c_packaged"), std::nullopt);
    ASSERT_TRUE(ScenarioConversations::ModCallIds());
    EXPECT_EQ(ScenarioConversations::ModCallIds()().size(), 2u);
    // InstallBeforeTypes leaves these hooks in static state that TearDown doesn't touch, so they
    // are emptied here for the tests that follow.
    ResourcesLoader::SetCustomCallFolders({});
    ScenarioConversations::ModCallIds() = {};
    IncidentsOverrides::Install(nullptr);
    GameContent::instance().modVehicleLists.clear();
}

TEST_F(ModsTest, AModsWorkIconComesBeforeThePackagedTooltipOfItsName) {
    Png(Mod("w") / "Incidents" / "WorksIcons" / "FireWork.png", 48, 48);
    Png(Mod("w") / "Incidents" / "WorksIcons" / "mod_saw.png", 40, 40);
    const OnsiteWorkIconDatabase& icons = OnsiteWorkIconDatabase::Packaged();
    // Taken before the mods are installed, to have the game's own picture for comparison.
    const auto packaged = icons.GetWorkTooltipSprite(WorkType::FIRE, std::string("FireWork"));

    ModsContent::InstallBeforeTypes();
    auto fire = icons.GetWorkTooltipSprite(WorkType::FIRE, std::string("FireWork"));
    ASSERT_TRUE(fire);
    EXPECT_NE(fire, packaged) << "the mod's icon wins over the packaged one of the same name";
    // The width of 48 marks the picture written above, so this is the mod's file and not merely a
    // different sprite.
    EXPECT_EQ(fire->texture->width(), 48);
    auto saw = icons.GetWorkTooltipSprite(WorkType::TECH, std::string("mod_saw"));
    ASSERT_TRUE(saw);
    EXPECT_EQ(saw->name, "mod_saw");
    EXPECT_EQ(icons.GetWorkTooltipSprite(WorkType::TECH, std::nullopt), icons.GetWorkSprite(WorkType::TECH))
        << "a work without an icon id keeps its kind's picture";
    IncidentsOverrides::Install(nullptr);
    GameContent::instance().modVehicleLists.clear();
}

TEST_F(ModsTest, PopularityTablesByCountryAndDistrictTheCsvAfterTheJson) {
    Write(Mod("p") / "Popularities" / "a.json",
          R"({"countries": [{"isoCode": "DE", "incidents": [{"id": "rep_json", "popularity": 2}]}],
              "districts": [{"id": 77, "incidents": [{"id": "rep_d", "popularity": 0.25}]}]})");
    // The header gives the columns: DE is a country and the number 1234 a district. The second row
    // sets 0.5 for DE; n/a sets nothing, and neither does the row with a single cell.
    Write(Mod("p") / "Popularities" / "b.csv", "ignored;DE;1234\nrep_csv;0.5;n/a\nshort\n");
    const IncidentsOverrides& o = ModIncidentsOverrides::popularities();
    // One entry and not two: the CSV's list for DE replaces the JSON's instead of being added to
    // it.
    ASSERT_EQ(o.countryPopularities.at("DE").size(), 1u);
    EXPECT_EQ(o.countryPopularities.at("DE")[0].id, "rep_csv") << "the CSV, read after the JSON, wins";
    EXPECT_FLOAT_EQ(o.countryPopularities.at("DE")[0].popularity, 0.5f);
    // District 1234 is present but empty, since at would throw for a missing key. District 77 is
    // not in the CSV and keeps its value from the JSON.
    EXPECT_TRUE(o.districtPopularities.at(1234).empty());
    EXPECT_FLOAT_EQ(o.districtPopularities.at(77)[0].popularity, 0.25f);
}

TEST_F(ModsTest, PicturesHatsAndVehiclesJoinTheGame) {
    Png(Mod("h") / "Hats" / "pl" / "police.png", 64, 64);
    // The two files differ only in case and claim the same hat. One gets the place, and the other
    // is reported in the log and left out.
    Png(Mod("h") / "Hats" / "pl" / "Police.png", 64, 64);
    Png(Mod("h") / "Hats" / "Default" / "medic.png", 32, 32);
    Png(Mod("h") / "Faces" / "set" / "flat.png", 64, 8);
    Write(Mod("v") / "Vehicles" / "trucks.xml", kVehicle);
    Png(Mod("v") / "Vehicles" / "ve_mod_truck.png", 64, 32);

    engine::LogCapture log;
    ModHats hats = CustomFaces::LoadHats(std::make_shared<SingleHats>());
    ASSERT_EQ(hats.countryHats.size(), 1u);
    // The folder is called pl, and the country id made from it is in capitals.
    EXPECT_EQ(hats.countryHats[0].id, "PL");
    EXPECT_TRUE(hats.defaultHatProvider);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Couldnt assign hat Police to hatProvider"));
    // The refused picture may leave no set at all or an empty one. The test for an empty map comes
    // first because at would throw on it.
    EXPECT_TRUE(CustomFaces::faces().empty() || CustomFaces::faces().at("set").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to create proper Sprite")) << "8 pixels high is refused";

    // A GameContent of the test's own, so the added truck never reaches the shared instance and
    // nothing has to be undone.
    GameContent content;
    content.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    // The mods' lists must be in place before LoadVehicles, which reads them along with the
    // packaged vehicles.
    content.modVehicleLists = VehiclesXMLs::vehiclesList();
    content.LoadVehicles();
    auto truck = content.GetVehicleTypeShared("ve_mod_truck");
    ASSERT_TRUE(truck);
    EXPECT_TRUE(std::any_of(content.allTypeVehicleCanBeUnlockToBuy.begin(), content.allTypeVehicleCanBeUnlockToBuy.end(),
                            [](const auto& t) { return t->Id == "ve_mod_truck"; }))
        << "the shop sells it";
    // The icon is filed under the picture's name without its extension, which has to equal the
    // vehicle's id.
    EXPECT_TRUE(VehiclesXMLs::vehiclesIcons().count("ve_mod_truck"));
}

TEST_F(ModsTest, ThePanelListsTheModsOnceAndItsTogglesWriteTheDisabledList) {
    Config("a", R"({"title": "Same"})");
    Config("b", R"({"title": "Same"})");
    Config("c", R"({"title": "Other", "itemId": 42})");
    // Makes c a refused mod, so the panel has a row that can't be switched on.
    Write(Mod("c") / "Calls" / "c_x" / "c_x.xml", "<broken");
    InstalledModsPanel* panel = InstalledModsPanel::Create();
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    panel->Close();
    panel->Activate();
    ASSERT_EQ(panel->rows.size(), 3u) << "opening twice builds the rows once";
    EXPECT_NE(panel->rows[2]->title->text.find("c_x.xml is not XML"), std::string::npos) << "a refused mod says why";
    // The refused mod is not used: its switch is off and takes no click.
    EXPECT_TRUE(panel->rows[0]->toggle->isOn());
    EXPECT_FALSE(panel->rows[2]->toggle->isOn());
    EXPECT_FALSE(panel->rows[2]->toggle->IsInteractable());
    EXPECT_TRUE(panel->rows[0]->toggle->IsInteractable());

    // Switching the row changes the list in memory, and Close writes it. The file holds "Same"
    // once, although two mods go by that title.
    panel->rows[0]->toggle->SetIsOn(false);
    panel->Close();
    EXPECT_EQ(nlohmann::json::parse(Read(user_ / "MyMods" / "disabled.json")), nlohmann::json({"Same"}));
    panel->rows[0]->toggle->SetIsOn(true);
    panel->Close();
    // With nothing disabled the file stays and holds an empty array.
    EXPECT_EQ(nlohmann::json::parse(Read(user_ / "MyMods" / "disabled.json")), nlohmann::json::array());
}

// The error report names the mods in use: a published one by its item id, one
// in development as such; a switched-off or refused mod is not in use.
TEST_F(ModsTest, TheErrorReportNamesTheModsInUse) {
    EXPECT_EQ(ErrorHandler::ReadSystemData(true).back().value, "") << "no mods, an empty line";
    // The query above has already stored an empty mod list; without this reset the mods written
    // below would go unseen.
    ModsLoader::Reset();
    Config("a", R"({"title": "Snow", "itemId": 42})");
    Config("b", R"({"title": "Draft"})");
    Config("c", R"({"title": "Off"})");
    Config("d", R"({"title": "Broken"})");
    Write(Mod("d") / "Calls" / "c_x" / "c_x.xml", "<broken");
    // Written straight to disk, which works because the list is not read again until the report is
    // made.
    Write(user_ / "MyMods" / "disabled.json", R"(["Off"])");
    const std::vector<SystemDataEntry> sent = ErrorHandler::ReadSystemData(true);
    ASSERT_EQ(sent.back().name, "installedMods");
    // Each mod starts on a new line, and a comma and a space join them. Off is missing because it
    // is in the disabled list, Broken because its call is not XML.
    EXPECT_EQ(sent.back().value, "\n42 Snow, \n<in_development> Draft");
}

TEST_F(ModsTest, NoModFolderMeansNoPanelAndNoContent) {
    EXPECT_FALSE(ModsLoader::HasMods());
    // The fixture has made MyMods, but it is empty. That counts as having no mods, and Create then
    // returns null, so a caller has to check the result before using the panel.
    EXPECT_EQ(InstalledModsPanel::Create(), nullptr);
    EXPECT_TRUE(ModsLoader::allMods().empty());
    EXPECT_TRUE(ModsLoader::GetModsOfType(ModType::VEHICLES).empty());
}

}  // namespace
