// The commands on the configuration, the localisation display and the
// scene's memory diagnostics, both the shared ones and each set's own.
#include <fmt/format.h>
#include <malloc.h>

#include <memory>
#include <algorithm>
#include <cctype>
#include <string_view>
#include <stdexcept>
#include <vector>

#include "app/InputManager.h"
#include "app/state/LEManager.h"
#include "app/loading/SceneLoader.h"
#include "app/language/StaticTranslateText.h"
#include "app/config/Config.h"
#include "citybuilder/loading/CityTileMap.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/SharedConsoleCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/assets/ResourcesLoader.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "devtools/CommandTable.h"

using engine::Log;

void Describe(engine::EnumBuilder<EOptymalization>& e) {
    e.value("optymalization1", EOptymalization::optymalization1);
    e.value("optymalization2", EOptymalization::optymalization2);
}

// These names also stand in kNames in DebugOptymalizeMenuTurnOffObject, where they are matched
// against scene object names, so a new enumerator needs an entry in both places.
void Describe(engine::EnumBuilder<EHelpDebugOptymalizeMenuTurnOffObject>& e) {
    using E = EHelpDebugOptymalizeMenuTurnOffObject;
    e.value("klawiatura2", E::klawiatura2);
    e.value("krzeslo03", E::krzeslo03);
    e.value("stolik001", E::stolik001);
    e.value("Facet_low_v0", E::Facet_low_v0);
    e.value("Kobieta_low_v0", E::Kobieta_low_v0);
}

namespace {

// Wraps the text the label has now in a rich-text colour tag. A label whose translateText is not
// set is passed over, so callers that don't read the text themselves need no check.
void Colour(StaticTranslateText& label, const char* colour) {
    if (!label.translateText) return;
    label.translateText->SetText(fmt::format("<color={}>{}</color>", colour, label.translateText->text));
}

}  // namespace

// ---- configuration -------------------------------------------------------------

