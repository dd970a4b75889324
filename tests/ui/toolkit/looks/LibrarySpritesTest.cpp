// Vehicle icons asked of the asset library: a registered name gives the
// library's sprite, any other none (never the table's default), so the
// vehicle keeps its packaged picture file.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/render/Texture.h"
#include "foundation/assets/AssetLibrary.h"
#include "model/catalogue/VehicleType.h"
#include "ui/toolkit/looks/LibrarySprites.h"

namespace {

class LibrarySpritesTest : public engine::testing::EngineFixture {
protected:
    SeamSwap<decltype(VehicleType::librarySprite)> keptLibrarySprite_{VehicleType::librarySprite};
};

TEST_F(LibrarySpritesTest, OnlyARegisteredNameAnswersWithTheLibrarysSprite) {
    InstallLibrarySprites();
    StringToSprite& table = AssetLibrary::Main().stringToSprite;
    auto own = std::make_shared<engine::Sprite>(), fallback = std::make_shared<engine::Sprite>();
    table.list.push_back({"/Vehicles/ve_test_car", own});
    table.defaultSprite = fallback;
    table.Rebuild();
    EXPECT_EQ(VehicleType::librarySprite("/Vehicles/ve_test_car"), own);
    EXPECT_EQ(VehicleType::librarySprite("/Vehicles/ve_other"), nullptr);
}

}  // namespace
