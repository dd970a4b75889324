#pragma once
// The tables that give scene icons their pictures: backgrounds by scene type
// and by background kind (with zombie variants), symbols by hint type and by
// scene-type bits, and named overrides. Lookups walk their list from the
// start and take the first match. The packaged table is read from
// "Graphics/Icons/SceneTypes/SceneTypeIcons.json". Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "incidents/marker/SceneHints.h"

namespace engine {
class Sprite;
}

using SpritePtr = std::shared_ptr<engine::Sprite>;

// How many symbols a background frames.
enum class EBackgroundType : int32_t { one = 0, two = 1, three = 2 };

struct SceneTypeBackGround {
    EBackgroundType backgroundType = EBackgroundType::one;
    int32_t sceneType = 0;
    SpritePtr background, InGameUIBottom, zombieBg, zombieNotification;
    // The list background; the zombie one when asked for and set.
    SpritePtr GetBackground(bool zombie) const { return zombie && zombieBg ? zombieBg : background; }
    // The in-game notification background, likewise.
    SpritePtr GetNotification(bool zombie) const {
        return zombie && zombieNotification ? zombieNotification : InGameUIBottom;
    }
};

struct SceneTypeAssets {
    HintType hintType = HintType::ARMED;
    SpritePtr symbolIcons;
    bool isTemporary = false;
};

struct SceneTypeDefaultSprite {
    int32_t sceneType = 0;
    SpritePtr symbolIcon;
};

struct StringToListSprite {
    std::vector<SpritePtr> list;
    std::string name;
};

class SceneTypeIcons {
public:
    std::vector<SceneTypeBackGround> listSceneTypeBackGround;
    std::vector<SceneTypeAssets> listSceneTypeAssets;
    SceneTypeAssets defaultIconsValue;
    std::vector<SceneTypeDefaultSprite> ListSceneTypeDefaultSprite;
    SceneTypeBackGround defaultBackgroundValue;
    std::vector<StringToListSprite> ListStringToListSprite;
    std::vector<StringToListSprite> ListStringToListSpriteBackGround;

    // The first entry of exactly t without the SEARCH bit, else the default.
    SpritePtr GetBackground(int32_t t, bool zombie, EBackgroundType& kind) const;
    // The first entry of exactly t, else the default.
    SpritePtr GetBackgroundInGame(int32_t t, bool zombie, EBackgroundType& kind) const;
    // By background kind only (t takes no part in the choice).
    SpritePtr GetBackgroundByTpe(int32_t t, EBackgroundType kind, bool zombie) const;
    SpritePtr GetBackgroundInGameByTpe(int32_t t, EBackgroundType kind, bool zombie) const;
    SpritePtr GetIcons(HintType hint) const;
    SpritePtr GetDefaultSymbolIcons() const { return defaultIconsValue.symbolIcons; }
    // A new list at every call (a shared one would change under every icon
    // set holding it): the symbols of every entry whose bits t contains, in
    // list order; the default symbol alone when none matched.
    std::vector<SpritePtr> GetDefaultSymbolIcons(int32_t t) const;
    std::vector<SpritePtr> GetOverideIcon(const std::string& name) const;
    SpritePtr GetOverideIconBackGround(const std::string& name) const;
    SpritePtr GetOverideIconBackGroundInGame(const std::string& name) const;

    // Reads a table: sprites are picture paths under the data folder; a
    // missing picture is logged and left empty. False (logged) on a bad text.
    static bool FromJson(const std::string& text, SceneTypeIcons& out);
    // The packaged table, read at first use.
    static const SceneTypeIcons& Packaged();
    static constexpr const char* kPath = "Graphics/Icons/SceneTypes/SceneTypeIcons.json";

private:
    const StringToListSprite* FindBackGroundOverride(const std::string& name) const;
};
