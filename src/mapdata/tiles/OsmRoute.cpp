/*
 * Interns street names: a route swaps its text for an integer key, and StreetName turns the key
 * back into text. One mutex guards both maps and the counter, and the maps are filled and emptied
 * together.
 */
#include "mapdata/tiles/OsmRoute.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

#include "foundation/random/RandomSource.h"

namespace {

struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::int32_t> keys;
    std::unordered_map<std::int32_t, std::string> texts;
    // Keys only grow, so a route reduced before a clean-up never reads a
    // street interned after it.
    std::int32_t nextKey = 0;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

void OsmRoute::ReduceSize() {
    // A route that already holds a key keeps it, so a repeated call changes nothing.
    if (name.empty() || hashName != kOwnName) return;
    NameTable& table = Names();
    {
        std::lock_guard lock(table.mutex);
        // The first "Main Street" takes key 0; a second route of that name finds the entry and
        // shares 0, leaving the counter alone.
        auto [it, added] = table.keys.try_emplace(name, table.nextKey);
        if (added) {
            table.texts.emplace(table.nextKey, name);
            ++table.nextKey;
        }
        hashName = it->second;
    }
    name = {};
    meta = {};
}

std::string OsmRoute::StreetName() const {
    if (!name.empty()) return name;
    if (hashName == kOwnName) return {};
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    auto it = table.texts.find(hashName);
    // A key from before CleanStatic2 finds no text and reads as no name.
    return it == table.texts.end() ? std::string() : it->second;
}

std::string OsmRoute::GetAddress() const { return GetAddress(GameRandom::Shared()); }

std::string OsmRoute::GetAddress(IRandomSource& random) const {
    std::string street = StreetName();
    if (street.empty()) return {};
    return street + " " + std::to_string(random.Range(1, 300));
}

void OsmRoute::CleanStatic2() {
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    table.keys.clear();
    table.texts.clear();
}

std::size_t OsmRoute::SharedNameCount() {
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    return table.texts.size();
}
