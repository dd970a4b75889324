/*
 * Loads the packaged scenarios and shows them as menu rows, then passes a clicked one on to the
 * district view. LoadFiles drives it: it retires the old rows, reads the scenarios from folders
 * and text resources, sorts them, and builds and fills one ScenarioTag for each. A tag calls back
 * into the panel, which moves the globe on hover and hands the scenario to the play menu on a
 * click. The names to read must be set before LoadFiles, which Init does. The difficulty buttons
 * at the end only report choices to their view.
 */
#include "ui/menu/scenarios/ScenarioList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyDateUtil.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/story/ScenarioData.h"
#include "model/story/ScenariosProgress.h"
#include "start/GameSaves.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/widgets/MenuListPanel.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "ui/menu/scene/MenuServices.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {
// A row: the flag and date line, two lines of title, the region.
constexpr float kRowHeight = 100;

// The pattern must contain {0}: without it find gives npos and replace throws std::out_of_range.
// Only the first {0} is filled, so "a.{0}.b" with id "x" gives "a.x.b".
std::string Format(const std::string& pattern, const std::string& id) {
    std::string key = pattern;
    key.replace(key.find("{0}"), 3, id);
    return key;
}

// Fills error only when the file cannot be opened. An empty file is a success with an empty
// string, so it is the parser that has to deal with it.
std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "Cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// ---- ScenarioTag --------------------------------------------------------------------------

std::string ScenarioTag::TitleScenario(const std::string& id) {
    std::string text;
    // An entry that exists but is empty counts as absent, so the row falls back to the full title
    // instead of showing a blank line.
    if (LEManager::TryGet(Format("text.descriptions.{0}.title_mobile", id), text) && !text.empty()) return text;
    return LEManager::Get(Format("text.descriptions.{0}.title", id));
}

// Creates the widgets only; the texts, flag and medal come from Init, so Build has to run first.
// The hover callbacks capture this, so the tag must stay at its address for as long as the row can
// call it.
void ScenarioTag::Build(engine::Widget& container, const std::string& name) {
    const MenuListRow list = MenuListRow::Build(container, name, [this] { PointerEnter(); }, [this] { PointerExit(); });
    const std::shared_ptr<engine::Button>& row = list.button;
    root = row;
    button = row;
    flag = list.flag;
    // The date beside the flag and the medal at the top right; the title
    // under them has two lines for a long one in a narrow row.
    date = list.Caption("Date", 14, 8, 24, MenuListRow::kBesideFlag, 42);
    // The numbers of the captions fit together: the title's 36 plus 42 ends at the region's 78,
    // and 78 plus 18 stays within the row height of 100. Changing one means checking its
    // neighbours.
    title = list.Caption("Title", 17, 36, 42);
    region = list.Caption("Region", 14, 78, 18);
    // All three medals take the same corner and start inactive, so at most one may be shown at a
    // time; SetMedal keeps to that by hiding all of them first.
    auto medal = [&](const char* medalName, engine::Color color) {
        auto m = row->AddChild<engine::Image>(medalName);
        m->SetAnchors({1, 1}, {1, 1});
        m->SetPivot({1, 1});
        m->SetAnchoredPosition({-10, -7});
        m->SetSizeDelta({26, 26});
        m->color = color;
        m->raycastTarget = false;
        m->SetActive(false);
        return m;
    };
    bronze = medal("Bronze", {0.70f, 0.45f, 0.20f, 1});
    silver = medal("Silver", {0.75f, 0.77f, 0.80f, 1});
    gold = medal("Gold", {0.95f, 0.78f, 0.20f, 1});
}

// Works without Build too: each widget is tested before use, so a tag without a row still holds
// its scenario. The progress pointer is used during this call and not stored, so the caller may
// free it afterwards.
void ScenarioTag::Init(std::shared_ptr<ScenarioData> scenario, PlayMenuPanelScenarios* panel,
                       const ScenariosProgress* progress) {
    data = std::move(scenario);
    parent = panel;
    LocalizeTag();
    SetMedal(progress);
    if (button) ButtonAssignment::Assign(*button, [this] { ShowDistricts(); });
}

