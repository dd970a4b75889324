#pragma once
// The story placeholders of call lines ("[[DISTRICT1]]", "[[ADDRESS_START]]",
// "[[DAUGHTER]]", ...) ask the events and the campaign that own the names. The
// story library fills the event entries when its events exist; until then
// each entry gives the text the event itself gives when it has nothing.
#include <functional>
#include <optional>
#include <string>

struct CallTextHooks {
    // The blackout event's chosen district of that index (0 to 2).
    std::function<std::string(int index)> districtName;
    // The VIP convoy's start and end addresses.
    std::function<std::string()> vipStartAddress;
    std::function<std::string()> vipEndAddress;
    // The campaign's daughter's name; none outside a campaign.
    std::function<std::optional<std::string>()> daughterName;
    // The campaign's wife's name; throws outside a campaign.
    std::function<std::string()> wifeName;

    // The table in use: the defaults above until an owner replaces an entry.
    static CallTextHooks& Get();
    // Back to the defaults (tests).
    static void Reset();
};
