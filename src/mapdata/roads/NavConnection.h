#pragma once
// One direction of one road between two road nodes. Both directions of a
// route share its interior points (one list, one chain of point nodes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/poi/IObjectOnMap.h"

class CityPointNode;
class NavNode;

class NavConnection : public IObjectOnMap {
public:
    using InteriorList = std::shared_ptr<std::vector<CityPointNode*>>;
    static constexpr std::int32_t kOwnName = -2;

    NavConnection(std::int64_t id, bool isReverse, NavNode* from, NavNode* to, InteriorList interiorNodes,
                  std::int16_t roadClass, bool boundary, float lengthM, std::optional<std::int64_t> districtId,
                  std::string address, std::uint32_t cost);

    std::int64_t id = 0;
    bool isReverse = false;
    NavNode* from = nullptr;
    NavNode* to = nullptr;
    std::uint32_t cost = 0;
    CityPointNode* firstInteriorNode = nullptr;
    InteriorList interiorNodes;  // source-to-target order; never null
    std::int16_t roadClass = 0;
    float lengthM = 3;
    bool boundary = false;
    std::string name;
    std::int32_t hashName = kOwnName;
    // The house number of a shared address (0: none), kept here rather than in
    // the shared table: it is drawn anew at every load of the city.
    std::uint16_t houseNumber = 0;
    std::vector<float> congestion;
    float roadCapacity = 0;
    std::optional<std::int64_t> districtId;
    bool ignoreForTraffic = false;
    bool markFull = false;

    int lanes() const { return 1; }

    // Moves the address's street into the shared name table (its house number,
    // when it ends in one, into houseNumber).
    void ReduceSize();

    engine::Vector3 GetPoint() override;
    std::string GetAddress() const override;
    std::string GetName() const override { return GetAddress(); }
    void MarkFull() override { markFull = true; }
    bool GetMarkFull() override { return markFull; }
    void UnMarkFull() override { markFull = false; }

    // Empties the shared name table.
    static void CleanStatic2();
    static std::size_t NameCount();

    // The car capacity of a connection, given by the traffic display; without
    // one, roads have no capacity limit.
    using CapacityLimit = std::function<float(const NavConnection&)>;
    static void SetRoadCapacityLimit(CapacityLimit limit);
    static float RoadCapacityLimit(const NavConnection& connection);
};