void ScenarioTag::LocalizeTag() {
    if (!data) return;
    // The title is escaped so that characters that look like rich text markup are shown as
    // written.
    if (title) title->SetText(DistrictDataTag::EscapeRichText(TitleScenario(data->id)));
    if (region) region->SetText(LEManager::Get(Format("text.descriptions.{0}.region", data->id)));
    if (date) date->SetText(DutyDateUtil::FormatMonthLong(data->month) + " " + std::to_string(data->year));
    if (flag) {
        flag->SetSprite(CountryFlagSprite(data->iso));
        flag->color = engine::Color::White();
    }
}

// Any record of the scenario is enough, whatever its difficulty. It runs each time the medal is
// set, so the grant is repeated for the same scenario on every reload, and an exception is logged
// without costing the player the row.
void ScenarioTag::GiveAchievementIfNeed(const ScenariosProgress* progress) {
    try {
        if (data && progress && progress->Find(data->id)) AchievementsGranter::GrantScenarioAchievement(data->id);
    } catch (const std::exception& e) {
        Log::Error("try catch GrantScenarioAchievement");
        Log::Exception(e);
    }
}

void ScenarioTag::DeactivateMedals() {
    for (auto* m : {&bronze, &silver, &gold})
        if (*m) (*m)->SetActive(false);
}

void ScenarioTag::SetMedal(const ScenariosProgress* progress) {
    GiveAchievementIfNeed(progress);
    DeactivateMedals();
    if (!data) return;
    // The first record of the scenario decides; later ones are not read.
    if (progress)
        for (const auto& medal : progress->medals) {
            if (!medal || medal->id != data->id) continue;
            const bool isBronze = medal->difficulty == 0, isSilver = medal->difficulty == 1;
            // Difficulty 0 gives bronze, 1 silver and every other value gold. With records 1 and
            // then 2 for the same scenario, silver is shown, because the loop returns at the first
            // match.
            std::shared_ptr<engine::Widget>& shown = isBronze ? bronze : isSilver ? silver : gold;
            if (shown) shown->SetActive(true);
            Log::Info("Scenario row " + data->id + ": " + (isBronze ? "bronze" : isSilver ? "silver" : "gold"));
            return;
        }
    Log::Info("Scenario row " + data->id + ": no medal");
}

void ScenarioTag::PointerEnter() {
    // A scenario may be listed without district data when its parse gave null, so the position is
    // read only after that test.
    if (parent && data && data->districtsData) parent->ShowOnEarth(data->districtsData->lat, data->districtsData->lon);
}

void ScenarioTag::PointerExit() {
    if (parent) parent->ResetEarth();
}

void ScenarioTag::ShowDistricts() {
    // The local copy keeps the scenario alive through the call, even if opening the view replaces
    // this tag's data or destroys the tag.
    std::shared_ptr<ScenarioData> scenario = data;
    if (parent && scenario) parent->ShowDistricts(scenario);
}

// ---- PlayMenuPanelScenarios -----------------------------------------------------------------

std::vector<std::string> PlayMenuPanelScenarios::ScenarioFolders() {
    std::vector<std::string> names;
    const std::string folder =
        engine::Paths::DataDir() + DevSection<StoryModulesConfig>().scenariosDirectory;
    std::error_code ec;
    // The error_code forms keep the scan from throwing on file system errors: a missing or
    // unreadable folder simply ends the loop, giving an empty list, and an error midway keeps the
    // names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
    }
    // Directory iteration has no guaranteed order, so sorting makes the result the same on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

void PlayMenuPanelScenarios::Build(engine::Widget& parent) {
    MenuListPanel list = MenuListPanel::Build(parent, "ScenariosPanel", LEManager::Get("text.descriptions.Scenarios"),
                                                    LEManager::Get("text.descriptions.NoScenarios"),
                                                    LEManager::Get("text.descriptions.Back"), kRowHeight);
    std::shared_ptr<engine::Panel> panel = Adopt(list);
    panel->SetActive(false);
}

void PlayMenuPanelScenarios::Init(PlayMenu* menu) {
    PlayMenuPanel::Init(menu);
    // A list set beforehand is kept, and a list found once is not scanned again on a later Init;
    // only an empty one is filled.
    if (scecnarioNames.empty()) scecnarioNames = ScenarioFolders();
}

// The old tags are passed on together with the retired list instead of being cleared here, because
// the row widgets hold callbacks that point at their tag.
void PlayMenuPanelScenarios::RetireRows() { RetireMenuListRows(rows, retired); }

std::shared_ptr<DistrictsData> PlayMenuPanelScenarios::GetScenarioDistricts(const std::string& json) {
    return Serializer::ParseJsonFast<DistrictsData>(json);
}

