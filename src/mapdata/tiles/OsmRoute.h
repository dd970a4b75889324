#pragma once
// One road or way between two map nodes.
//
// Street names are shared: once the road graph keeps a route it calls
// ReduceSize, which moves the name into one process-wide table and keeps only
// its key. The table is keyed by the full text (never by a hash of it), so
// two different streets never share an entry, and it may be filled and read
// from several threads.
#include <cstdint>
#include <optional>
#include <string>

#include "mapdata/tiles/OsmLine.h"

class IRandomSource;

struct OsmRoute : OsmLine {
    static constexpr std::int32_t kOwnName = -2;

    std::int64_t source = 0;
    std::int64_t target = 0;
    // Not stored: read by the road graph.
    bool isOneWay = false;
    bool isBridge = false;
    // Larger for larger roads; negative for ways that are not ordinary roads.
    std::int16_t roadClass = 0;
    // Empty: no name (or moved to the shared table).
    std::string name;
    // Not stored: the road lies outside the loaded tile range.
    bool boundary = false;
    // Not stored: the district the road was given to.
    std::optional<std::int64_t> districtId;

    // Moves a non-empty name into the shared table (tags are dropped too).
    void ReduceSize();
    // The street and a house number from 1 to 299, a new one on every call;
    // empty when the route has no street name.
    std::string GetAddress() const override;
    std::string GetNewAddress() const { return GetAddress(); }
    // The same, its house number drawn from the given stream.
    std::string GetAddress(IRandomSource& random) const;
    // The street name, held or shared; empty for none.
    std::string StreetName() const;
    std::int32_t HashName() const { return hashName; }

    // Empties the shared table; keys handed out before are never reused.
    static void CleanStatic2();
    static std::size_t SharedNameCount();

private:
    std::int32_t hashName = kOwnName;
};
