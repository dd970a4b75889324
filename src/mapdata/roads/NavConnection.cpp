/*
 * Builds one direction of a road and moves its address text into a process-wide street table. The
 * constructor picks the first interior point, sizes the congestion segments, hands the address to
 * ReduceSize and then asks the capacity hook; GetAddress later joins street and house number
 * again. One mutex guards the street table, while the capacity hook sits outside it.
 */
#include "mapdata/roads/NavConnection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"

namespace {

// The streets of addresses by key, one entry per distinct text. Keys are
// handed out in order instead of taken from a string hash, so two streets
// never share an entry.
struct AddressTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::int32_t> keys;
    std::unordered_map<std::int32_t, std::string> texts;
    std::int32_t nextKey = 0;
};

AddressTable& Addresses() {
    static AddressTable table;
    return table;
}

NavConnection::CapacityLimit& CapacityHook() {
    static NavConnection::CapacityLimit hook;
    return hook;
}

}  // namespace

NavConnection::NavConnection(std::int64_t id_, bool isReverse_, NavNode* from_, NavNode* to_,
                             InteriorList interior, std::int16_t roadClass_, bool boundary_, float lengthM_,
                             std::optional<std::int64_t> districtId_, std::string address, std::uint32_t cost_)
    : id(id_), isReverse(isReverse_), from(from_), to(to_), cost(cost_),
      interiorNodes(interior ? std::move(interior) : std::make_shared<std::vector<CityPointNode*>>()),
      roadClass(roadClass_), boundary(boundary_), name(std::move(address)), districtId(districtId_) {
    // The list runs source to target, so with points A, B, C the forward road begins at A and the
    // reverse one at C.
    if (!interiorNodes->empty()) firstInteriorNode = isReverse ? interiorNodes->back() : interiorNodes->front();
    // A length of 0 or less becomes 3, which leaves at least one segment; 450 gives ceil(2.25) = 3
    // segments.
    lengthM = lengthM_ > 0 ? lengthM_ : 3.0f;
    congestion.assign(static_cast<std::size_t>(std::ceil(lengthM / 200.0f)), 0.0f);
    ReduceSize();
    roadCapacity = RoadCapacityLimit(*this);
}

void NavConnection::ReduceSize() {
    // A second call does nothing, since the first one replaced kOwnName with a key.
    if (name.empty() || hashName != kOwnName) return;
    // A house number is 1 to 4 digits, with no leading zero, after the last
    // space; anything else is kept whole.
    std::string_view street = name;
    const std::size_t space = name.rfind(' ');
    if (space != std::string::npos && space > 0) {
        const std::string_view digits = std::string_view(name).substr(space + 1);
        // "Elm Road 42" splits into "Elm Road" and 42, while "Elm Road 042" stays whole, so 0 is
        // free to mean no number.
        const bool number = !digits.empty() && digits.size() <= 4 && digits.front() != '0' &&
                            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number) {
            houseNumber = static_cast<std::uint16_t>(std::stoi(std::string(digits)));
            street = street.substr(0, space);
        }
    }
    AddressTable& t = Addresses();
    {
        std::lock_guard lock(t.mutex);
        auto [it, added] = t.keys.try_emplace(std::string(street), t.nextKey);
        if (added) t.texts.emplace(t.nextKey++, std::string(street));
        hashName = it->second;
    }
    name = {};
}

engine::Vector3 NavConnection::GetPoint() { return to ? to->position : engine::Vector3{}; }

std::string NavConnection::GetAddress() const {
    if (!name.empty() || hashName == kOwnName) return name;
    AddressTable& t = Addresses();
    std::lock_guard lock(t.mutex);
    auto it = t.texts.find(hashName);
    if (it == t.texts.end()) return {};
    return houseNumber > 0 ? it->second + " " + std::to_string(houseNumber) : it->second;
}

void NavConnection::CleanStatic2() {
    AddressTable& t = Addresses();
    std::lock_guard lock(t.mutex);
    // nextKey keeps counting, so a road that outlives the clearing finds no text for its old key
    // instead of a new street's.
    t.keys.clear();
    t.texts.clear();
}

std::size_t NavConnection::NameCount() {
    AddressTable& t = Addresses();
    std::lock_guard lock(t.mutex);
    return t.texts.size();
}

// Roads store their capacity when built, so a hook set later reaches only fresh RoadCapacityLimit
// calls and new roads.
void NavConnection::SetRoadCapacityLimit(CapacityLimit limit) { CapacityHook() = std::move(limit); }

float NavConnection::RoadCapacityLimit(const NavConnection& c) {
    return CapacityHook() ? CapacityHook()(c) : std::numeric_limits<float>::infinity();
}
