/*
 * Checks how the device's locale and Steam's language names become the codes of language files.
 * The locale cases work through environment variables, which a scoped helper sets before Lang is
 * asked and restores after each case.
 */
#include "app/language/Lang.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
public:
    LocaleEnv(const char* lcAll, const char* lang) {
        Save("LC_ALL", oldLcAll_);
        Save("LANG", oldLang_);
        Set("LC_ALL", lcAll);
        Set("LANG", lang);
    }
    // A variable that was unset before is removed again, not left as an empty string.
    ~LocaleEnv() {
        Set("LC_ALL", oldLcAll_ ? oldLcAll_->c_str() : nullptr);
        Set("LANG", oldLang_ ? oldLang_->c_str() : nullptr);
    }

private:
    // Copies the text, since a later setenv may invalidate the pointer; an unset variable leaves
    // the optional empty.
    static void Save(const char* name, std::optional<std::string>& to) {
        if (const char* v = std::getenv(name)) to = v;
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> oldLcAll_, oldLang_;
};

}  // namespace

// The two answers can differ: for it_IT the system language is still "it", while the file code
// falls back to en-US because there is no Italian file.
TEST(Lang, DeviceLanguageFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* sysLang;
        const char* fileCode;
    };
    const Case cases[] = {
        {nullptr, "fr_FR.UTF-8", "fr", "fr-FR"},
        {"de_AT.UTF-8", "fr_FR.UTF-8", "de", "de-DE"},  // LC_ALL wins
        {nullptr, "zh_TW.UTF-8", "zh", "zh-CN"},         // either Chinese
        {nullptr, "ko_KR.UTF-8", "ko", "ko-KO"},         // not ko-KR
        {nullptr, "it_IT.UTF-8", "it", "en-US"},         // no language file
        {"C", "POSIX", "en", "en-US"},
        {nullptr, nullptr, "en", "en-US"},
    };
    for (const Case& c : cases) {
        LocaleEnv env(c.lcAll, c.lang);
        EXPECT_EQ(Lang::GetSysLang(), c.sysLang) << (c.lang ? c.lang : "(none)");
        EXPECT_EQ(Lang::GetDefaultLanguage(), c.fileCode) << (c.lang ? c.lang : "(none)");
    }
}

TEST(Lang, NoDeviceLanguageLogsDefault) {
    LocaleEnv env(nullptr, nullptr);
    // The capture must exist before the call that logs.
    engine::LogCapture log;
    EXPECT_EQ(Lang::GetSysLang(), "en");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DEFAULT"));
}

TEST(Lang, SteamLanguageNames) {
    EXPECT_EQ(Lang::GetSteamLanguage(), std::nullopt);
    EXPECT_EQ(Lang::SteamLangToIsoCode("latam"), "es-ES");
    EXPECT_EQ(Lang::SteamLangToIsoCode("tchinese"), "zh-CN");
    EXPECT_EQ(Lang::SteamLangToIsoCode("koreana"), "ko-KO");
    // An unsupported name gives no value here, where the locale path falls back to English.
    EXPECT_EQ(Lang::SteamLangToIsoCode("italian"), std::nullopt);
}
