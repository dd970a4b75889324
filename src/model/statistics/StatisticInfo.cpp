/*
 * Holds five counters of people, each reachable both by its own member and through the stats list.
 * The two routes share one object, so a value added through a member also shows in the list.
 * Adding another StatisticInfo goes line by line and skips a missing line, while EnsureLines
 * restores lines that are absent.
 */
#include "model/statistics/StatisticInfo.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

CR_REGISTER(StatisticInfo);

void StatisticInfo::Describe(engine::ClassBuilder<StatisticInfo>& c) {
    c.field("billed", &StatisticInfo::billed);
    c.field("dead", &StatisticInfo::dead);
    c.field("hospitalized", &StatisticInfo::hospitalized);
    c.field("healed", &StatisticInfo::healed);
    c.field("imprisoned", &StatisticInfo::imprisoned);
    c.field("stats", &StatisticInfo::stats);
}

StatisticInfo::StatisticInfo() {
    // These ids must match those in EnsureLines exactly, or a listed line is not found again and a
    // second one is made.
    billed = CreateNewStat("Billed");
    dead = CreateNewStat("Dead");
    hospitalized = CreateNewStat("Hospitalized");
    healed = CreateNewStat("Healed / Assisted");
    imprisoned = CreateNewStat("In jail");
}

std::shared_ptr<StatsInfo> StatisticInfo::CreateNewStat(const std::string& id) {
    auto line = std::make_shared<StatsInfo>(id, false);
    stats.push_back(line);
    return line;
}

void StatisticInfo::EnsureLines() {
    // A line missing from a save is taken from the list by its id, or made again
    // (at 0), so the adders never meet an empty line.
    struct Slot {
        std::shared_ptr<StatsInfo>* line;
        const char* id;
    };
    // Empty entries must go first: the search below reads the id of each entry it meets.
    std::erase(stats, nullptr);
    for (Slot slot : {Slot{&billed, "Billed"}, Slot{&dead, "Dead"}, Slot{&hospitalized, "Hospitalized"},
                      Slot{&healed, "Healed / Assisted"}, Slot{&imprisoned, "In jail"}}) {
        if (*slot.line) continue;
        auto listed = std::find_if(stats.begin(), stats.end(), [&](const auto& l) { return l->id == slot.id; });
        // Pointing the member at the listed object, not at a copy, keeps later additions visible
        // in the list.
        if (listed != stats.end()) {
            *slot.line = *listed;
            continue;
        }
        *slot.line = std::make_shared<StatsInfo>(slot.id, false);
        stats.push_back(*slot.line);
    }
}

namespace {
// A line missing on either side leaves the sum unchanged.
void AddLine(const std::shared_ptr<StatsInfo>& to, const std::shared_ptr<StatsInfo>& from) {
    if (to && from) to->AddValue(from->value);
}
}  // namespace

void StatisticInfo::Add(const StatisticInfo& other) {
    AddLine(dead, other.dead);
    AddLine(billed, other.billed);
    AddLine(healed, other.healed);
    AddLine(imprisoned, other.imprisoned);
    AddLine(hospitalized, other.hospitalized);
}

void StatisticInfo::AddImprisoned(const StatisticInfo& other) { AddLine(imprisoned, other.imprisoned); }
void StatisticInfo::AddHospitalized(const StatisticInfo& other) { AddLine(hospitalized, other.hospitalized); }
