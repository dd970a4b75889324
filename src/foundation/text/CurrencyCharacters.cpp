/*
 * Keeps one shared record of the currency table, the chosen culture and the chosen currency, and
 * turns integer amounts into money texts with it. SetCurrentSymbol picks the culture and the table
 * entry for a country, then raises CurrencyChanged. GetFormattedAmount converts an amount with the
 * entry's rate, prints it through a cached ICU formatter built from the culture's fields and
 * appends the entry's suffix. Before a country is chosen, amounts pass through unconverted and are
 * printed in ICU's default locale. The table is read on first need, and LoadCurrencies replaces it
 * and clears the choice.
 */
#include "foundation/text/CurrencyCharacters.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

namespace {

// The last two fields are set together by SetCurrentSymbol. A culture without a customCurrency
// means the country has no entry in the table, so amounts stay unconverted.
struct CurrencyState {
    std::optional<CurrencyCharacters::CustomCurrencys> table;
    std::optional<CultureInfo> cultureInfo;
    std::optional<CurrencyCharacters::CustomCurrency> customCurrency;
};

CurrencyState& State() {
    static CurrencyState state;
    return state;
}

// Folds byte by byte. The cast to unsigned char is required because tolower is undefined for
// negative char values, which UTF-8 bytes can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// A name ICU rejects as a language tag gives the default locale instead of an error.
icu::Locale LocaleOf(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    return U_FAILURE(status) ? icu::Locale::getDefault() : locale;
}

// Throws when ICU has no decimal currency format for the locale. Ownership leaves the first
// pointer only after that check, so a failed cast still frees the object.
std::unique_ptr<icu::DecimalFormat> CurrencyFormat(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || !decimal) throw std::runtime_error("no currency format for " + std::string(locale.getName()));
    format.release();
    return std::unique_ptr<icu::DecimalFormat>(decimal);
}

// The culture names of the platform, as "fr-MC", in its order.
const std::vector<std::string>& CultureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            std::string name = locales[i].getName();
            // ICU writes "fr_MC"; the hyphen is what lets SetCurrentSymbol match the ending "-MC".
            for (char& c : name)
                if (c == '_') c = '-';
            out.push_back(std::move(name));
        }
        return out;
    }();
    return names;
}

