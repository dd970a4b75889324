/*
 * Checks how a vehicle type loads its icon, either from a picture file named after its id or from
 * a replaceable library hook. The fixture sets up a temporary data folder with one good picture,
 * one broken one and one outside the Vehicles folder. An option in the shared configuration
 * decides which source is used, so both the option and the hook are put back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/catalogue/VehicleType.h"
#include "tests/model/TemporaryPaths.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class VehicleIcon : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<TemporaryPaths>("vehicle-icons");
        ASSERT_TRUE(paths->configured);
        root = paths->root;
        fs::create_directories(root / "data" / "Vehicles");
        engine::Texture2D picture(4, 2);
        ASSERT_TRUE(picture.SaveToPng((root / "data" / "Vehicles" / "ve_car.png").string()));
        std::ofstream((root / "data" / "Vehicles" / "ve_broken.png")) << "not a picture";
        std::ofstream((root / "data" / "secret.png")) << "outside";
        // The option lives in a configuration shared by the whole test program, so its value is
        // kept here for TearDown to restore.
        saved = DevSection<OptimizationConfig>().carsNotLoadingFromStreamingAssets;
    }
    void TearDown() override {
        DevSection<OptimizationConfig>().carsNotLoadingFromStreamingAssets = saved;
        paths.reset();
    }
    // The hook is a static member. Holding it here keeps a test's lambda, which refers to local
    // variables, from staying installed after the test.
    SeamSwap<decltype(VehicleType::librarySprite)> keptLibrarySprite_{VehicleType::librarySprite};
    static VehicleType Type(const std::string& id) {
        VehicleType t;
        t.Id = id;
        return t;
    }
    std::unique_ptr<TemporaryPaths> paths;
    fs::path root;
    // gtest runs TearDown even when SetUp stops early, so this needs a value before SetUp reads
    // the option.
    bool saved = true;
};

TEST_F(VehicleIcon, PackagedPictureIsMadeOnceAndCoversTheTexture) {
    VehicleType car = Type("ve_car");
    auto icon = car.LoadIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->rect, engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(icon->pivot, engine::Vector2(0.5f, 0.5f));
    // The same sprite comes back from a second call on the same object, so the picture is not made
    // again.
    EXPECT_EQ(car.LoadIcon(), icon);
}

TEST_F(VehicleIcon, LibrarySpriteWinsOnlyWhenTheOptionIsOn) {
    auto library = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1));
    std::string asked;
    VehicleType::librarySprite = [&](const std::string& name) {
        asked = name;
        return library;
    };
    DevSection<OptimizationConfig>().carsNotLoadingFromStreamingAssets = true;
    EXPECT_EQ(Type("ve_car").LoadIcon(), library);
    // The hook gets the folder and the id, with a leading slash and no file extension.
    EXPECT_EQ(asked, "/Vehicles/ve_car");
    DevSection<OptimizationConfig>().carsNotLoadingFromStreamingAssets = false;
    // A new object is used because a type keeps the icon it has loaded. With the option off, the
    // file is used although the hook is still set.
    auto own = Type("ve_car").LoadIcon();
    ASSERT_TRUE(own);
    EXPECT_NE(own, library);
}

TEST_F(VehicleIcon, MissingBrokenAndEscapingPictures) {
    LogCapture log;
    // A missing file gives no icon and a warning with the path and the vehicle id, while a broken
    // file below is logged as an error.
    EXPECT_FALSE(Type("ve_none").LoadIcon());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadIcon Not Exists filePath="));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "vehicleId=ve_none"));
    // A broken picture is logged and still gives an (empty) icon.
    EXPECT_TRUE(Type("ve_broken").LoadIcon());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while loading image: "));
    // An id from a mod file cannot reach a picture outside the vehicles folder.
    EXPECT_FALSE(Type("../secret").LoadIcon());
}

}  // namespace
