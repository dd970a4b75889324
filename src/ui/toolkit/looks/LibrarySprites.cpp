#include "ui/toolkit/looks/LibrarySprites.h"

#include <memory>
#include <string>

#include "foundation/assets/AssetLibrary.h"
#include "model/catalogue/VehicleType.h"

void InstallLibrarySprites() {
    VehicleType::librarySprite = [](const std::string& name) -> std::shared_ptr<engine::Sprite> {
        // Only a registered id: the table's default sprite must not stand in
        // for a vehicle that has its own picture file.
        StringToSprite& sprites = AssetLibrary::Main().stringToSprite;
        return sprites.SpriteContains(name) ? sprites.GetSprite(name) : nullptr;
    };
}