void PlayMenuPanelScenarios::CleanUpDistricts(DistrictsData& d) {
    if (d.bbox == Bbox{}) {
        d.bbox = Bbox{};
        Log::Info("85  seralizator probem ?");
    }
    if (d.initialBounds.empty()) Log::Info("90 seralizator probem ?");
    // An id object holding 0 is turned into a null pointer, so later code has a single test for
    // "no initial district".
    if (d.initialId && d.initialId->value == 0) {
        d.initialId = nullptr;
        Log::Info("95 seralizator probem ?");
    }
}

// Reads folders first, then resources, and returns them in that order; sorting is left to Order.
// Each entry has its own try block, so one broken scenario is logged and skipped while the rest
// still load.
std::vector<std::shared_ptr<ScenarioData>> PlayMenuPanelScenarios::GetScenarios() {
    std::vector<std::shared_ptr<ScenarioData>> list;
    const std::string dataDir = engine::Paths::DataDir();
    const std::string scenariosDirectory = DevSection<StoryModulesConfig>().scenariosDirectory;
    for (const std::string& name : scecnarioNames) {
        try {
            // Names are folder names of the packaged data: one plain name each.
            if (!engine::IsConfinedName(name, false, "scenario folder")) continue;
            // The parts are joined without a separator, so the configured directory must end with
            // its own slash. A folder "abc" is then read from "abc/abc.json" and
            // "abc/districts.json" below it.
            const std::string folder = dataDir + scenariosDirectory + name;
            const std::string path = folder + "/" + name + ".json";
            std::string error;
            std::optional<std::string> text = ReadFile(path, &error);
            if (!text) {
                Log::Error("path=" + path);
                Log::Error("Fail read Scenario =" + name);
                Log::Error("error: " + error);
                continue;
            }
            std::shared_ptr<ScenarioData> scenario = Serializer::ParseJsonFast<ScenarioData>(*text);
            // A parse that yields null is turned into an exception, so it takes the same path as
            // malformed text and nothing below dereferences it.
            if (!scenario) throw std::runtime_error("no scenario in " + path);
            scenario->filesProvider = std::make_shared<StreamingAssetsProvider>(name, dataDir + scenariosDirectory);
            const std::string path2 = folder + "/districts.json";
            std::optional<std::string> districts = ReadFile(path2, &error);
            if (!districts) {
                Log::Error("path2=" + path2);
                Log::Error("DistrictData Fail read Scenario =" + name);
                Log::Error("error: " + error);
                // A folder without a readable districts file is dropped whole, although its
                // scenario was already parsed; it enters the list only at the end of the block.
                continue;
            }
            scenario->districtsData = GetScenarioDistricts(*districts);
            if (scenario->districtsData) CleanUpDistricts(*scenario->districtsData);
            scenario->scenarioDirectoryPath = folder;
            list.push_back(std::move(scenario));
        } catch (const std::exception& e) {
            Log::Error("Try czatch DistrictData Fail read Scenario =" + name);
        }
    }
    for (const std::string& name : engine::Resources::ListTexts("Scenarios")) {
        // A result other than 0 means the name does not begin with "sc_": "sc_one" is taken,
        // "my_sc_one" is not.
        if (name.rfind("sc_", 0) != 0) continue;
        try {
            std::shared_ptr<ScenarioData> scenario;
            const std::string text = engine::Resources::LoadText("Scenarios/" + name).value_or("");
            try {
                scenario = Serializer::ParseJsonFast<ScenarioData>(text);
                if (!scenario) throw std::runtime_error("no scenario");
            } catch (const std::exception& e) {
                Log::Error("scenario.text=" + text);
                Log::Error("scenario.name=" + name);
                Log::Exception(e);
                scenario = std::make_shared<ScenarioData>();
                scenario->month = 11;
                scenario->year = 2019;
                scenario->iso = "AU";
                scenario->dlc = "FACILITIES";
            }
            auto provider = std::make_shared<ResourcesAssetsProvider>(name);
            scenario->filesProvider = provider;
            const std::optional<std::string> districts = provider->GetText("districts.json");
            scenario->districtsData = GetScenarioDistricts(districts.value_or(""));
            if (scenario->districtsData) CleanUpDistricts(*scenario->districtsData);
            list.push_back(std::move(scenario));
        } catch (const std::exception& e) {
            Log::Error("Error when loading scenario form resources: " + name + " - " + e.what());
        }
    }
    return list;
}

