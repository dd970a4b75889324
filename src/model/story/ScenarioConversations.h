#pragma once
// The call ids the game knows: the packaged lists (the second, "911" variant
// only when asked) and the calls that mods bring.
#include <functional>
#include <string>
#include <vector>

class ScenarioConversations {
public:
    // The packaged call ids, then (when asked) the packaged 911 call ids, then
    // every mod call id not yet in the list.
    static std::vector<std::string> GetAllCallsIds(bool with911Calls);
    static std::vector<std::string> GetAllCallsIdsFrom911();
    // The mods' call ids; the mod loader installs it (none without mods).
    static std::function<std::vector<std::string>()>& ModCallIds();
};
