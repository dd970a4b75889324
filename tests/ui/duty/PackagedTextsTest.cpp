// Every text key the duty screen shows has an English text in the packaged
// language file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/toolkit/weather/WeatherSprites.h"
#include "ui/toolkit/weather/WeatherUIHelper.h"

namespace {

// Collects the fixed keys and those computed by the weather helpers over their whole input range.
// Being a set, it merges keys that several inputs share, which the size check in the test relies
// on.
std::set<std::string> DutyScreenKeys() {
    std::set<std::string> keys = {
        "text.descriptions.Strong",
        "text.descriptions.snow",
        "text.descriptions.Rain",
        "text.descriptions.No precipitation",
        "text.descriptions.Windless",
        "text.descriptions.Storm",
        "text.descriptions.Very Strong Wind",
        "text.descriptions.Strong Wind",
        "text.descriptions.Light Wind",
        "text.descriptions.Reputation",
        "text.descriptions.No reputation change",
        "text.descriptions.PublicOrderPopup",
        "text.descriptions.OkPopUp",
    };
    // The directions are taken as the numbers 0 to 15, so the enum has to stay contiguous from
    // zero for this cast to reach each one.
    for (int d = 0; d < 16; ++d)
        keys.insert(WeatherUIHelper::TowardsKey(static_cast<WeatherUIHelper::WindDirection>(d)));
    using Clouds = WeatherIcon::CloudsType;
    using Precipitation = WeatherIcon::PrecipitationType;
    // 2 * 3 * 4 = 24 icons are tried.
    for (bool day : {true, false})
        for (Clouds c : {Clouds::NONE, Clouds::CLOUDY, Clouds::OVERCAST})
            for (Precipitation p :
                 {Precipitation::NONE, Precipitation::SNOW, Precipitation::RAIN, Precipitation::STORM}) {
                WeatherIcon icon;
                icon.day = day;
                icon.clouds = c;
                icon.precipitation = p;
                keys.insert(WeatherSprites::NameKey(icon));
            }
    return keys;
}

TEST(DutyScreenTexts, EveryKeyHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in) << "the packaged English texts";
    const nlohmann::json texts = nlohmann::json::parse(in);
    const std::set<std::string> keys = DutyScreenKeys();
    // The set must hold 41 keys. The 24 icons may add only 12, so some of them share a name; a
    // direction or condition that fell onto another's key would lower the sum.
    EXPECT_EQ(keys.size(), 13u + 16u + 12u) << "every direction and condition has its own key";
    for (const std::string& key : keys) {
        // Must be an assertion that stops the test: operator[] on a const json object has
        // undefined behaviour for a key that is absent.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
}

TEST(DutyScreenTexts, TheUnitPanelsKeysHaveEnglishTexts) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    std::set<std::string> keys = {
        "text.descriptions.Top speed", "text.descriptions.Transport seats", "text.descriptions.Water capacity",
        "text.descriptions.ARMOR", "text.descriptions.Search bonus", "text.descriptions.Help injured bonus",
        "text.descriptions.Extinguish fire bonus", "text.descriptions.Technical work bonus",
        "text.descriptions.High altitude work bonus", "text.descriptions.Critical injury stabilization bonus",
        "text.descriptions.STUN", "text.descriptions.Patrol", "text.descriptions.Selected Unit",
        "text.descriptions.Selected Units", "text.descriptions.Units", "text.descriptions.All",
        "text.descriptions.POLICE", "text.descriptions.MEDICAL", "text.descriptions.FIRE", "text.descriptions.ARMY",
        "text.descriptions.Sort by name", "text.descriptions.Sort by status"};
    using O = SelectedUnitPanel::Order;
    // The order keys come from the panel itself, so a key renamed there is looked up under its new
    // name here.
    for (O order : {O::DeployOrder, O::MedicOrder, O::FireOrder, O::FireStationOrder, O::PoliceOrder})
        keys.insert(SelectedUnitPanel::OrderKey(order));
    // 22 keys listed above plus 5 orders; fewer would mean that an order shares its key with
    // another or with a listed one. A key added to the list has to raise this number.
    EXPECT_EQ(keys.size(), 27u);
    for (const std::string& key : keys) {
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
