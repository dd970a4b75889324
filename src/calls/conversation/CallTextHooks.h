#pragma once
// The story placeholders of call lines ("[[DISTRICT1]]", "[[ADDRESS_START]]",
// "[[DAUGHTER]]", ...) ask the events and the campaign that own the names. The
// story library fills the event entries when its events exist; until then
// each entry gives the text the event itself gives when it has nothing.
#include <functional>
#include <optional>
#include <string>
#include "engine/core/Seam.h"

struct CallTextHooks {
    // The blackout event's chosen district of that index (0 to 2).
    SeamFn<std::string(int index)> districtName{"CallTextHooks::districtName"};
    // The VIP convoy's start and end addresses.
    SeamFn<std::string()> vipStartAddress{"CallTextHooks::vipStartAddress"};
    SeamFn<std::string()> vipEndAddress{"CallTextHooks::vipEndAddress"};
    // The campaign's daughter's name; none outside a campaign.
    SeamFn<std::optional<std::string>()> daughterName{"CallTextHooks::daughterName"};
    // The campaign's wife's name; throws outside a campaign.
    SeamFn<std::string()> wifeName{"CallTextHooks::wifeName"};

    // The table in use: the defaults above until an owner replaces an entry.
    static CallTextHooks& Get();
    // Back to the defaults (tests).
    static void Reset();
};
