/*
 * Turns a constant table of names and maximum values into AchievementID rows and answers lookups
 * in them. The list is built once, on the first call, and both lookups scan that same list. The
 * pointers they return therefore stay valid until static objects are destroyed at exit.
 */
#include "services/achievements/AchievementsConfig.h"

#include <cstdint>
#include <utility>

namespace {

// Holds only a literal pointer and an integer, so the whole table can be constexpr.
struct Row {
    const char* name;
    int32_t maxValue;
};

// Table order is the order the back-ends register and list them in.
constexpr Row kRows[] = {
    {"achiv_field", 0},          {"achiv_heart", 0},          {"achiv_valor", 0},
    {"achiv_meritorius", 0},     {"achiv_community", 0},      {"achiv_lifesaving", 0},
    {"achiv_driving", 50},       {"achiv_tactical", 0},       {"achiv_advanced", 0},
    {"achiv_sacrefice", 0},      {"achiv_honor", 0},          {"achiv_smile", 0},
    {"achiv_meds", 50},          {"achiv_fires", 50},         {"achiv_intern", 0},
    {"achiv_fast", 0},           {"achiv_heroism", 0},        {"achiv_memorial", 0},
    {"achiv_bravery", 0},        {"achiv_lead", 0},           {"achiv_emmerit", 0},
    {"achiv_envmerit", 50},      {"achiv_virtuti", 50},       {"achiv_local", 0},
    {"achiv_form", 10},          {"achiv_sc_blizzard", 0},    {"achiv_sc_earthquake", 0},
    {"achiv_sc_frankenstorm", 0}, {"achiv_sc_heat", 0},       {"achiv_sc_planecrash", 0},
    {"achiv_sc_shootout", 0},    {"achiv_sc_summit", 0},      {"achiv_sc_areafire_basic", 0},
    {"achiv_sc_areafire", 0},    {"achiv_sc_concert", 0},     {"achiv_sc_riot", 0},
    {"achiv_sc_tornado", 0},     {"achiv_sc_concordia", 0},   {"achiv_sc_rain", 0},
    {"achiv_sc_tsunami", 0},     {"achiv_sc_water_landing", 0}, {"achiv_sc_pandemic", 0},
    {"achiv_sc_last_duty", 0},   {"achiv_last_kills", 1000},  {"achiv_last_zone", 0},
};

}  // namespace

const std::vector<AchievementID>& AchievementsConfig::allAchievements() {
    // A function-local static is initialised once even if several threads arrive together, and the
    // const vector does not change afterwards.
    static const std::vector<AchievementID> rows = [] {
        std::vector<AchievementID> out;
        for (const auto& row : kRows) out.emplace_back(row.name, "", "", "", row.maxValue);
        return out;
    }();
    return rows;
}

// Compares whole strings, case included, row by row: "Achiv_form" does not match "achiv_form". The
// result points into the shared list, so the caller must not free it.
const AchievementID* AchievementsConfig::GetById(const std::string& id) {
    for (const AchievementID& row : allAchievements())
        if (row.Id() == id) return &row;
    return nullptr;
}

// The same scan over names; Row in AchievementsManager.cpp falls back to it when GetById finds
// nothing.
const AchievementID* AchievementsConfig::GetByName(const std::string& name) {
    for (const AchievementID& row : allAchievements())
        if (row.Name() == name) return &row;
    return nullptr;
}