void PlayMenuPanelScenarios::Order(std::vector<std::shared_ptr<ScenarioData>>& scenarios) {
    // Each key counts only when the ones before it are equal. Given a mod with order 0 and two
    // others with orders 2 and 1, the result is 1, 2, then the mod. Full ties keep their loading
    // order, folders before resources.
    std::stable_sort(scenarios.begin(), scenarios.end(), [](const auto& a, const auto& b) {
        if (a->IsFromMod != b->IsFromMod) return !a->IsFromMod;
        if (a->order != b->order) return a->order < b->order;
        return a->dlc < b->dlc;
    });
}

void PlayMenuPanelScenarios::LoadFiles() {
    // The old rows leave before new ones are built, so a second call replaces the list rather than
    // adding to it.
    RetireRows();
    std::vector<std::shared_ptr<ScenarioData>> scenarios = GetScenarios();
    std::shared_ptr<ScenariosProgress> progress = loadProgress ? loadProgress() : GameSaves::LoadScenarioProgress();
    Order(scenarios);
    for (const auto& scenario : scenarios) {
        // Held by unique_ptr so that the tag's address survives growth of the rows vector; its
        // button and hover callbacks captured that address.
        auto row = std::make_unique<ScenarioTag>();
        if (viewportConent) row->Build(*viewportConent, scenario->id.empty() ? std::string("Scenario") : scenario->id);
        row->Init(scenario, this, progress.get());
        rows.push_back(std::move(row));
    }
}

void PlayMenuPanelScenarios::ShowOnEarth(float lat, float lon) {
    if (playMenu) MenuServices::Globe().ShowPlace(lat, lon);
}

void PlayMenuPanelScenarios::ResetEarth() {
    if (playMenu) MenuServices::Globe().Idle();
}

void PlayMenuPanelScenarios::ShowDistricts(const std::shared_ptr<ScenarioData>& scenario) {
    if (!scenario) return;
    // A difficulty left from an earlier visit is cleared, so the view opens on this scenario
    // without a choice. The chosen scenario is then stored before the view is opened.
    scenario->Dificulty.reset();
    if (!playMenu) return;
    playMenu->ChosenScenario = scenario;
    playMenu->ShowDistricts(scenario->districtsData);
}

// ---- ScenarioDifficulty --------------------------------------------------------------------

void ScenarioDifficulty::Init(DistrictsViewScenarioPanel* view) {
    Unselect();
    panel = view;
    if (button) ButtonAssignment::Assign(*button, [this] { Choose(); });
}

// A disabled button cannot be clicked and shows the duty-based name instead of the normal one. The
// flag is also remembered, since PointerEnter uses it to withhold the highlight.
void ScenarioDifficulty::SetText(const std::string& description, bool disable, const std::string& normalName,
                                 const std::string& dutyBasedName) {
    if (desc) desc->SetText(description);
    if (button) button->interactable = !disable;
    disableButton = disable;
    if (diffName) diffName->SetText(disable ? dutyBasedName : normalName);
}

// A click on the button already selected does nothing. Otherwise the panel gets the current hide
// flag, which then returns to true, so a false set by Choose2 or ChangeToDutyBased lasts for one
// choice. Choose does not set selected itself; that is left to Select().
void ScenarioDifficulty::Choose() {
    if (selected) return;
    if (panel) panel->ChooseDifficulty(this, hidePanelChooseDifficulty);
    hidePanelChooseDifficulty = true;
}

void ScenarioDifficulty::Choose2(bool hide) {
    hidePanelChooseDifficulty = hide;
    Choose();
}

// The difficulty must change before Choose, because the panel is handed this object and reads the
// value from it.
void ScenarioDifficulty::ChangeToDutyBased() {
    dificulty = LevelDataDificulty::EXPERT;
    hidePanelChooseDifficulty = false;
    Choose();
}

void ScenarioDifficulty::Unselect() {
    selected = false;
    if (imageSelected) imageSelected->SetActive(false);
}

// Hovering borrows the selection image without touching selected; PointerExit hides it again
// unless the button really is selected.
void ScenarioDifficulty::PointerEnter() {
    if (!disableButton && imageSelected) imageSelected->SetActive(true);
}

void ScenarioDifficulty::PointerExit() {
    if (!selected && imageSelected) imageSelected->SetActive(false);
}
