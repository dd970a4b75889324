/*
 * Loads the on-site work pictures and answers which one a work's tooltip shows. LoadPackaged fills
 * the named fields and the atlas map, then calls Init, which builds the two lookups by work type
 * from them. The lookups hold copies of the shared pointers, so after a field or an atlas entry is
 * replaced Init has to run again before they show the change. GetWorkTooltipSprite reads the mod
 * icons and the atlas directly and the tooltip lookup after them.
 */
#include "ui/duty/sceneicons/OnsiteWorkIconDatabase.h"

#include "engine/assets/Addressables.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

// The order is tied to the field array in LoadPackaged, which pairs the two by index; a name added
// here needs its field at the same place there.
const std::vector<std::string>& OnsiteWorkIconDatabase::IconNames() {
    static const std::vector<std::string> names = {"fireWork", "techWork", "policeWork", "medicalWork",
                                                   "handcuff", "ticket",   "dead",       "search",
                                                   "bleed",    "reprimand", "bomb",      "defaultTooltip"};
    return names;
}

const std::vector<std::string>& OnsiteWorkIconDatabase::AtlasNames() {
    static const std::vector<std::string> names = {"OnSitePic_fire", "OnSitePic_work", "OnSitePic_Searching",
                                                   "OnSitePic_Bomb"};
    return names;
}

void OnsiteWorkIconDatabase::LoadPackaged() {
    auto load = [](const std::string& name) {
        auto sprite = engine::AddressableLoader<engine::Sprite>::Load(kFolder + name);
        if (!sprite) engine::Log::Warning("On-site work picture missing: " + name);
        // The sprite takes the bare name without the folder, the same form in which the atlas is
        // keyed.
        if (sprite) sprite->name = name;
        return sprite;
    };
    // Name 4, "handcuff", fills the fifth field, handcuff. A picture that fails to load leaves its
    // field null, while a missing atlas picture gets no entry at all.
    SpritePtr* fields[] = {&fireWork, &techWork, &policeWork, &medicalWork, &handcuff,  &ticket,
                           &dead,     &search,   &bleed,      &reprimand,   &bomb,      &defaultTooltip};
    for (std::size_t i = 0; i < IconNames().size(); ++i) *fields[i] = load(IconNames()[i]);
    for (const std::string& name : AtlasNames())
        if (auto sprite = load(name)) tooltipIcons[name] = sprite;
    Init();
}

// Two pairs differ from the plain naming: DYING shows the bleed picture, and both search types
// share one.
void OnsiteWorkIconDatabase::Init() {
    iconsDictionary = {{WorkType::FIRE, fireWork},         {WorkType::TECH, techWork},
                       {WorkType::POLICE, policeWork},     {WorkType::MEDICAL, medicalWork},
                       {WorkType::HANDCUFF, handcuff},     {WorkType::TICKET, ticket},
                       {WorkType::DEAD, dead},             {WorkType::SEARCH, search},
                       {WorkType::DYING, bleed},           {WorkType::ONSITE_SEARCH, search},
                       {WorkType::REPRIMAND, reprimand},   {WorkType::BOMB, bomb}};
    tooltipsDictionary.clear();
    auto atlas = [this](const char* name) {
        auto found = tooltipIcons.find(name);
        return found != tooltipIcons.end() ? found->second : nullptr;
    };
    // Types not listed here, such as POLICE, have no entry and end at defaultTooltip, as does a
    // listed type whose atlas picture is missing and so stored as null.
    tooltipsDictionary[WorkType::FIRE] = atlas("OnSitePic_fire");
    tooltipsDictionary[WorkType::TECH] = atlas("OnSitePic_work");
    tooltipsDictionary[WorkType::SEARCH] = atlas("OnSitePic_Searching");
    tooltipsDictionary[WorkType::ONSITE_SEARCH] = atlas("OnSitePic_Searching");
    tooltipsDictionary[WorkType::BOMB] = atlas("OnSitePic_Bomb");
}

OnsiteWorkIconDatabase::SpritePtr OnsiteWorkIconDatabase::GetWorkTooltipSprite(WorkType type,
                                                                              const std::string& iconId) const {
    // An icon id beats the work type, and a mod icon beats the atlas. With no mod icon of that
    // name, "OnSitePic_Bomb" on a FIRE work gives the bomb picture; an unknown id falls through to
    // the fire one.
    if (!iconId.empty()) {
        for (const auto& s : modWorkIcons)
            if (s && s->name == iconId) return s;
        auto found = tooltipIcons.find(iconId);
        if (found != tooltipIcons.end() && found->second) return found->second;
    }
    auto found = tooltipsDictionary.find(type);
    if (found != tooltipsDictionary.end() && found->second) return found->second;
    return defaultTooltip;
}
