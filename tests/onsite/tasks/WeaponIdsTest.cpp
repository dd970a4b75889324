// Every weapon the packaged incident types can give a suspect is in the
// packaged equipment catalogue, the bare hand and the zombies' included.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "incidents/live/IncidentElements.h"

namespace {

const std::string kData = CONTROLROOM_DATA_DIR;

// Reads the catalogue folder itself, not its subfolders, and passes over files that are not XML or
// do not parse. Ids repeated in several files collapse into one.
std::set<std::string> CatalogueIds() {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/Catalogue")) {
        pugi::xml_document doc;
        if (entry.path().extension() != ".xml" || !doc.load_file(entry.path().c_str())) continue;
        for (pugi::xpath_node item : doc.select_nodes("//item")) ids.insert(item.node().attribute("id").value());
    }
    return ids;
}

// The quoted ids of every "weapon = ..." statement of a properties script.
std::set<std::string> WeaponIds(const std::string& script) {
    std::set<std::string> ids;
    for (std::size_t at = script.find("weapon"); at != std::string::npos; at = script.find("weapon", at + 1)) {
        // 6 is the length of "weapon". What follows, after spaces, must be an equals sign, so
        // "weaponPossibility" stops at its P and is skipped.
        std::size_t i = at + 6;
        while (i < script.size() && script[i] == ' ') ++i;
        if (i >= script.size() || script[i] != '=') continue;
        const std::size_t end = script.find(';', i);
        // The text between the equals sign and the semicolon, or all the rest without one. In
        // "weapon = 'eq_pistol';" they stand at 7 and 20, which gives 12 characters, the leading
        // space included.
        const std::string value = script.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        for (std::size_t q = value.find('\''); q != std::string::npos; q = value.find('\'', q + 1)) {
            const std::size_t close = value.find('\'', q + 1);
            // An opening quote without a partner ends the value; nothing is taken from it.
            if (close == std::string::npos) break;
            ids.insert(value.substr(q + 1, close - q - 1));
            // Moves on to the closing quote so that it is not read as the next opening one, which
            // would make " | 0.3:" an id between two drawn weapons.
            q = close;
        }
    }
    return ids;
}

TEST(PackagedWeapons, EverySuspectsWeaponIsInTheCatalogue) {
    const std::set<std::string> catalogue = CatalogueIds();
    // Stops the test here when the catalogue was not read, instead of reporting each suspect's
    // weapon as missing.
    ASSERT_TRUE(catalogue.count("e_fist")) << "the bare hand";
    EXPECT_TRUE(catalogue.count(IncidentSuspect::kZombieWeapon)) << "the zombies' weapon";
    int suspectsSeen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData + "/Incidents")) {
        pugi::xml_document doc;
        if (entry.path().extension() != ".xml" || !doc.load_file(entry.path().c_str())) continue;
        for (pugi::xpath_node node : doc.select_nodes("//suspect")) {
            ++suspectsSeen;
            for (const std::string& id : WeaponIds(node.node().attribute("properties").value()))
                EXPECT_TRUE(catalogue.count(id)) << entry.path().filename() << ": " << id;
        }
    }
    // Without this the test would pass on a folder in which no suspect was found.
    EXPECT_GT(suspectsSeen, 0);
}

TEST(PackagedWeapons, TheScanReadsSingleAndDrawnWeapons) {
    EXPECT_EQ(WeaponIds("bill = 3; weapon = 'eq_pistol';"), (std::set<std::string>{"eq_pistol"}));
    EXPECT_EQ(WeaponIds("weapon = [0.7:'eq_baton' | 0.3:'eq_pistol']; hp = 3;"),
              (std::set<std::string>{"eq_baton", "eq_pistol"}));
    EXPECT_TRUE(WeaponIds("weaponPossibility = 'x';").empty());
}

}  // namespace
