#pragma once
// Money texts in the currency of the city's country: the packaged table
// "/CountryCustomization/currencies.json" gives each country its symbol, exchange
// rate and optional suffix; cultures and number formats come from ICU.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

// The language codes the localisation names.
struct CommonLanguages {
    static constexpr std::string_view DEBUG = "en";
    static constexpr std::string_view EN_US = "en-US";
    static constexpr std::string_view PL = "pl-PL";
};

// A culture as the formatting uses it: its name ("de-DE") and the currency and
// number symbols that override the culture's own (empty: the culture's).
struct CultureInfo {
    std::string name;
    std::string currencySymbol;
    std::string currencyDecimalSeparator;
    std::string currencyGroupSeparator;
    std::string numberDecimalSeparator;
    std::string numberGroupSeparator;
    // The culture writes negative amounts in brackets.
    bool bracketNegative = false;

    // The culture of that name with its own symbols.
    static CultureInfo Make(const std::string& cultureName);
    // The culture's designator of the morning or the afternoon ("AM", "PM"),
    // empty where the culture's clock runs through 24 hours and has none.
    static std::string AmPmDesignator(const std::string& cultureName, bool afternoon);
};

class CurrencyCharacters {
public:
    struct CustomCurrency {
        std::string iso;
        std::string symbol;
        std::string format;
        float course = 0;
        // Absent and empty differ: any suffix divides the amount by ten.
        std::optional<std::string> suffix;
    };
    struct CustomCurrencys {
        std::string defaultSymbol;
        std::string defaultFormat;
        float defaultCourse = 1;
        std::vector<CustomCurrency> currencies;
    };

    static constexpr std::string_view kDefaultCulture = "de-DE";

    static void SetCurrentSymbol(const std::string& iso, const std::string& region);
    // Raised after each SetCurrentSymbol: money texts made before it (the
    // labels built with the screens) are written again.
    static inline engine::Event<> CurrencyChanged;
    // Null before the first SetCurrentSymbol.
    static const CultureInfo* GetCurrentCultureInfo();
    static const CustomCurrency* GetCustomCurrency();
    static std::int32_t ConvertCurrency(std::int32_t amount);
    static std::string GetFormattedAmount(std::int32_t amount);
    static std::string GetFormattedAmountWithSpace(std::int32_t amount);
    static void ChangeNegativeNumberPattern(CultureInfo& cultureInfo);

    // The table, read at first use from the packaged data folder; throws when
    // it cannot be read.
    static const CustomCurrencys& Currencies();
    // Reads another table and forgets the chosen culture and currency.
    static void LoadCurrencies(const std::string& path);
    // Parses a table; throws on a malformed one.
    static CustomCurrencys ParseCurrencies(std::string_view json);
};
