#pragma once
// The shared pictures of the interface, read once from the packaged data and
// kept across scenes: named sprites, the mail icons with their background,
// and the sprite sheet mail bodies place inline (vehicle pictures by vehicle
// type id, equipment icons by icon name). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/MailIconLibrary.h"
#include "foundation/updates/SceneSingleton.h"
#include "foundation/assets/StringToSprite.h"

class AssetLibrary : public SceneSingleton<AssetLibrary> {
public:
    static constexpr const char* kSharedFolder = "Graphics/Shared/";
    static constexpr const char* kMailIconsFolder = "Graphics/Mail/Icons/";
    static constexpr const char* kMailBackground = "Graphics/Mail/background";
    static constexpr const char* kVehiclesFolder = "Vehicles/";
    static constexpr const char* kEquipmentFolder = "Graphics/Icons/Equipment/";

    // The shared pictures by name; its table is built on the first query.
    mutable StringToSprite stringToSprite;
    MailIconLibrary mailIconLibrary;
    std::vector<std::shared_ptr<engine::Sprite>> mailSprites;

    // The kept instance; made, with the packaged pictures, on first use.
    static AssetLibrary& Main();

    // The named sprite of stringToSprite; none when there is none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    // Whether the mail sprite sheet has a sprite of exactly that name.
    bool HasMailSprite(const std::string& name) const;

    // Fills the tables from the packaged data folder's index.
    void LoadPackaged();

protected:
    void InitializeSingleton() override;
};
