#pragma once
// The on-site work icons and their tooltip pictures by work type. The tooltip
// pictures come from an atlas looked up by sprite name ("OnSitePic_fire" ...);
// a work naming its own icon id takes the mods' work icon of that name first,
// then the atlas sprite. The packaged pictures are under
// "Graphics/Icons/OnsiteWork/". Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

enum class WorkType : int32_t {
    FIRE = 0, TECH = 1, POLICE = 2, MEDICAL = 3, HANDCUFF = 4, TICKET = 5, DEAD = 6, SEARCH = 7, DYING = 8,
    ONSITE_SEARCH = 9, REPRIMAND = 10, BOMB = 11
};

class OnsiteWorkIconDatabase {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static constexpr const char* kFolder = "Graphics/Icons/OnsiteWork/";
    // The names of the work icons and of the atlas sprites the tooltips use.
    static const std::vector<std::string>& IconNames();
    static const std::vector<std::string>& AtlasNames();

    SpritePtr fireWork, techWork, policeWork, medicalWork, handcuff, ticket, dead, search, bleed, reprimand, bomb;
    // The tooltip atlas: sprites by name.
    std::map<std::string, SpritePtr> tooltipIcons;
    SpritePtr defaultTooltip;
    std::map<WorkType, SpritePtr> iconsDictionary, tooltipsDictionary;
    // The mods' work icons (their names are the icon ids).
    std::vector<SpritePtr> modWorkIcons;

    void LoadPackaged();
    void Init();
    SpritePtr GetWorkTooltipSprite(WorkType type, const std::string& iconId) const;
};
