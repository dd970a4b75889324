#pragma once
// The error report as the endpoint receives it: the device's system data, the
// screenshot, the captured log, the player's description and the last save.
#include <cstdint>
#include <string>
#include <vector>

struct SystemDataEntry {
    std::string name;
    std::string value;
};

struct SystemData {
    std::vector<SystemDataEntry> entries;
};

struct ErrorLog {
    std::string severity;  // never filled: the level shows only in the dialog
    std::string condition;
    std::string stacktrace;
};

struct ErrorData {
    // The longest save sent along: twice its length must stay within this.
    static constexpr std::size_t kMaxSaveDoubleLength = 104508199;

    SystemData systemData;
    std::string userData;  // never filled
    std::string screenshot;  // Base64 of a JPEG
    std::vector<ErrorLog> log;
    std::string userDescription;
    std::string lastSave;

    // The save, when it is short enough to send; else empty.
    static std::string SaveToSend(const std::string& save);
    // Compact JSON, the fields in this order.
    std::string ToJson() const;
};

// Standard Base64 with padding.
std::string Base64(const std::string& bytes);
