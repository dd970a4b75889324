/*
 * Implements console commands for language, configuration, debug display and scene handling, and
 * offers them in two sets, one for the gameplay scene and one for the main menu. Register wraps
 * each plain function with its argument names and defaults and gives it an access level per set.
 * The functions keep almost no state of their own: they write to shared objects such as Config,
 * the LEManager statics and the developer sections. SetConfig and ToggleDragAndDrop save
 * afterwards, while setters such as SetSkipTime only change the value in memory.
 */
#include "app/console/ConfigCommands.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/CameraManager.h"
#include "app/InputManager.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/console/SceneObjects.h"
#include "app/language/StaticTranslateText.h"
#include "app/loading/SceneLoader.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/LEManager.h"
#include "engine/console/SetCommands.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"

using engine::ConsoleArg;
using engine::Log;

// Stands in the enum's own namespace, outside the anonymous one below, where a lookup by argument
// type can find it.
void Describe(engine::EnumBuilder<EOptymalization>& e) {
    e.value("optymalization1", EOptymalization::optymalization1);
    e.value("optymalization2", EOptymalization::optymalization2);
}

// These names also appear in the log: ODCleanStatic turns its argument back into text through
// them, so AStar is logged as "AStar" and not as a number.
void Describe(engine::EnumBuilder<EODStaticClean>& e) {
    e.value("All", EODStaticClean::All);
    e.value("Updatables", EODStaticClean::Updatables);
    e.value("Navigation", EODStaticClean::Navigation);
    e.value("POI", EODStaticClean::POI);
    e.value("AStar", EODStaticClean::AStar);
    e.value("ListView", EODStaticClean::ListView);
    e.value("CityArea", EODStaticClean::CityArea);
    e.value("District", EODStaticClean::District);
    e.value("CityData", EODStaticClean::CityData);
    e.value("NavNode", EODStaticClean::NavNode);
}

// Despite the type's name, its values pick which of three nearby-road search settings
// CityDataFuncLibraryNearByRoadVersion2Parameter changes.
void Describe(engine::EnumBuilder<HelpEnumUnloadUnusedAssets>& e) {
    e.value("NearByRoadVersion2Min", HelpEnumUnloadUnusedAssets::NearByRoadVersion2Min);
    e.value("NearByRoadVersion2Max", HelpEnumUnloadUnusedAssets::NearByRoadVersion2Max);
    e.value("NearByRoadVersion2SquareToSearchRoad", HelpEnumUnloadUnusedAssets::NearByRoadVersion2SquareToSearchRoad);
}

