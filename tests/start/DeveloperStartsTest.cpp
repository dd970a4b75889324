/*
 * Runs the start classes that open a game without the city choice and checks the game they hand
 * over. Each test fills or borrows start data, calls InitializeManagement and then reads the
 * result through the fixture: the current game, the map's districts, the recorded unlocks, the
 * journal of calls and the log. The vehicle and gear catalogue is a shared singleton, so it is
 * filled before each test and emptied after it.
 */
#include <gtest/gtest.h>

#include "start/CustomStart.h"
#include "start/StartWithMultipleDistricts.h"
#include "start/StartWithoutChoosingCity.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "StartFixture.h"
#include "StartGames.h"

namespace {

class DeveloperStartsTest : public StartFixture {
protected:
    // The base fixture is set up first and taken down last, so the catalogue is only touched while
    // it stands. Both lists are cleared before filling, so entries left by other tests cannot be
    // unlocked here.
    void SetUp() override {
        StartFixture::SetUp();
        GameContent& content = GameContent::instance();
        content.allTypeVehicle.clear();
        content.allTypeGear.clear();
        // The third vehicle is in the catalogue but on no start's list, so it shows that a start
        // does not simply unlock everything there is.
        for (const char* id : {"ve_polcar", "ve_medvan", "ve_not_listed"}) {
            auto type = std::make_shared<VehicleType>();
            type->Id = id;
            content.allTypeVehicle.push_back(type);
        }
        auto gear = std::make_shared<GearType>();
        gear->Id = "ge_fixture";
        content.allTypeGear.push_back(gear);
    }
    void TearDown() override {
        GameContent::instance().allTypeVehicle.clear();
        GameContent::instance().allTypeGear.clear();
        StartFixture::TearDown();
    }
    // "Nowhere" is a district the city file lacks, so a start from this data plays Wola alone. The
    // two flags decide whether the vehicle and gear unlocks are made at all.
    std::shared_ptr<CustomStartData> Custom(bool vehicleSwap, bool gearSwap) {
        auto data = std::make_shared<CustomStartData>();
        data->cityName = "warsaw";
        data->cityDistricts = {"Wola", "Nowhere"};
        data->storyModule = "sm_fixture_custom";
        data->money = 1234;
        data->progressData->vehicleSwapUnlocked = vehicleSwap;
        data->progressData->gearSwapUnlocked = gearSwap;
        data->unlockedVehicles = {"ve_medvan"};
        return data;
    }
};

TEST_F(DeveloperStartsTest, TheFiveDistrictStartPlaysExactlyTheNamedDistrictsTheCityFileHas) {
    StartWithMultipleDistricts start;
    start.InitializeManagement();
    ASSERT_TRUE(Current());
    // The fixture city lacks "Fontvieille" and "Larvotto" and has "Beausoleil" besides.
    EXPECT_EQ(DistrictNames(map.districts), (std::vector<std::string>{"Monaco-Ville", "La Condamine", "Monte-Carlo"}));
    const ProgressData& progress = *Current()->progressData;
    EXPECT_TRUE(progress.vehicleSwapUnlocked && progress.gearSwapUnlocked && progress.defuseRobotUnlock);
    EXPECT_EQ(progress.maxUnlockedCareerStage, LevelDataCareerStage::MIDDLE);
    // One entry in the record is one unlock request, so the size counts requests and the entry
    // holds the ids.
    ASSERT_EQ(unlocks->vehicles.size(), 1u);
    EXPECT_EQ(unlocks->vehicles[0], (std::vector<std::string>{"ve_polcar", "ve_medvan"}))
        << "only listed vehicles the catalogue has";
    ASSERT_EQ(unlocks->gears.size(), 1u);
    EXPECT_EQ(unlocks->gears[0], (std::vector<std::string>{"ge_fixture"}));
    EXPECT_TRUE(Journaled("ShowManagementUI"));
}

TEST_F(DeveloperStartsTest, TheOneDistrictStartFindsTheCityWhateverTheLetterCase) {
    StartWithoutChoosingCity start;
    start.InitializeManagement();
    ASSERT_TRUE(Current());
    EXPECT_EQ(DistrictNames(map.districts), (std::vector<std::string>{"Monaco-Ville"}));
}

TEST_F(DeveloperStartsTest, ACustomStartWithVehicleSwapLockedUnlocksNoVehicles) {
    struct Case {
        bool vehicleSwap, gearSwap;
        std::size_t vehicleUnlocks, gearUnlocks;
    };
    for (const Case& c : {Case{false, false, 0, 0}, Case{true, false, 1, 0}, Case{false, true, 0, 1}}) {
        // The record grows with each start, so it is emptied per case. Otherwise the third case
        // would still see the vehicle request of the second.
        unlocks->vehicles.clear();
        unlocks->gears.clear();
        CustomStart start(Custom(c.vehicleSwap, c.gearSwap));
        start.InitializeManagement();
        ASSERT_TRUE(Current());
        EXPECT_EQ(unlocks->vehicles.size(), c.vehicleUnlocks);
        EXPECT_EQ(unlocks->gears.size(), c.gearUnlocks);
        // With no request recorded there is no first entry to read.
        if (c.vehicleUnlocks) {
            EXPECT_EQ(unlocks->vehicles[0], (std::vector<std::string>{"ve_medvan"}));
        }
    }
}

TEST_F(DeveloperStartsTest, ACustomStartPlaysTheDistrictsTheCityHasWithItsMoneyAndProgress) {
    auto data = Custom(true, true);
    CustomStart start(data);
    start.InitializeManagement();
    ASSERT_TRUE(Current());
    EXPECT_EQ(DistrictNames(map.districts), (std::vector<std::string>{"Wola"}));
    EXPECT_EQ(Current()->money, 1234);
    // This compares pointers: the game must hold the very progress object of the start data, not
    // an equal copy.
    EXPECT_EQ(Current()->progressData, data->progressData);
}

TEST_F(DeveloperStartsTest, AStartWhoseCityCannotBeReadIsRefusedWithAnError) {
    auto data = Custom(false, false);
    data->cityName = "../../etc/passwd";
    CustomStart outside(data);
    outside.InitializeManagement();
    data->cityName = "atlantis";
    CustomStart missing(data);
    missing.InitializeManagement();
    // Neither start got as far as handing over a game; both errors are looked for afterwards
    // because the log keeps the two.
    EXPECT_FALSE(Journaled("SetLevelData"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CustomStart: the city atlantis cannot be read"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CustomStart: the city ../../etc/passwd cannot be read"));
}

}  // namespace
