/*
 * Keeps one ordered list of counters keyed by owner, which logging and resetting both walk from
 * front to back.
 */
#include "model/duty/DutyDiagnostics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace DutyDiagnostics {
namespace {

// Built on first use, so Add works even during static initialisation.
std::vector<std::pair<std::string, Counters>>& List() {
    static std::vector<std::pair<std::string, Counters>> list;
    return list;
}

}  // namespace

void Add(const std::string& owner, Counters counters, bool leading) {
    auto& list = List();
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == owner; });
    // A replaced entry keeps its place, whatever leading says. Among new leading entries, the one
    // added last comes first.
    if (it != list.end())
        it->second = std::move(counters);
    else if (leading)
        list.emplace(list.begin(), owner, std::move(counters));
    else
        list.emplace_back(owner, std::move(counters));
}

void Remove(const std::string& owner) {
    std::erase_if(List(), [&](const auto& e) { return e.first == owner; });
}

void LogAll() {
    // The callbacks must not call Add or Remove, since changing the vector would invalidate this
    // loop. An empty function is skipped because calling it would throw.
    for (const auto& [owner, counters] : List())
        if (counters.log) counters.log();
}

void ResetAll() {
    for (const auto& [owner, counters] : List())
        if (counters.reset) counters.reset();
}

}  // namespace DutyDiagnostics
