#include "model/story/ScenarioConversations.h"

#include <algorithm>

#include "foundation/assets/TmpTextResorces.h"

std::vector<std::string> ScenarioConversations::GetAllCallsIds(bool with911Calls) {
    const TmpTextResorces& index = TmpTextResorces::Get();
    std::vector<std::string> ids = index.allCallsIdsAllCallsIds;
    if (with911Calls) {
        const auto& calls911 = index.allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls;
        ids.insert(ids.end(), calls911.begin(), calls911.end());
    }
    if (const auto& mods = ModCallIds())
        for (const auto& id : mods())
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

std::vector<std::string> ScenarioConversations::GetAllCallsIdsFrom911() {
    return TmpTextResorces::Get().allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls;
}

SeamFn<std::vector<std::string>()>& ScenarioConversations::ModCallIds() {
    static SeamFn<std::vector<std::string>()> ids{"ScenarioConversations::ModCallIds"};
    return ids;
}

namespace {
// Made with the program, not when a duty's call list first asks for it: the
// seam map, made from what the registry holds, then lists it whatever ran
// before (a game that never built a call list left it out).
[[maybe_unused]] const auto& modCallIdsMadeAtStart = ScenarioConversations::ModCallIds();
}  // namespace

bool ScenarioConversations::IsCallFrom911(const std::string& id) { return id.starts_with("c_911"); }

bool ScenarioConversations::AreSameGenTypes(const std::string& a, const std::string& b) {
    return a.size() >= 5 && b.size() >= 5 && a.compare(0, 5, b, 0, 5) == 0;
}