// An empty value keeps the symbol the locale already has, so a culture field left blank overrides
// nothing.
void SetSymbol(icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which,
               const std::string& value) {
    if (!value.empty()) symbols.setSymbol(which, icu::UnicodeString::fromUTF8(value));
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

// The separators stay empty here, which leaves the locale's own in force. Brackets are looked for
// only after the ';' that starts the negative half of a pattern: "¤#,##0.00;(¤#,##0.00)" sets
// bracketNegative, while a pattern without ';' gives -1 and leaves it false.
CultureInfo CultureInfo::Make(const std::string& cultureName) {
    CultureInfo culture;
    culture.name = cultureName;
    auto format = CurrencyFormat(LocaleOf(cultureName));
    culture.currencySymbol = ToUtf8(format->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
    icu::UnicodeString pattern;
    format->toPattern(pattern);
    const int32_t negative = pattern.indexOf(u';');
    culture.bracketNegative = negative >= 0 && pattern.indexOf(u'(', negative) >= 0;
    return culture;
}

// The locale's preferred hour cycle decides whether there is a designator at all. When ICU cannot
// answer, the English "AM" or "PM" is returned, so an empty result means a 24-hour clock or an
// empty ICU text, not a failure.
std::string CultureInfo::AmPmDesignator(const std::string& cultureName, bool afternoon) {
    const icu::Locale locale = LocaleOf(cultureName);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator) return afternoon ? "PM" : "AM";
    const UDateFormatHourCycle cycle = generator->getDefaultHourCycle(status);
    if (U_FAILURE(status)) return afternoon ? "PM" : "AM";
    if (cycle == UDAT_HOUR_CYCLE_23 || cycle == UDAT_HOUR_CYCLE_24) return "";
    icu::DateFormatSymbols symbols(locale, status);
    int32_t count = 0;
    const icu::UnicodeString* designators = U_FAILURE(status) ? nullptr : symbols.getAmPmStrings(count);
    if (!designators || count < 2) return afternoon ? "PM" : "AM";
    return ToUtf8(designators[afternoon ? 1 : 0]);
}

// ---- table ----------------------------------------------------------------------

CurrencyCharacters::CustomCurrencys CurrencyCharacters::ParseCurrencies(std::string_view json) {
    // The document is an object graph; "$type" and "$id" members are not fields.
    const auto doc = nlohmann::json::parse(json);
    CustomCurrencys table;
    table.defaultSymbol = doc.value("defaultSymbol", "");
    table.defaultFormat = doc.value("defaultFormat", "");
    table.defaultCourse = doc.value("defaultCourse", 1.0f);
    if (doc.contains("currencies")) {
        const auto& list = doc.at("currencies");
        // The list may be a plain array or an object that holds the array under "$values".
        const auto& items = list.is_object() && list.contains("$values") ? list.at("$values") : list;
        for (const auto& entry : items) {
            CustomCurrency c;
            c.iso = entry.value("iso", "");
            c.symbol = entry.value("symbol", "");
            c.format = entry.value("format", "");
            // A missing rate becomes 0, which ConvertCurrency takes as "do not convert" and so
            // never divides by.
            c.course = entry.value("course", 0.0f);
            // A missing or null suffix must stay absent rather than become empty, because
            // ConvertCurrency divides by ten for an empty one too.
            if (entry.contains("suffix") && entry.at("suffix").is_string()) c.suffix = entry.at("suffix").get<std::string>();
            table.currencies.push_back(std::move(c));
        }
    }
    return table;
}

const CurrencyCharacters::CustomCurrencys& CurrencyCharacters::Currencies() {
    CurrencyState& s = State();
    if (!s.table) s.table = ParseCurrencies(ReadText(engine::Paths::DataDir() + "/CountryCustomization/currencies.json"));
    return *s.table;
}

// The state is cleared before the file is read. If reading or parsing throws, the old table is
// gone too, and the next Currencies call reads the packaged one. CurrencyChanged is not raised
// here.
void CurrencyCharacters::LoadCurrencies(const std::string& path) {
    CurrencyState& s = State();
    s = CurrencyState{};
    s.table = ParseCurrencies(ReadText(path));
}

// ---- culture and currency -------------------------------------------------------------

void CurrencyCharacters::SetCurrentSymbol(const std::string& isoCode, const std::string& region) {
    // Fetched first, so a table that cannot be read throws before the current choice is touched.
    const CustomCurrencys& table = Currencies();
    CurrencyState& s = State();
    // This region text overrides whatever code was passed in.
    const std::string iso = region == "香港 Hong Kong" ? std::string("HK") : isoCode;

    std::string cultureName(kDefaultCulture);
    const std::string ending = "-" + iso;
    // The first culture ending in the country code wins: "AT" looks for "-AT" and can take
    // "de-AT". The hyphen keeps a bare language name such as "de" from matching the code "DE".
    // Without a match the default culture stays.
    for (const std::string& name : CultureNames())
        if (name.size() > ending.size() && EqualsIgnoreCase(std::string_view(name).substr(name.size() - ending.size()), ending)) {
            cultureName = name;
            break;
        }

    // Cleared before the search, so a country missing from the table does not keep the previous
    // country's currency.
    s.customCurrency.reset();
    for (const CustomCurrency& entry : table.currencies)
        if (EqualsIgnoreCase(entry.iso, iso)) {
            s.customCurrency = entry;
            break;
        }

    if (s.customCurrency) {
        CultureInfo culture = CultureInfo::Make(cultureName);
        try {
            culture.currencySymbol = s.customCurrency->symbol;
            // With a suffix, both separators become dots. AmountFormat prints no fraction digits,
            // so only the grouping dot shows, as in "2.000".
            if (s.customCurrency->suffix && !s.customCurrency->suffix->empty()) {
                culture.currencyDecimalSeparator = ".";
                culture.currencyGroupSeparator = ".";
                culture.numberDecimalSeparator = ".";
                culture.numberGroupSeparator = ".";
            }
        } catch (const std::exception& e) {
            engine::Log::Error("try catch 1 SetCurrentSymbol");
            engine::Log::Exception(e);
        }
        s.cultureInfo = std::move(culture);
    } else {
        // Without a table entry the default culture is used, even if a culture for the country was
        // found above.
        s.cultureInfo = CultureInfo::Make(std::string(kDefaultCulture));
    }
    ChangeNegativeNumberPattern(*s.cultureInfo);
    engine::Log::Info(fmt::format("Culture info by iso: {0}", s.cultureInfo->name));
    engine::Log::Info(fmt::format("Culture info sign: {0}", s.cultureInfo->currencySymbol));
    // Raised last, so that listeners which rewrite their texts already read the new culture and
    // currency.
    CurrencyChanged.Invoke();
}

void CurrencyCharacters::ChangeNegativeNumberPattern(CultureInfo& cultureInfo) {
    // Brackets become a leading minus sign; the symbol keeps its side.
    cultureInfo.bracketNegative = false;
}

// The pointer refers to the shared state: a later SetCurrentSymbol changes what it shows, and
// LoadCurrencies ends its validity.
const CultureInfo* CurrencyCharacters::GetCurrentCultureInfo() {
    const auto& culture = State().cultureInfo;
    return culture ? &*culture : nullptr;
}

const CurrencyCharacters::CustomCurrency* CurrencyCharacters::GetCustomCurrency() {
    const auto& entry = State().customCurrency;
    return entry ? &*entry : nullptr;
}

std::int32_t CurrencyCharacters::ConvertCurrency(std::int32_t amount) {
    const CustomCurrency* entry = GetCustomCurrency();
    if (!entry || entry->course == 0) return amount;
    float x = Currencies().defaultCourse * static_cast<float>(amount);
    if (!EqualsIgnoreCase(entry->iso, "pl")) x = x / entry->course;
    // Halves go to the even neighbour (the default floating-point rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(x));
    const auto value = static_cast<std::int32_t>(rounded);
    // Integer division drops the remainder toward zero, so 25 gives 2 and -25 gives -2.
    return entry->suffix ? value / 10 : value;
}

namespace {

// The amount formatter of a culture, made as the culture's fields ask.
std::unique_ptr<icu::DecimalFormat> AmountFormat(const CultureInfo* culture) {
    const icu::Locale locale = culture ? LocaleOf(culture->name) : icu::Locale::getDefault();
    auto format = CurrencyFormat(locale);
    if (culture) {
        icu::DecimalFormatSymbols symbols(*format->getDecimalFormatSymbols());
        SetSymbol(symbols, icu::DecimalFormatSymbols::kCurrencySymbol, culture->currencySymbol);
        SetSymbol(symbols, icu::DecimalFormatSymbols::kMonetarySeparatorSymbol, culture->currencyDecimalSeparator);
        SetSymbol(symbols, icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol, culture->currencyGroupSeparator);
        SetSymbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, culture->numberDecimalSeparator);
        SetSymbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, culture->numberGroupSeparator);
        format->setDecimalFormatSymbols(symbols);
        if (!culture->bracketNegative) {
            icu::UnicodeString pattern;
            format->toPattern(pattern);
            const int32_t negative = pattern.indexOf(u';');
            // Keeping only the half before ';' makes ICU write negatives as the positive form with
            // a minus sign.
            if (negative >= 0) {
                UErrorCode status = U_ZERO_ERROR;
                format->applyPattern(pattern.tempSubString(0, negative), status);
            }
        }
    }
    // Must follow applyPattern, which sets the fraction digits again from the pattern.
    format->setMinimumFractionDigits(0);
    format->setMaximumFractionDigits(0);
    return format;
}

