/*
 * Turns the locale environment into a two-letter code, and that code into the language file code a
 * new player starts with. Unmatched input falls back to English on the device path but gives an
 * empty optional on the Steam path, where a caller can tell "no match" from English.
 */
#include "app/language/Lang.h"

#include <cctype>
#include <cstdlib>

#include "app/config/Config.h"
#include "engine/log/Log.h"

std::string Lang::GetSysLang() {
    // The desktop's language comes from the locale environment, LC_ALL first.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX") continue;
        std::string code(value);
        // Cuts off territory, encoding and modifier: "de_DE.UTF-8" becomes "de". A value with none
        // of these marks stays whole, since npos takes the full string.
        code = code.substr(0, code.find_first_of("_.@-"));
        for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (code == "zh") return "zh";
        if (code == "sh" || code == "hbs") return "sh";
        // A code of another length is passed over, and the loop tries LANG before settling for
        // "en".
        if (code.size() == 2) return code;
    }
    engine::Log::Info("DEFAULT");
    return "en";
}

std::string Lang::GetGameLang() { return Config::instance().playerConfig.preferredLanguage.substr(0, 2); }

std::string Lang::GetDefaultLanguage() { return SysLangToIsoCode(GetSysLang()); }

std::string Lang::SysLangToIsoCode(const std::string& isoCode) {
    if (isoCode == "fr") return "fr-FR";
    if (isoCode == "de") return "de-DE";
    if (isoCode == "es") return "es-ES";
    if (isoCode == "ru") return "ru-RU";
    if (isoCode == "pl") return "pl-PL";
    if (isoCode == "zh") return "zh-CN";
    if (isoCode == "ko") return "ko-KO";
    // Codes without a line above, "sh" among them, end up here.
    return "en-US";
}

std::optional<std::string> Lang::GetSteamLanguage() { return std::nullopt; }

std::optional<std::string> Lang::SteamLangToIsoCode(const std::string& steamLang) {
    if (steamLang == "english") return "en-US";
    if (steamLang == "french") return "fr-FR";
    if (steamLang == "german") return "de-DE";
    if (steamLang == "spanish" || steamLang == "latam") return "es-ES";
    if (steamLang == "russian") return "ru-RU";
    if (steamLang == "polish") return "pl-PL";
    if (steamLang == "schinese" || steamLang == "tchinese") return "zh-CN";
    if (steamLang == "koreana") return "ko-KO";
    return std::nullopt;
}
