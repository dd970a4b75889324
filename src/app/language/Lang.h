#pragma once
// The device and game languages and the language file codes they map to.
#include <optional>
#include <string>

class Lang {
public:
    // Two-letter code of the device's language ("zh" for either Chinese,
    // "sh" for Serbo-Croatian); "en" when the device names none.
    static std::string GetSysLang();
    // First two letters of the player's chosen language file code.
    static std::string GetGameLang();
    // The language file code a new player configuration starts with.
    static std::string GetDefaultLanguage();
    static std::string SysLangToIsoCode(const std::string& isoCode);
    // The Steam client's language names; no Steam client on this platform.
    static std::optional<std::string> GetSteamLanguage();
    static std::optional<std::string> SteamLangToIsoCode(const std::string& steamLang);
};
