// Icons of the catalogue's gear and equipment types.
#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/IconFiles.h"

namespace {
// The packaged icon of that name in the equipment icons folder; none, quietly,
// when there is none. Icon names come from saves (player-made gear) too, so
// they may not leave the folder.
std::shared_ptr<engine::Sprite> PackagedIcon(const std::string& iconName) {
    if (iconName.empty() || !engine::IsConfinedName(iconName, false, "equipment icon")) return nullptr;
    auto texture = engine::Resources::LoadTexture(GameContent::EquipmentIconsFolderPath + iconName);
    return texture ? IconFiles::WholeSprite(texture, iconName) : nullptr;
}

template <class T>
const T* ListedById(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t && t->Id == id; });
    return it == list.end() ? nullptr : it->get();
}
}  // namespace

std::shared_ptr<engine::Sprite> GameContent::LoadEquipmentIcon(const std::string& iconName) {
    if (auto icon = PackagedIcon(iconName)) return icon;
    if (iconName.empty()) return nullptr;
    auto path = engine::ConfinedPath(engine::Paths::DataDir() + "/Vehicles", iconName + ".png", false, "equipment icon");
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return nullptr;
    auto bytes = IconFiles::ReadBytes(*path);
    // A picture that decodes to the 8 by 8 placeholder size counts as no picture.
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    if (!bytes || !texture->LoadImage(*bytes) || texture->width() == 8 || texture->height() == 8) return nullptr;
    return IconFiles::WholeSprite(texture, iconName);
}

std::shared_ptr<engine::Sprite> GameContent::GetSprite(const ManagementObject& item) const {
    if (dynamic_cast<const GearType*>(&item)) {
        const GearType* listed = ListedById(allTypeGear, item.Id);
        if (!listed) {
            engine::Log::Error("gearType not exists in list allTypeGear");
            return nullptr;
        }
        if (auto icon = PackagedIcon(listed->IconName)) return icon;
        const EquipmentType* main = listed->MainItem();
        engine::Log::Error("Equipment with id: " + (main ? main->Id : listed->IconName) +
                           ", don't have icon  FOLDER WITH ICONS: Resources/" + EquipmentIconsFolderPath);
        return nullptr;
    }
    if (dynamic_cast<const EquipmentType*>(&item)) {
        const EquipmentType* listed = ListedById(allTypeEquipent, item.Id);
        if (!listed) {
            engine::Log::Error("gearType not exists in list allTypeEquipent");
            return nullptr;
        }
        return LoadEquipmentIcon(listed->IconName);
    }
    engine::Log::Error("add Here Code sprite is null");
    return nullptr;
}
