// The seam map (docs/seams.md) is what the running game does: every slot, the
// file declaring it, the file whose install fills it and, for one left at its
// default, the known list's reason. Made from one run of the game, so a new
// seam or a moved install shows as a stale map; and no slot is filled from two
// places of the game, where the later install would silently win.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Seam.h"

void CompositionRootRunGame();

namespace {

// The game's own files; the tests' seam swap helper lives under src too.
bool InGame(const std::string& file) {
    return (file.starts_with("src/") || file.starts_with("engine/")) && file.find("/testing/") == std::string::npos;
}

std::vector<std::string> GameInstalls(const SeamBase::Record& record) {
    std::vector<std::string> files;
    for (const std::string& f : record.installedIn)
        if (InGame(f)) files.push_back(f);
    return files;
}

std::map<std::string, std::string> KnownReasons() {
    std::map<std::string, std::string> reasons;
    std::ifstream in(CR_KNOWN_DEFAULTS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line[0] == ' ' || line[0] == '\t') continue;
        const std::size_t end = line.find_first_of(" \t");
        const std::size_t reason = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
        reasons[line.substr(0, end)] = reason == std::string::npos ? "" : line.substr(reason);
    }
    return reasons;
}

std::string SeamMap() {
    const std::map<std::string, std::string> reasons = KnownReasons();
    std::ostringstream out;
    out << "# Seams\n\n"
           "Every slot where a library above fills in a service that code below calls, as one run of the\n"
           "whole game makes and fills them: the file declaring it, the file whose install fills it, and\n"
           "for a slot the game leaves at its default the reason of tests/game/seam_defaults_known.txt.\n"
           "Written by `make seam-map`; the suite fails when it is stale.\n\n"
           "| Seam | Declared in | Filled by | Left at its default because |\n"
           "|---|---|---|---|\n";
    for (const SeamBase::Record& record : SeamBase::Catalogue()) {
        std::string filled;
        for (const std::string& f : GameInstalls(record)) filled += (filled.empty() ? "" : ", ") + f;
        const auto reason = reasons.find(record.name);
        out << "| `" << record.name << "` | " << record.declaredIn << " | " << (!filled.empty() ? filled : record.ownBehaviour ? "(its own behaviour)" : "-")
            << " | " << (reason == reasons.end() ? "" : reason->second) << " |\n";
    }
    return out.str();
}

TEST(SeamMap, IsTheOneTheRunningGameMakes) {
    CompositionRootRunGame();
    const std::string made = SeamMap();
    if (std::getenv("CR_WRITE_SEAM_MAP")) {
        std::ofstream(CR_SEAM_MAP) << made;
        return;
    }
    std::ifstream in(CR_SEAM_MAP);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), made) << CR_SEAM_MAP << " is stale: `make seam-map` writes it again";
}

TEST(SeamMap, NoSlotIsFilledFromTwoPlacesOfTheGame) {
    CompositionRootRunGame();
    for (const SeamBase::Record& record : SeamBase::Catalogue()) {
        const std::vector<std::string> files = GameInstalls(record);
        if (files.size() < 2) continue;
        std::string list;
        for (const std::string& f : files) list += " " + f;
        ADD_FAILURE() << record.name << " is filled from" << list << ": one library owns a slot";
    }
}

}  // namespace
