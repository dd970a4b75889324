/*
 * Reads the picture tables of scene icons from a JSON text and answers lookups in them. Packaged
 * loads the text and passes it to FromJson, which resets the table and fills its lists through the
 * readers below, loading pictures as it goes. The lookups are const and read those lists in the
 * order of the text, so the order of entries decides which one wins. Where nothing matches they
 * give a default, or null or an empty list for named overrides, which lets the caller choose its
 * own fallback.
 */
#include "ui/duty/scenes/SceneTypeIcons.h"

#include "engine/assets/Addressables.h"
#include "engine/render/Texture.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

namespace {
constexpr int32_t kSearch = static_cast<int32_t>(SceneType::SEARCH);

// The position in names becomes the HintType value, so the list must keep the enum's order:
// BIG_FIRE at index 2 gives value 2. On an unknown name ok is false and the returned ARMED means
// nothing.
HintType HintByName(const std::string& name, bool& ok) {
    static const char* names[] = {"ARMED", "ARREST", "BIG_FIRE", "BIG_TECH", "BOMB",   "CHASE",      "DEAD",
                                  "DOCTOR", "FIRE",  "FIRE_UNIT", "LADDER",  "MEDIC", "POLICE",     "ROAD_BLOCK",
                                  "SEARCH", "TECH",  "URGENT",    "SNOW_TECH", "INFECTED"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        if (name == names[i]) {
            ok = true;
            return static_cast<HintType>(i);
        }
    ok = false;
    return HintType::ARMED;
}

SpritePtr LoadSprite(const nlohmann::json& j, const char* key) {
    // An absent, non-string or empty path gives null without a log; only a path that fails to load
    // is logged. The contains test comes first because a const JSON object must not be indexed by
    // a missing key.
    if (!j.contains(key) || !j[key].is_string()) return nullptr;
    const std::string path = j[key].get<std::string>();
    if (path.empty()) return nullptr;
    SpritePtr sprite = engine::AddressableLoader<engine::Sprite>::Load(path);
    if (!sprite) engine::Log::Warning("Scene icon picture missing: " + path);
    return sprite;
}

SceneTypeBackGround ReadBackground(const nlohmann::json& j) {
    SceneTypeBackGround b;
    b.backgroundType = static_cast<EBackgroundType>(j.value("backgroundType", 0));
    b.sceneType = j.value("sceneType", 0);
    b.background = LoadSprite(j, "background");
    b.InGameUIBottom = LoadSprite(j, "InGameUIBottom");
    b.zombieBg = LoadSprite(j, "zombieBg");
    b.zombieNotification = LoadSprite(j, "zombieNotification");
    return b;
}

std::vector<StringToListSprite> ReadOverrides(const nlohmann::json& list) {
    std::vector<StringToListSprite> out;
    for (const auto& e : list) {
        StringToListSprite o;
        o.name = e.value("name", "");
        for (const auto& path : e.value("list", nlohmann::json::array()))
            if (path.is_string()) {
                SpritePtr s = engine::AddressableLoader<engine::Sprite>::Load(path.get<std::string>());
                if (!s) engine::Log::Warning("Scene icon picture missing: " + path.get<std::string>());
                // A picture that failed to load keeps its place as null, because background
                // overrides are read by position.
                o.list.push_back(s);
            }
        out.push_back(std::move(o));
    }
    return out;
}
}  // namespace

SpritePtr SceneTypeIcons::GetBackground(int32_t t, bool zombie, EBackgroundType& kind) const {
    // Police with SEARCH looks for the plain police entry. SEARCH alone becomes 0 and matches an
    // entry of type 0 if there is one. Both exits write kind.
    const int32_t wanted = t & ~kSearch;
    for (const auto& e : listSceneTypeBackGround)
        if (e.sceneType == wanted) {
            kind = e.backgroundType;
            return e.GetBackground(zombie);
        }
    kind = defaultBackgroundValue.backgroundType;
    return defaultBackgroundValue.GetBackground(zombie);
}

SpritePtr SceneTypeIcons::GetBackgroundInGame(int32_t t, bool zombie, EBackgroundType& kind) const {
    // The SEARCH bit stays in here, so the same type can have an entry in the list lookup and fall
    // to the default in this one.
    for (const auto& e : listSceneTypeBackGround)
        if (e.sceneType == t) {
            kind = e.backgroundType;
            return e.GetNotification(zombie);
        }
    kind = defaultBackgroundValue.backgroundType;
    return defaultBackgroundValue.GetNotification(zombie);
}

SpritePtr SceneTypeIcons::GetBackgroundByTpe(int32_t, EBackgroundType kind, bool zombie) const {
    for (const auto& e : listSceneTypeBackGround)
        if (e.backgroundType == kind) return e.GetBackground(zombie);
    return defaultBackgroundValue.GetBackground(zombie);
}

SpritePtr SceneTypeIcons::GetBackgroundInGameByTpe(int32_t, EBackgroundType kind, bool zombie) const {
    for (const auto& e : listSceneTypeBackGround)
        if (e.backgroundType == kind) return e.GetNotification(zombie);
    return defaultBackgroundValue.GetNotification(zombie);
}

SpritePtr SceneTypeIcons::GetIcons(HintType hint) const {
    // A matching entry whose picture is missing gives null, not the default symbol.
    for (const auto& e : listSceneTypeAssets)
        if (e.hintType == hint) return e.symbolIcons;
    return GetDefaultSymbolIcons();
}

std::vector<SpritePtr> SceneTypeIcons::GetDefaultSymbolIcons(int32_t t) const {
    std::vector<SpritePtr> result;
    // All bits of the entry must be in t: an entry of 3 matches 7 but not 5, since 5 & 3 is 1. An
    // entry of type 0 matches everything.
    for (const auto& e : ListSceneTypeDefaultSprite)
        if ((t & e.sceneType) == e.sceneType) result.push_back(e.symbolIcon);
    if (result.empty()) result.push_back(GetDefaultSymbolIcons());
    return result;
}

std::vector<SpritePtr> SceneTypeIcons::GetOverideIcon(const std::string& name) const {
    // The list is copied out, so a caller may move from it. An entry with no pictures looks the
    // same as no entry.
    for (const auto& e : ListStringToListSprite)
        if (e.name == name) return e.list;
    return {};
}

const StringToListSprite* SceneTypeIcons::FindBackGroundOverride(const std::string& name) const {
    for (const auto& e : ListStringToListSpriteBackGround)
        if (e.name == name) return &e;
    return nullptr;
}

SpritePtr SceneTypeIcons::GetOverideIconBackGround(const std::string& name) const {
    const StringToListSprite* e = FindBackGroundOverride(name);
    return e && !e->list.empty() ? e->list[0] : nullptr;
}

SpritePtr SceneTypeIcons::GetOverideIconBackGroundInGame(const std::string& name) const {
    const StringToListSprite* e = FindBackGroundOverride(name);
    // Index 0 is the list background and index 1 the in-game one; an override with a single
    // picture gives null here.
    return e && e->list.size() >= 2 ? e->list[1] : nullptr;
}

bool SceneTypeIcons::FromJson(const std::string& text, SceneTypeIcons& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("Scene type icons: not a JSON object");
        return false;
    }
    // Reset only after the text has parsed, so a bad text leaves the earlier table as it was.
    out = SceneTypeIcons{};
    for (const auto& e : j.value("listSceneTypeBackGround", nlohmann::json::array()))
        out.listSceneTypeBackGround.push_back(ReadBackground(e));
    for (const auto& e : j.value("listSceneTypeAssets", nlohmann::json::array())) {
        bool ok = false;
        SceneTypeAssets a;
        a.hintType = HintByName(e.value("hintType", ""), ok);
        // Skipped, or it would be stored as ARMED and could shadow the real entry.
        if (!ok) {
            engine::Log::Warning("Scene type icons: unknown hint type " + e.value("hintType", ""));
            continue;
        }
        a.symbolIcons = LoadSprite(e, "symbolIcons");
        a.isTemporary = e.value("isTemporary", false);
        out.listSceneTypeAssets.push_back(a);
    }
    if (j.contains("defaultIconsValue")) out.defaultIconsValue.symbolIcons = LoadSprite(j["defaultIconsValue"], "symbolIcons");
    for (const auto& e : j.value("ListSceneTypeDefaultSprite", nlohmann::json::array()))
        out.ListSceneTypeDefaultSprite.push_back({e.value("sceneType", 0), LoadSprite(e, "symbolIcon")});
    if (j.contains("defaultBackgroundValue")) out.defaultBackgroundValue = ReadBackground(j["defaultBackgroundValue"]);
    out.ListStringToListSprite = ReadOverrides(j.value("ListStringToListSprite", nlohmann::json::array()));
    out.ListStringToListSpriteBackGround =
        ReadOverrides(j.value("ListStringToListSpriteBackGround", nlohmann::json::array()));
    return true;
}

const SceneTypeIcons& SceneTypeIcons::Packaged() {
    // Read again until it is found (a lookup before the data folder is set
    // must not leave the table empty for good); the miss is logged once.
    static SceneTypeIcons table;
    static bool loaded = false, missLogged = false;
    if (loaded) return table;
    std::optional<std::string> text = engine::Resources::LoadText(kPath);
    if (!text) {
        if (!missLogged) engine::Log::Error(std::string("Scene type icons missing: ") + kPath);
        missLogged = true;
        return table;
    }
    // Filled in place, so references handed out before the load see the pictures too. A text that
    // is not a JSON object leaves loaded false and is read again at the next call.
    loaded = FromJson(*text, table);
    return table;
}
