/*
 * Prepares the parts of a report that must be converted before they are posted: it drops a save
 * that is too long, encodes the screenshot's bytes as text and writes the whole as one JSON
 * document.
 */
#include "services/errors/ErrorData.h"
#include "foundation/serialization/Json.h"

// The longest save kept is 52254099 bytes, as twice that is 104508198; a longer one is left out
// whole, not cut short.
std::string ErrorData::SaveToSend(const std::string& save) {
    return save.size() * 2 <= kMaxSaveDoubleLength ? save : std::string();
}

// ordered_json keeps the fields as inserted, where plain json would sort them by name.
std::string ErrorData::ToJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const SystemDataEntry& e : systemData.entries) entries.push_back({{"name", e.name}, {"value", e.value}});
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const ErrorLog& l : log)
        lines.push_back({{"severity", l.severity}, {"condition", l.condition}, {"stacktrace", l.stacktrace}});
    nlohmann::ordered_json doc = {{"systemData", {{"entries", entries}}},
                                  {"userData", userData},
                                  {"screenshot", screenshot},
                                  {"log", lines},
                                  {"userDescription", userDescription},
                                  {"lastSave", lastSave}};
    // A log line may hold any bytes; the report is sent all the same.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts stop a byte of 0x80 or more from being sign-extended over its neighbours' bits
        // where char is signed.
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    // One or two bytes are left over: "Ma" becomes "TWE=" and "M" alone "TQ==".
    if (i < bytes.size()) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