namespace {

// Console text is outside input: small matchers by hand, no std::regex.
bool IsIdentifier(std::string_view s) {
    // The cast matters: isalpha and isalnum are undefined for negative values, which a plain char
    // can hold for non-ASCII input. An empty name is refused before s[0] is read; "_x1" passes and
    // "1x" does not.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "devConfig" or "playerConfig" followed by one or more ".field".
bool IsConfigPath(std::string_view path) {
    // With "devConfig.incidents.skipSpeed" the root is "devConfig", then the loop checks
    // "incidents" and, as no dot is left, "skipSpeed", and accepts. A bare "devConfig" has no dot
    // and is refused, so a whole section can't be assigned.
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view root = path.substr(0, dot);
    if (root != "devConfig" && root != "playerConfig") return false;
    std::string_view rest = path.substr(dot + 1);
    while (true) {
        const std::size_t next = rest.find('.');
        // On the last field next is npos, and substr then takes all that remains. An empty field,
        // as in "devConfig." or "devConfig..a", fails here because IsIdentifier refuses empty
        // text.
        if (!IsIdentifier(rest.substr(0, next))) return false;
        if (next == std::string_view::npos) return true;
        rest = rest.substr(next + 1);
    }
}

bool IsDigits(std::string_view s) {
    // all_of is true for an empty range, so the emptiness test is what makes IsPlainValue refuse
    // "-", ".5" and "5.".
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A plain number (-12, 3.5) or a text in single quotes without quotes or backslashes inside.
bool IsPlainValue(std::string_view v) {
    // The size test keeps a lone quote from counting as both the opening and the closing one. The
    // empty text '' is accepted. Quotes and backslashes inside are refused so that the text can't
    // end early once it is placed in the expression.
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'')
        return v.substr(1, v.size() - 2).find_first_of("'\\") == std::string_view::npos;
    if (!v.empty() && v.front() == '-') v.remove_prefix(1);
    const std::size_t point = v.find('.');
    if (point == std::string_view::npos) return IsDigits(v);
    // "-3.5" has lost its sign by now and is checked as "3" and "5". "1.2.3" is refused because
    // the part after the first point, "2.3", is not all digits; "1e3" and "+5" fail as well.
    return IsDigits(v.substr(0, point)) && IsDigits(v.substr(point + 1));
}

}  // namespace

// Sets one configuration field by running an assignment as an expression, then saves. Path and
// value are pasted into the expression's source text, so both checks have to come before the run:
// they limit the input to one field path and one literal. A refused argument throws before
// anything is changed or saved.
void SharedConsoleCommands::SetConfig(const std::string& path, const std::string& value) {
    if (!IsConfigPath(path))
        throw std::invalid_argument("the path is a dotted field path under devConfig or playerConfig");
    // The expression language has no true/false of its own: they go in as
    // texts, which its assignment turns into a switch's value.
    const bool onOff = value == "true" || value == "false";
    if (!onOff && !IsPlainValue(value))
        throw std::invalid_argument("the value is a plain number, true, false or a text in single quotes");
    Config& config = Config::instance();
    QuorvaneExpressions expressions;
    // The configuration object is the expression's context, so a path starts at its fields. The
    // path devConfig.incidents.skipSpeed with the value 4 runs as "devConfig.incidents.skipSpeed =
    // 4"; the value true is quoted first and runs as 'true'.
    expressions.Run(ExprContext{engine::Value(engine::ObjectRef::Of(&config))},
                    fmt::format("{0} = {1}", path, onOff ? "'" + value + "'" : value), true);
    config.Save__DeveloperUseOnly();
}

void SharedConsoleCommands::CheckDevConfig() {
    Log::Info("start CheckDevConfig");
    Log::Info("end CheckDevConfig");
}

void SharedConsoleCommands::ChangePostProces(bool lowPostProcesCutscene) {
    Config::instance().devConfig.optimizationConfig.lowPostProcesCutscene = lowPostProcesCutscene;
}

// The conditional yields a reference to one of the two static flags, and the value is assigned
// through it. Any enumerator other than optymalization1 lands on the second flag.
void SharedConsoleCommands::SetOptymalization(EOptymalization optymalization, bool value) {
    (optymalization == EOptymalization::optymalization1 ? DevConsoleCommands::optymalization1
                                                         : DevConsoleCommands::optymalization2) = value;
}

void SharedConsoleCommands::ODShowToolTipIdDistrictId() { DistrictDataTag::forCheatShowIDDistrict = true; }

void SharedConsoleCommands::ODAllocateMemoryOnHeap(int32_t howMuchmemory) {
    // Without this check a negative amount would become a huge size_t in the cast below. The
    // vector zeroes its elements, so the memory is really written, and it is released when the
    // command returns; 1000000 numbers take 4000000 bytes.
    if (howMuchmemory < 0) throw std::invalid_argument("the amount of numbers is not negative");
    std::vector<int32_t> pressure(static_cast<std::size_t>(howMuchmemory));
    Log::Info(fmt::format("ODAllocateMemoryOnHeap allocated {} numbers", pressure.size()));
}

void SharedConsoleCommands::DebugOptymalizeMenuTurnOffObject(bool turnOnOff,
                                                             EHelpDebugOptymalizeMenuTurnOffObject which) {
    using E = EHelpDebugOptymalizeMenuTurnOffObject;
    // Indexed by the enumerator's number, so the order here must be the order in which
    // EHelpDebugOptymalizeMenuTurnOffObject declares its values.
    static const char* const kNames[] = {"klawiatura2", "krzeslo03", "stolik001", "Facet_low_v0", "Kobieta_low_v0"};
    const std::string name = kNames[static_cast<int>(which)];
    const bool figure = which == E::Facet_low_v0 || which == E::Kobieta_low_v0;
    for (engine::GameObject* object : DevCommands::AllSceneObjects()) {
        const std::string& objectName = object->name;
        // The two figures are matched as the name plus exactly one digit from 0 to 8:
        // "Facet_low_v03" matches, while "Facet_low_v0", "Facet_low_v09" and "Facet_low_v012" do
        // not. The other objects need an exact name. Every match is switched, not just the first.
        const bool matches = figure ? objectName.size() == name.size() + 1 && objectName.starts_with(name) &&
                                          objectName.back() >= '0' && objectName.back() <= '8'
                                    : objectName == name;
        if (matches) object->SetActive(turnOnOff);
    }
}

// ---- localisation display --------------------------------------------------------

void SharedConsoleCommands::LEManagerToggleShowKey() { LEManager::debugShowKey = !LEManager::debugShowKey; }
void SharedConsoleCommands::LEMToggleShowShortKey() { LEManager::debugShowShortKey = !LEManager::debugShowShortKey; }
// Flips the flag like the two commands above, so a second run restores the earlier state.
void SharedConsoleCommands::LEMSetTranslateRed() { LEManager::debugTextRed = !LEManager::debugTextRed; }
void SharedConsoleCommands::LEMNameToYellow(const std::string& key) { LEManager::nameToYelow = key; }
void SharedConsoleCommands::LEMKeyToYellow(const std::string& name) { LEManager::keyToYelow = name; }

void SharedConsoleCommands::LEMNameKeyReset() {
    LEManager::keyToYelow.clear();
    LEManager::nameToYelow.clear();
}

void SharedConsoleCommands::LEMRefresh() { LEManager::LanguageChanged(); }

void SharedConsoleCommands::LEMStaticTranslateGrean() {
    for (StaticTranslateText* label : DevCommands::InLoadedScenes<StaticTranslateText>()) Colour(*label, "green");
}

void SharedConsoleCommands::LEMStaticTranslateFindByKey(const std::string& key) {
    for (StaticTranslateText* label : DevCommands::InLoadedScenes<StaticTranslateText>())
        if (label->key == key) Colour(*label, "cyan");
}

// Compares the text on display, not the key, and needs an exact match including case. The text is
// read here before Colour is reached, so translateText has to be checked here too.
void SharedConsoleCommands::LEMTranslateFindByName(const std::string& name) {
    for (StaticTranslateText* label : DevCommands::InLoadedScenes<StaticTranslateText>())
        if (label->translateText && label->translateText->text == name) Colour(*label, "magenta");
}

// ---- the gameplay set's own ------------------------------------------------------

void CommandManager::ReloadConfig() { Config::instance().Load(); }

void CommandManager::ToggleDragAndDrop() {
    Config& config = Config::instance();
    config.playerConfig.isDragAndDropEnable = !config.playerConfig.isDragAndDropEnable;
    // The new setting is saved at once, whereas SetSkipTime below changes only the value in
    // memory.
    config.SavePlayerConfig();
}

void CommandManager::SetSkipTime(float skipSpeed) { Config::instance().devConfig.incidents.skipSpeed = skipSpeed; }

void CommandManager::ChangeHideDebugAnoyingLogs(bool hideDebugAnoyingLogs) {
    Config::instance().devConfig.optimizationConfig.hideDebugAnoyingLogs = hideDebugAnoyingLogs;
}

void CommandManager::LEMGetKey(const std::string& key) {
    Log::Info("LEManager.Get(" + key + ")=" + LEManager::Get(key));
}

void CommandManager::ShowIsKeyInputEnable() { Log::Info(InputManager::BlockKeyInput() ? "true" : "false"); }

void CommandManager::ThrowError() { throw std::runtime_error("Your wish is my command"); }

void CommandManager::RemoveCutsceneScene() {
    SceneLoader* loader = SceneLoader::instance();
    // A missing loader and a loader without a cut-scene scene end in the same failure. The unload
    // is asynchronous, so the scene may still be there when the command returns.
    engine::Scene* cutscene = loader ? loader->ScenCutScene() : nullptr;
    if (!cutscene) throw std::runtime_error("no cut-scene scene is loaded");
    engine::SceneManager::UnloadSceneAsync(*cutscene);
}

// Assets are held by their users; nothing else keeps them.
void CommandManager::UnloadUnusedAssets() { Log::Info("UnloadUnusedAssets: no unreferenced assets are kept"); }

void CommandManager::ODCountLoadedClip() {
    Log::Info("CountLoadedClip" + std::to_string(ResourcesLoader::loadedClips.Count()));
    Log::Error("CountLoadedClipsOnEndDuty is not counted");
    Log::Info("CountLoadedClipsOnEndDuty0");
}

// The loader keeps no uncached clips to clear.
void CommandManager::ODClearNoCacheClip() {}

// A glibc call that hands free heap pages back to the system; 0 asks for no spare room at the top
// of the heap. Objects in use are not touched.
void CommandManager::ODGCCollect() { malloc_trim(0); }

void CommandManager::ShowmemoryLogs() { CityTileMap::ShowMemoryLogs(); }

void CommandManager::ODBDebugLogVariable() { ListViewAbstract::DebugLogVariable(); }

// ---- the menu set's own ----------------------------------------------------------

void DevConsoleCommands::ODRmoveObjectByName(const std::string& name) {
    // Removes at most one object per run. An unknown name is no failure, and the heap is trimmed
    // either way.
    if (engine::GameObject* object = DevCommands::FindSceneObject(name)) engine::Object::Destroy(object);
    malloc_trim(0);
}

void DevConsoleCommands::ODSetLoadingWithManyGCCollect(bool loadingWithManyGCCollectValue) {
    Config::instance().devConfig.optimizationConfig.loadingWithManyGCCollect = loadingWithManyGCCollectValue;
}

void DevConsoleCommands::ChangeDevConfigDistrictDetectionOffsetValue(float _districtDetectionOffsetValue) {
    Config::instance().devConfig.districtDetectionOffsetValue = _districtDetectionOffsetValue;
}

// The menu room's camera on or off; nothing outside the main menu.
void CommandManager::DebugOptymalizeMenuTurnOffPostProces(bool turnOnOff) {
    const std::vector<MainMenuRoomCamera*> cameras = DevCommands::InLoadedScenes<MainMenuRoomCamera>();
    // Only the first camera found is switched; the emptiness test protects front().
    if (!cameras.empty()) cameras.front()->SetEnabled(turnOnOff);
}

// Adds the commands through dev, which stores an entry as it is: unlike cheat and changing, it
// does not wrap the call to mark the game as cheated. Argument names follow the order of the
// method's parameters. SetSkipTime carries a default, so running it without an argument sets 4.
void CommandTable::AddConfigCommands() {
    dev(Cmd("ReloadConfig", &CommandManager::ReloadConfig));
    dev(Cmd("ToggleDragAndDrop", &CommandManager::ToggleDragAndDrop));
    dev(Cmd("SetSkipTime", &CommandManager::SetSkipTime, {{"skipSpeed", 4.0f}}));
    dev(Cmd("ChangeHideDebugAnoyingLogs", &CommandManager::ChangeHideDebugAnoyingLogs, {"hideDebugAnoyingLogs"}));
    dev(Cmd("LEMGetKey", &CommandManager::LEMGetKey, {"key"}));
    dev(Cmd("ShowIsKeyInputEnable", &CommandManager::ShowIsKeyInputEnable));
    dev(Cmd("ThrowError", &CommandManager::ThrowError));
    dev(Cmd("RemoveCutsceneScene", &CommandManager::RemoveCutsceneScene));
    dev(Cmd("UnloadUnusedAssets", &CommandManager::UnloadUnusedAssets));
    dev(Cmd("ODCountLoadedClip", &CommandManager::ODCountLoadedClip));
    dev(Cmd("ODClearNoCacheClip", &CommandManager::ODClearNoCacheClip));
    dev(Cmd("ODGCCollect", &CommandManager::ODGCCollect));
    dev(Cmd("ShowmemoryLogs", &CommandManager::ShowmemoryLogs));
    dev(Cmd("ODBDebugLogVariable", &CommandManager::ODBDebugLogVariable));
    dev(Cmd("DebugOptymalizeMenuTurnOffPostProces", &CommandManager::DebugOptymalizeMenuTurnOffPostProces,
            {"turnOnOff"}));
}