// The last culture's formatter, kept: making one reads the locale's data, and
// amounts come many at a time (a list's prices in one frame). Keyed by every
// field it was made from, so a changed culture makes a new one.
const icu::DecimalFormat& CachedAmountFormat(const CultureInfo* culture) {
    thread_local std::string key;
    thread_local std::unique_ptr<icu::DecimalFormat> format;
    std::string wanted;
    if (culture) {
        // The zero byte after each field keeps neighbours apart; otherwise "a" then "bc" would
        // give the same key as "ab" then "c".
        for (const std::string* field : {&culture->name, &culture->currencySymbol, &culture->currencyDecimalSeparator,
                                         &culture->currencyGroupSeparator, &culture->numberDecimalSeparator,
                                         &culture->numberGroupSeparator}) {
            wanted += *field;
            wanted += '\0';
        }
        wanted += culture->bracketNegative ? '1' : '0';
    } else {
        // Without a culture the key follows ICU's default locale, so changing that locale also
        // makes a new formatter.
        wanted = std::string("\1") + icu::Locale::getDefault().getName();
    }
    if (!format || wanted != key) {
        // The formatter is replaced before the key. If making it throws, the old pair still
        // belongs together.
        format = AmountFormat(culture);
        key = std::move(wanted);
    }
    return *format;
}

}  // namespace

// The suffix goes after everything the formatter wrote, including a trailing currency symbol. An
// empty suffix adds nothing, though ConvertCurrency has already divided by ten for it.
std::string CurrencyCharacters::GetFormattedAmount(std::int32_t amount) {
    const std::int32_t value = ConvertCurrency(amount);
    const icu::DecimalFormat& format = CachedAmountFormat(GetCurrentCultureInfo());
    icu::UnicodeString out;
    format.format(static_cast<int32_t>(value), out);
    std::string text = ToUtf8(out);
    const CustomCurrency* entry = GetCustomCurrency();
    if (entry && entry->suffix && !entry->suffix->empty()) text = fmt::format("{0}{1}", text, *entry->suffix);
    return text;
}

std::string CurrencyCharacters::GetFormattedAmountWithSpace(std::int32_t amount) {
    return fmt::format(" {0}", GetFormattedAmount(amount));
}
