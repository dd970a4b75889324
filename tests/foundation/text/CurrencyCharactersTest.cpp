#include "foundation/text/CurrencyCharacters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace {

const std::string kTable = std::string(CONTROLROOM_TEST_DIR) + "/fixtures/CountryCustomization/currencies.json";

class CurrencyCharactersTest : public ::testing::Test {
protected:
    void SetUp() override { CurrencyCharacters::LoadCurrencies(kTable); }
    void TearDown() override { CurrencyCharacters::LoadCurrencies(kTable); }
};

TEST_F(CurrencyCharactersTest, ConvertsByTheCountryRate) {
    struct Case {
        const char* iso;
        int amount;
        int converted;
    };
    // The table's defaultCourse is 2.
    const Case cases[] = {
        {"PL", 1000, 2000},  // the rate is skipped for Poland
        {"gb", 1000, 500},   // 2 * 1000 / 4, the code compared ignoring case
        {"FR", 1000, 1000},  // rate 0: unchanged
        {"GB", 5, 2},        // 2.5 goes to the even neighbour
        {"GB", 7, 4},        // 3.5 too
        {"GB", -5, -2},
        {"SE", 1000, 200},   // an empty suffix still divides by ten
        {"CH", 1005, 201},
        {"IT", 1000, 1000},  // no entry
    };
    for (const Case& c : cases) {
        CurrencyCharacters::SetCurrentSymbol(c.iso, "");
        EXPECT_EQ(CurrencyCharacters::ConvertCurrency(c.amount), c.converted) << c.iso << " " << c.amount;
    }
}

TEST_F(CurrencyCharactersTest, FormatsInTheChosenCulture) {
    EXPECT_EQ(CurrencyCharacters::GetCurrentCultureInfo(), nullptr);
    EXPECT_EQ(CurrencyCharacters::ConvertCurrency(1234), 1234) << "nothing chosen yet: no conversion";
    EXPECT_NE(CurrencyCharacters::GetFormattedAmount(1234).find("1"), std::string::npos);

    engine::LogCapture log;
    CurrencyCharacters::SetCurrentSymbol("IT", "");
    ASSERT_NE(CurrencyCharacters::GetCurrentCultureInfo(), nullptr);
    EXPECT_EQ(CurrencyCharacters::GetCurrentCultureInfo()->name, "de-DE") << "no entry: the default culture";
    EXPECT_EQ(CurrencyCharacters::GetFormattedAmount(1000), "1.000\u00a0€");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Culture info by iso: de-DE"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Culture info sign: €"));

    CurrencyCharacters::SetCurrentSymbol("GB", "");
    const std::string name = CurrencyCharacters::GetCurrentCultureInfo()->name;
    EXPECT_TRUE(name.ends_with("-GB")) << name;
    EXPECT_EQ(CurrencyCharacters::GetCurrentCultureInfo()->currencySymbol, "£");
    const std::string pounds = CurrencyCharacters::GetFormattedAmount(4000);
    EXPECT_NE(pounds.find("£"), std::string::npos) << pounds;
    EXPECT_NE(pounds.find("2"), std::string::npos) << pounds;
    const std::string negative = CurrencyCharacters::GetFormattedAmount(-4000);
    EXPECT_EQ(negative.find('('), std::string::npos) << negative;
    EXPECT_NE(negative.find('-'), std::string::npos) << negative;
    EXPECT_EQ(CurrencyCharacters::GetFormattedAmountWithSpace(4000), " " + pounds);

    CurrencyCharacters::SetCurrentSymbol("CH", "");
    const std::string suffixed = CurrencyCharacters::GetFormattedAmount(2000000);
    EXPECT_TRUE(suffixed.ends_with(" k")) << suffixed;
    EXPECT_NE(suffixed.find("400.000"), std::string::npos) << "every separator is a dot: " << suffixed;
    CurrencyCharacters::SetCurrentSymbol("SE", "");
    EXPECT_EQ(CurrencyCharacters::GetFormattedAmount(1000).find(" k"), std::string::npos);
}

TEST(CultureDesignators, OnlyATwelveHourClockHasThem) {
    struct Case {
        const char* culture;
        bool afternoon;
        const char* designator;
    } cases[] = {{"en-US", false, "AM"}, {"en-US", true, "PM"}, {"pl-PL", false, ""}, {"pl-PL", true, ""},
                 {"de-DE", true, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CultureInfo::AmPmDesignator(c.culture, c.afternoon), c.designator) << c.culture << " " << c.afternoon;
}

TEST_F(CurrencyCharactersTest, HongKongRegionOverridesTheCode) {
    CurrencyCharacters::SetCurrentSymbol("CN", "香港 Hong Kong");
    ASSERT_NE(CurrencyCharacters::GetCustomCurrency(), nullptr);
    EXPECT_EQ(CurrencyCharacters::GetCustomCurrency()->iso, "HK");
    EXPECT_TRUE(CurrencyCharacters::GetCurrentCultureInfo()->name.ends_with("-HK"));
    EXPECT_EQ(CurrencyCharacters::ConvertCurrency(10), 20);
}

TEST_F(CurrencyCharactersTest, PackagedTableCoversThePackagedAndCommonCountries) {
    CurrencyCharacters::LoadCurrencies(std::string(CONTROLROOM_DATA_DIR) + "/CountryCustomization/currencies.json");
    const auto& table = CurrencyCharacters::Currencies();
    for (const char* iso : {"MC", "FR", "PL", "DE", "GB", "US", "CA"}) {
        const bool found = std::any_of(table.currencies.begin(), table.currencies.end(),
                                       [&](const auto& c) { return c.iso == iso; });
        EXPECT_TRUE(found) << iso;
    }
    CurrencyCharacters::SetCurrentSymbol("MC", "");
    EXPECT_EQ(CurrencyCharacters::ConvertCurrency(1500), 1500);
    EXPECT_EQ(CurrencyCharacters::GetCurrentCultureInfo()->currencySymbol, "€");
}

TEST_F(CurrencyCharactersTest, UnreadableTableThrows) {
    EXPECT_ANY_THROW(CurrencyCharacters::LoadCurrencies(kTable + ".missing"));
    EXPECT_ANY_THROW(CurrencyCharacters::ParseCurrencies("{\"currencies\": [1"));
}

}  // namespace