namespace {

// ---- language ---------------------------------------------------------------------

// A code names a language file: no separators, "..", or control characters.
bool IsPlainCode(std::string_view code) {
    // Two dots in a row are refused anywhere in the code, so "a..b" fails while "a.b" passes this
    // line.
    if (code.empty() || code.find("..") != std::string_view::npos) return false;
    return std::none_of(code.begin(), code.end(), [](char c) {
        // Without the cast, a byte of 0x80 or more could be negative where char is signed, fall
        // below 0x20 and be refused as a control character.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

// Never fails: a refused or failing switch is only logged.
void ChangeLangTo(const std::string& lang) {
    if (!IsPlainCode(lang)) {
        // The message leaves the refused text out, so control characters in it do not reach the
        // log through this line.
        Log::Error("Can't load language file: a language code has no separators, \"..\" or control characters");
        return;
    }
    Log::Info("CHANGING LANGUAGE TO " + lang);
    try {
        const auto& files = LEManager::GetLanguageFiles();
        // Entries of the list can be null, hence the test of f before its code is read. The match
        // is exact, including upper and lower case.
        const bool listed = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f && f->code == lang; });
        // Thrown only to reach the handler below, so an unlisted language ends in the same log
        // line as a failing load, and the current language is not touched.
        if (!listed) throw std::invalid_argument("no language '" + lang + "' in the language list");
        LEManager::SetCurrentLocSet(lang);
        // The options window shows, and its Save keeps, the preferred language:
        // left behind, it would switch the game back.
        if (LEManager::CurrentLocSet() == lang) Config::instance().playerConfig.preferredLanguage = lang;
    } catch (const std::exception& e) {
        Log::Error(std::string("Can't load language file: ") + e.what());
    }
}

void LEMGetKey(const std::string& key) { Log::Info("LEManager.Get(" + key + ")=" + LEManager::Get(key)); }

// ---- localisation display: the lookup switches, then a refresh shows them -----------

void LEManagerToggleShowKey() { LEManager::debugShowKey = !LEManager::debugShowKey; }
// Flips the flag, so a second call restores the earlier state. The two neighbouring toggles work
// the same way.
void LEMToggleShowShortKey() { LEManager::debugShowShortKey = !LEManager::debugShowShortKey; }
void LEMSetTranslateRed() { LEManager::debugTextRed = !LEManager::debugTextRed; }
void LEMNameToYellow(const std::string& key) { LEManager::nameToYelow = key; }
void LEMKeyToYellow(const std::string& name) { LEManager::keyToYelow = name; }

// Empties both highlight texts but leaves the three toggles as they are.
void LEMNameKeyReset() {
    LEManager::keyToYelow.clear();
    LEManager::nameToYelow.clear();
}

void LEMRefresh() { LEManager::LanguageChanged(); }

// Wraps the label's current text in a colour tag: "Save" with "green" becomes
// "<color=green>Save</color>". A label without a text object is skipped, so callers that do not
// read the text need no test of their own.
void Colour(StaticTranslateText& label, const char* colour) {
    if (!label.translateText) return;
    label.translateText->SetText(fmt::format("<color={}>{}</color>", colour, label.translateText->text));
}

// The scene's fixed translated labels, coloured by what they show.
void LEMStaticTranslateGrean() {
    for (StaticTranslateText* label : SceneObjects::InLoadedScenes<StaticTranslateText>()) Colour(*label, "green");
}

void LEMStaticTranslateFindByKey(const std::string& key) {
    for (StaticTranslateText* label : SceneObjects::InLoadedScenes<StaticTranslateText>())
        if (label->key == key) Colour(*label, "cyan");
}

// Compares with the text on display, not with the key, and needs an exact match. The text object
// is tested first here because its text is read before Colour gets to make its own test.
void LEMTranslateFindByName(const std::string& name) {
    for (StaticTranslateText* label : SceneObjects::InLoadedScenes<StaticTranslateText>())
        if (label->translateText && label->translateText->text == name) Colour(*label, "magenta");
}

// ---- configuration --------------------------------------------------------------------

// Console text is outside input: small matchers by hand, no std::regex.
bool IsIdentifier(std::string_view s) {
    // The first character may not be a digit, and an empty text is refused before s[0] is read.
    // The casts matter because isalpha and isalnum are undefined for negative char values.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "devConfig" or "playerConfig" followed by one or more ".field".
bool IsConfigPath(std::string_view path) {
    // Takes the root off at the first dot, then checks the rest part by part. For "devConfig.a.b"
    // the root is "devConfig", "a" passes with a dot after it, and "b" passes as the last part. A
    // bare "devConfig" has no dot and is refused.
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view root = path.substr(0, dot);
    if (root != "devConfig" && root != "playerConfig") return false;
    std::string_view rest = path.substr(dot + 1);
    while (true) {
        const std::size_t next = rest.find('.');
        // Checked before the end test below, so the last part is examined too; with no further
        // dot, substr takes all that remains. A trailing or doubled dot leaves an empty part,
        // which is no identifier, so "devConfig." and "devConfig.a..b" both fail.
        if (!IsIdentifier(rest.substr(0, next))) return false;
        if (next == std::string_view::npos) return true;
        rest = rest.substr(next + 1);
    }
}

bool IsDigits(std::string_view s) {
    // An empty text is not a number. IsPlainValue leans on this to refuse "-", ".5" and "5.".
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A plain number (-12, 3.5) or a text in single quotes without quotes or backslashes inside.
bool IsPlainValue(std::string_view v) {
    // The length test keeps a lone quote from counting as both the opening and the closing one. A
    // quote inside is refused because it would end the text early in the expression SetConfig
    // builds.
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'')
        return v.substr(1, v.size() - 2).find_first_of("'\\") == std::string_view::npos;
    // Drops one minus sign only, so "--5" becomes "-5" and fails the digit test.
    if (!v.empty() && v.front() == '-') v.remove_prefix(1);
    const std::size_t point = v.find('.');
    if (point == std::string_view::npos) return IsDigits(v);
    // Splits at the first point: "3.5" gives "3" and "5". For "1.2.3" the second half is "2.3",
    // which is not all digits, so it fails.
    return IsDigits(v.substr(0, point)) && IsDigits(v.substr(point + 1));
}

// "path = value" on the configuration store, then both documents written.
// Typed input assigns one field and runs nothing else.
void SetConfig(const std::string& path, const std::string& value) {
    // Both checks come before the configuration is touched, so refused input changes nothing and
    // saves nothing. They also matter because path and value are pasted into an expression further
    // down, and an unchecked text could add more to it than one assignment.
    if (!IsConfigPath(path))
        throw std::invalid_argument("the path is a dotted field path under devConfig or playerConfig");
    // The expression language has no true/false of its own: they go in as
    // texts, which its assignment turns into a switch's value.
    const bool onOff = value == "true" || value == "false";
    // The two words must be in lower case: "True" is neither a switch value nor a plain value and
    // is refused.
    if (!onOff && !IsPlainValue(value))
        throw std::invalid_argument("the value is a plain number, true, false or a text in single quotes");
    Config& config = Config::instance();
    QuorvaneExpressions expressions;
    // The configuration object is the context of the expression, so the path starts at its
    // members. With playerConfig.isDragAndDropEnable and true, the text run is
    // "playerConfig.isDragAndDropEnable = 'true'"; a value of 3.5 goes in without added quotes.
    expressions.Run(ExprContext{engine::Value(engine::ObjectRef::Of(&config))},
                    fmt::format("{0} = {1}", path, onOff ? "'" + value + "'" : value), true);
    // Reached only when the assignment has not thrown, so a failed one is not followed by a save.
    config.Save__DeveloperUseOnly();
}

void CheckDevConfig() {
    Log::Info("start CheckDevConfig");
    Log::Info("end CheckDevConfig");
}

// Both configurations back to their defaults, both files written.
void ResetConfig() { Config::instance().Reset(); }
void ReloadConfig() { Config::instance().Load(); }

void ChangePostProces(bool lowPostProcesCutscene) {
    DevSection<OptimizationConfig>().lowPostProcesCutscene = lowPostProcesCutscene;
}

// The conditional yields one of the two static variables itself, not a copy, so the assignment
// changes it. Anything other than optymalization1 selects the second.
void SetOptymalization(EOptymalization optymalization, bool value) {
    (optymalization == EOptymalization::optymalization1 ? ConfigCommands::optymalization1
                                                         : ConfigCommands::optymalization2) = value;
}

void ToggleDragAndDrop() {
    Config& config = Config::instance();
    config.playerConfig.isDragAndDropEnable = !config.playerConfig.isDragAndDropEnable;
    // Saves the player's configuration at once, so the flipped setting is written without a
    // further command.
    config.SavePlayerConfig();
}

void SetSkipTime(float skipSpeed) { DevSection<IncidentsConfig>().skipSpeed = skipSpeed; }

void ChangeHideDebugAnoyingLogs(bool hideDebugAnoyingLogs) {
    DevSection<OptimizationConfig>().hideDebugAnoyingLogs = hideDebugAnoyingLogs;
}

void ODSetLoadingWithManyGCCollect(bool loadingWithManyGCCollectValue) {
    DevSection<OptimizationConfig>().loadingWithManyGCCollect = loadingWithManyGCCollectValue;
}

void ChangeDevConfigDistrictDetectionOffsetValue(float _districtDetectionOffsetValue) {
    DevSection<DevConfig>().districtDetectionOffsetValue = _districtDetectionOffsetValue;
}

void CityDataFuncLibraryNearByRoadVersion2Parameter(float valueNew, HelpEnumUnloadUnusedAssets which) {
    // Bound by reference, so the cases below change the shared section and not a copy.
    IncidentsConfig& incidents = DevSection<IncidentsConfig>();
    // There is no default case: a value outside the three names changes nothing.
    switch (which) {
        case HelpEnumUnloadUnusedAssets::NearByRoadVersion2Min: incidents.nearByRoadVersion2Min = valueNew; break;
        case HelpEnumUnloadUnusedAssets::NearByRoadVersion2Max: incidents.nearByRoadVersion2Max = valueNew; break;
        case HelpEnumUnloadUnusedAssets::NearByRoadVersion2SquareToSearchRoad:
            incidents.nearByRoadVersion2SquareToSearchRoad = valueNew;
            break;
    }
}

// ---- input, cameras and scene loading -----------------------------------------------------

void ShowIsKeyInputEnable() { Log::Info(InputManager::BlockKeyInput() ? "true" : "false"); }

void ClearRenderTextureFromCameras() {
    CameraManager* cameras = CameraManager::instance();
    // A missing manager is reported by an exception, so the command does not end silently as if it
    // had worked.
    if (!cameras) throw std::runtime_error("no camera manager in this scene");
    cameras->CameraRenderToRenderTexturaRestore();
}

// A free game in a random district from the map web service.
void LoadRandomDistrict() {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager");
    manager->SetState(std::make_shared<LoadRandomDistrictState>());
}

void RemoveCutsceneScene() {
    SceneLoader* loader = SceneLoader::instance();
    // A missing loader and a loader without a cut-scene both give null here, and so share the one
    // error below.
    engine::Scene* cutscene = loader ? loader->ScenCutScene() : nullptr;
    if (!cutscene) throw std::runtime_error("no cut-scene scene is loaded");
    engine::SceneManager::UnloadSceneAsync(*cutscene);
}

// Maps the choice to clean-up names and runs them in list order; AStar, for instance, runs
// "PathRequests". All runs the nine single clean-ups and then BaseMoveTask, which no other choice
// offers. The map is static and built on the first call only.
void ODCleanStatic(EODStaticClean whatClean) {
    // The clean-ups the scene loader runs before the gameplay scene, by their names there.
    static const std::map<EODStaticClean, std::vector<const char*>> kCleanUps = {
        {EODStaticClean::Updatables, {"UpdateSystem"}},
        {EODStaticClean::Navigation, {"Navigation"}},
        {EODStaticClean::POI, {"POI"}},
        {EODStaticClean::AStar, {"PathRequests"}},
        {EODStaticClean::ListView, {"ListViewAbstract"}},
        {EODStaticClean::CityArea, {"CityArea"}},
        {EODStaticClean::District, {"District"}},
        {EODStaticClean::CityData, {"CityData"}},
        {EODStaticClean::NavNode, {"NavNode"}},
        {EODStaticClean::All,
         {"UpdateSystem", "Navigation", "POI", "PathRequests", "ListViewAbstract", "CityArea", "District", "CityData",
          "NavNode", "BaseMoveTask"}}};
    // Logged before the work starts, so the log names the choice even if a clean-up throws.
    Log::Info(fmt::format("ODCleanStatic1 whatClean={0}",
                          engine::typeOf<EODStaticClean>()->EnumNameOf(static_cast<int64_t>(whatClean))));
    // at() throws std::out_of_range for a value without an entry, so an enum value added later
    // needs a line in the map.
    for (const char* name : kCleanUps.at(whatClean)) SceneLoader::RunCleanStatic(name);
    // Asks the C library to hand free heap memory back to the system. It comes after the loop so
    // that memory released by the clean-ups can be included.
    malloc_trim(0);
}

}  // namespace

// Fills the two command sets. Commands for both scenes go through the helper below; the rest are
// added to one set directly. Argument names are given in the order of the function's C++
// parameters.
void ConfigCommands::Register() {
    using A = engine::SetAccess;
    engine::SetCommands& gameplay = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    engine::SetCommands& menu = engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE);
    // Takes the gameplay access first and the menu access second; swapping them would compile, as
    // both have the same type. It captures by reference, which works because it is used only
    // inside this function.
    auto both = [&](A inGameplay, A inMenu, const engine::ConsoleCommand& command) {
        gameplay.Add(inGameplay, command);
        menu.Add(inMenu, command);
    };
    using engine::ConsoleFunctionOf;
    // The menu offers ResetConfig to everyone, a game only under the developer switch.
    both(A::Always, A::Always, ConsoleFunctionOf("ChangeLangTo", &ChangeLangTo, {"lang"}));
    both(A::Developer, A::Always, ConsoleFunctionOf("ResetConfig", &ResetConfig));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LoadRandomDistrict", &LoadRandomDistrict));
    both(A::Developer, A::Developer, ConsoleFunctionOf("SetConfig", &SetConfig, {"path", "value"}));
    both(A::Developer, A::Developer, ConsoleFunctionOf("CheckDevConfig", &CheckDevConfig));
    both(A::Developer, A::Developer,
         ConsoleFunctionOf("ChangePostProces", &ChangePostProces, {"lowPostProcesCutscene"}));
    // The second argument carries a default of true, so naming only the optymalization switches it
    // on.
    both(A::Developer, A::Developer,
         ConsoleFunctionOf("SetOptymalization", &SetOptymalization, {"optymalization", {"_value", true}}));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEManagerToggleShowKey", &LEManagerToggleShowKey));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMToggleShowShortKey", &LEMToggleShowShortKey));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMSetTranslateRed", &LEMSetTranslateRed));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMNameToYellow", &LEMNameToYellow, {"key"}));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMKeyToYellow", &LEMKeyToYellow, {"name"}));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMNameKeyReset", &LEMNameKeyReset));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMRefresh", &LEMRefresh));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMStaticTranslateGrean", &LEMStaticTranslateGrean));
    both(A::Developer, A::Developer,
         ConsoleFunctionOf("LEMStaticTranslateFindByKey", &LEMStaticTranslateFindByKey, {"key"}));
    both(A::Developer, A::Developer, ConsoleFunctionOf("LEMTranslateFindByName", &LEMTranslateFindByName, {"name"}));

    gameplay.Add(A::Developer, ConsoleFunctionOf("ReloadConfig", &ReloadConfig));
    gameplay.Add(A::Developer, ConsoleFunctionOf("ToggleDragAndDrop", &ToggleDragAndDrop));
    // The inner braces make one argument with a default, the outer ones the argument list. Without
    // a value the skip speed is set to 4.
    gameplay.Add(A::Developer, ConsoleFunctionOf("SetSkipTime", &SetSkipTime, {{"skipSpeed", 4.0f}}));
    gameplay.Add(A::Developer, ConsoleFunctionOf("ChangeHideDebugAnoyingLogs", &ChangeHideDebugAnoyingLogs,
                                                 {"hideDebugAnoyingLogs"}));
    gameplay.Add(A::Developer, ConsoleFunctionOf("LEMGetKey", &LEMGetKey, {"key"}));
    gameplay.Add(A::Developer, ConsoleFunctionOf("ShowIsKeyInputEnable", &ShowIsKeyInputEnable));
    gameplay.Add(A::Developer, ConsoleFunctionOf("RemoveCutsceneScene", &RemoveCutsceneScene));
    gameplay.Add(A::Developer, ConsoleFunctionOf("ClearRenderTextureFromCameras", &ClearRenderTextureFromCameras));
    // The second argument is one of the enum values described at the top of the file, so a new
    // setting needs an enumerator, a name there and a case in the switch.
    gameplay.Add(A::Developer, ConsoleFunctionOf("CityDataFuncLibraryNearByRoadVersion2Parameter",
                                                 &CityDataFuncLibraryNearByRoadVersion2Parameter,
                                                 {"valueNew", "which"}));

    menu.Add(A::Developer, ConsoleFunctionOf("ODSetLoadingWithManyGCCollect", &ODSetLoadingWithManyGCCollect,
                                             {"loadingWithManyGCCollectValue"}));
    menu.Add(A::Developer, ConsoleFunctionOf("ChangeDevConfigDistrictDetectionOffsetValue",
                                             &ChangeDevConfigDistrictDetectionOffsetValue,
                                             {"_districtDetectionOffsetValue"}));
    // Found in the menu set only. The scene loader, too, runs these clean-ups before the gameplay
    // scene and not during it.
    menu.Add(A::Developer, ConsoleFunctionOf("ODCleanStatic", &ODCleanStatic, {"whatClean"}));
}
