/*
 * Checks where equipment and gear items get their icons. The fixture writes small pictures of
 * different sizes into a temporary data folder and fills the shared catalogue with matching items,
 * so a sprite's size tells which file it came from. Equipment looks for a packaged icon and then
 * for a loose picture, while gear uses the shop icon of one of its items. The last test loads the
 * packaged catalogue instead and expects an icon for every entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/catalogue/GameContent.h"
#include "tests/model/TemporaryPaths.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A data folder with a few packaged icons and loose pictures, and a small catalogue.
class CatalogueIcons : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<TemporaryPaths>("catalogue-icons");
        ASSERT_TRUE(paths->configured);
        root = paths->root;
        fs::path icons = root / "data" / "Graphics" / "Icons" / "Equipment";
        fs::create_directories(icons);
        fs::create_directories(root / "data" / "Vehicles");
        Picture(icons / "eq_cuffs.png", 3, 3);
        // Only the shop picture exists for eq_gun. Gear that picks this item has an icon, while
        // the item itself has none.
        Picture(icons / "eq_gun_shop.png", 5, 4);
        Picture(root / "data" / "Vehicles" / "eq_vest.png", 4, 2);
        Picture(root / "data" / "Vehicles" / "eq_tiny.png", 8, 6);  // the placeholder width
        std::ofstream(root / "data" / "Vehicles" / "eq_broken.png") << "not a picture";
        // Lies one level above the Vehicles folder, exactly where the id "../secret" would lead if
        // it were joined to that folder unchecked.
        Picture(root / "data" / "secret.png", 2, 2);
        GameContent& c = GameContent::instance();
        // The catalogue is a single shared instance, so entries from an earlier test have to go
        // before this one fills it.
        c.Clear();
        c.ReadEquipment(R"(<equipment>
            <item id="eq_cuffs" type="POLICE" bonus="NONE" price="10" damage="0" fireRate="0" range="0" priority="2" isDangers="false" equipmentSlotType="TOOL" />
            <item id="eq_gun" type="POLICE" bonus="NONE" price="10" damage="5" fireRate="1" range="5" priority="5" isDangers="true" equipmentSlotType="WEAPON_RANGE" />
            <item id="eq_gun2" type="POLICE" bonus="NONE" price="10" damage="5" fireRate="1" range="5" priority="5" isDangers="true" equipmentSlotType="WEAPON_RANGE" />
            <item id="eq_vest" type="POLICE" bonus="NONE" price="10" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="CHEST" />
            <item id="eq_tiny" type="POLICE" bonus="NONE" price="10" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
            <item id="eq_broken" type="POLICE" bonus="NONE" price="10" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
            <item id="../secret" type="POLICE" bonus="NONE" price="10" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
            </equipment>)");
        // Gears are read after equipment because the choice of a gear's icon depends on the
        // priorities of its items.
        c.ReadGears(R"(<gears>
            <gear id="ge_armed" type="POLICE"><items><item ofTypeId="eq_cuffs" /><item ofTypeId="eq_gun" /><item ofTypeId="eq_gun2" /></items></gear>
            <gear id="ge_plain" type="POLICE"><items><item ofTypeId="eq_vest" /><item ofTypeId="eq_cuffs" /></items></gear>
            </gears>)");
    }
    void TearDown() override {
        GameContent::instance().Clear();
        paths.reset();
    }
    // ASSERT_TRUE needs a void function and leaves only this helper when it fails. The failure is
    // still fatal for the test, so gtest skips the body after SetUp.
    static void Picture(const fs::path& file, int w, int h) {
        ASSERT_TRUE(engine::Texture2D(w, h).SaveToPng(file.string()));
    }
    static std::shared_ptr<EquipmentType> Equipment(const std::string& id) {
        return GameContent::instance().GetEquipmentTypeShared(id);
    }
    static std::shared_ptr<GearType> Gear(const std::string& id) { return GameContent::instance().GetGearTypeShared(id); }
    std::unique_ptr<TemporaryPaths> paths;
    fs::path root;
};

TEST_F(CatalogueIcons, EquipmentTakesThePackagedIconElseAPictureFileThatDecodes) {
    LogCapture log;
    auto cuffs = Equipment("eq_cuffs");
    auto icon = cuffs->Icon();
    ASSERT_TRUE(icon);
    // A 3 by 3 sprite can only be the packaged eq_cuffs.png among the pictures made here.
    EXPECT_EQ(icon->rect, engine::Rect(0, 0, 3, 3));
    EXPECT_EQ(icon->name, "eq_cuffs");
    // Taken after the first Icon() call, so any further lookup by the second call would change the
    // count.
    long lookups = engine::Resources::LookupCount();
    EXPECT_EQ(cuffs->Icon(), icon);  // cached: no second look on disk
    EXPECT_EQ(engine::Resources::LookupCount(), lookups);

    // eq_vest has no packaged icon, so its picture comes from the Vehicles folder. The sprite
    // covers the whole 4 by 2 picture, has its pivot in the centre and is named after the item.
    auto vest = Equipment("eq_vest")->Icon();
    ASSERT_TRUE(vest);
    EXPECT_EQ(vest->rect, engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(vest->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(vest->name, "eq_vest");
    // Counted before the failing items below, so it speaks only for the two successful ways to an
    // icon.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // 8 wide is the placeholder size, a broken file and a missing one give nothing.
    EXPECT_FALSE(Equipment("eq_tiny")->Icon());
    EXPECT_FALSE(Equipment("eq_broken")->Icon());
    // The file eq_gun_shop.png does not count for the plain id eq_gun.
    EXPECT_FALSE(Equipment("eq_gun")->Icon());
    // An id from data cannot reach a picture outside its folder.
    EXPECT_FALSE(Equipment("../secret")->Icon());
}

TEST_F(CatalogueIcons, GearIconIsTheShopIconOfItsFirstHighestPriorityItem) {
    LogCapture log;
    auto armed = Gear("ge_armed");
    EXPECT_EQ(armed->IconName, "eq_gun_shop");  // priorities 2, 5, 5: the first 5
    auto icon = armed->Icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->rect, engine::Rect(0, 0, 5, 4));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // eq_cuffs wins with priority 2 over 1 for eq_vest, but there is no eq_cuffs_shop picture. The
    // plain eq_cuffs.png is not used in its place, and the error names the chosen item.
    EXPECT_FALSE(Gear("ge_plain")->Icon());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Equipment with id: eq_cuffs, don't have icon  FOLDER WITH ICONS: "
                             "Resources/Graphics/Icons/Equipment/"));
}

TEST_F(CatalogueIcons, ItemsTheCatalogueDoesNotListAndOtherKindsHaveNoSprite) {
    LogCapture log;
    // The icon name points at a picture that exists, so the refusal can only come from the gear
    // not being in the catalogue.
    GearType custom;
    custom.Id = "ge_custom";
    custom.IconName = "eq_gun_shop";
    EXPECT_FALSE(custom.Icon());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gearType not exists in list allTypeGear"));
    EquipmentType stray;
    stray.Id = "eq_stray";
    EXPECT_FALSE(stray.Icon());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gearType not exists in list allTypeEquipent"));
    VehicleType car;
    car.Id = "eq_cuffs";  // an id with an icon does not make a vehicle an equipment item
    EXPECT_FALSE(GameContent::instance().GetSprite(car));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "add Here Code sprite is null"));

    // A set icon is kept and never looked up.
    auto own = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1));
    car.SetIcon(own);
    EXPECT_EQ(car.Icon(), own);
    // A player-made gear copying a catalogue gear takes its icon.
    custom.Type = ManagementObject::ObjectType::POLICE;
    // TryCopyValues reports through its result whether it copied, so the icon is compared only
    // after a success.
    ASSERT_TRUE(custom.TryCopyValues(*Gear("ge_armed")));
    // Reads the field rather than calling Icon(), which shows that the copy itself set it.
    EXPECT_EQ(custom.icon, Gear("ge_armed")->Icon());
}

TEST(ManagementObjectBuilder, IconNamesTheItemOnlyWhenGiven) {
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1));
    sprite->name = "eq_star";
    EquipmentType::EquipmentBuilder b;
    // A null icon leaves the name set before it alone. Had it cleared the name, "kept" would be
    // gone.
    b.SetIconName("kept").SetIcon(nullptr);
    EXPECT_EQ(b.Build().IconName, "kept");
    // The same builder goes on from "kept", so this also shows that a real sprite replaces an
    // earlier name with its own.
    EquipmentType withIcon = b.SetIcon(sprite).Build();
    EXPECT_EQ(withIcon.IconName, "eq_star");
    EXPECT_EQ(withIcon.icon, sprite);
}

TEST(PackagedCatalogueIcons, EveryEquipmentAndGearHasItsIcon) {
    // Its user folder goes with the test.
    TemporaryPaths paths("packaged-icons", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    GameContent& c = GameContent::instance();
    c.Clear();
    c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    // Capture starts before loading, so the counts at the end cover both reading the catalogue and
    // finding the icons.
    LogCapture log;
    c.LoadAllTypes();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(c.allTypeEquipent.empty());
    for (const auto& e : c.allTypeEquipent) EXPECT_TRUE(e->Icon()) << e->Id;
    for (const auto& g : c.GetAllGears()) EXPECT_TRUE(g->Icon()) << g->Id;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // The shared catalogue outlives this test, so its entries and their icons are dropped here.
    c.Clear();
}

}  // namespace
