// The fast nearest-address index of a provider: a quad tree of its roads and
// one of its buildings. Each leaf also holds the objects in a margin around
// its cell, so the nearest object across a cell border is usually found.
#include <limits>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/log/Log.h"
#include "mapdata/poi/POI.h"
#include "mapdata/tiles/CityData.h"

namespace {
// Caps FindLeaf's descent; each step goes one level down, so a sound tree ends long before.
constexpr int kMaxSteps = 100000001;

// The map is treated as flat: the rectangle's y axis holds world z, and height is ignored.
bool Contains(const engine::Rect& r, engine::Vector3 p) { return r.Contains({p.x, p.z}); }

bool HasStreetAddress(IObjectOnMap& object) {
    if (auto* route = dynamic_cast<OsmRoute*>(&object)) return !route->StreetName().empty();
    return !object.GetAddress().empty();
}

// The place in the leaf's list of the object nearest to the point among those
// with an address (the first of equals); -1 for none.
int NearestWithAddress(const POI::QuadTree& node, engine::Vector3 point) {
    std::size_t best = node.points.size();
    float bestD = std::numeric_limits<float>::max();
    const engine::Vector3* p = node.points.data();
    for (std::size_t i = 0, n = node.points.size(); i < n; ++i) {
        const float dx = p[i].x - point.x, dy = p[i].y - point.y, dz = p[i].z - point.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best == node.points.size() ? -1 : static_cast<int>(node.pointIndex[best]);
}

// Run once the leaf's list is complete: pointIndex stores places in that list, so reordering it
// later would make queries answer with the wrong object. If entries 0 and 2 of three have
// addresses, pointIndex is {0, 2}, and best point 1 leads to entry 2.
void FillLeaf(POI::QuadTree& node) {
    for (std::size_t i = 0; i < node.IObjecMapList.size(); ++i) {
        IObjectOnMap& o = *node.IObjecMapList[i];
        if (!HasStreetAddress(o)) continue;
        node.points.push_back(o.GetPoint());
        node.pointIndex.push_back(static_cast<std::uint32_t>(i));
    }
}
}  // namespace

int POI::RoadCount() const {
    const PoiObjects* roads = typeToArrayMap.Find(PoiType::ROAD);
    return roads ? static_cast<int>(roads->size()) : 0;
}

int POI::BuildingCount() const {
    const PoiObjects* buildings = typeToArrayMap.Find(PoiType::BUILDING);
    return buildings ? static_cast<int>(buildings->size()) : 0;
}

void POI::GenerateBeterPoi() {
    // With the setting off no tree is built, and GetNearestAddress1Fast ends in the linear search.
    if (!DevSection<OptimizationConfig>().useGetPoiFast) return;
    if (generateBeterPoi) engine::Log::Error("One time was generateBeterPOI shoud not invoke second time");
    // Both keys must exist before the loops below, which dereference what Find returns.
    for (PoiType type : {PoiType::ROAD, PoiType::BUILDING}) {
        if (!typeToArrayMap.ContainsKey(type)) {
            engine::Log::Warning("building not exists in this poi creat empty array");
            typeToArrayMap.Item(type, PoiObjects{});
        }
    }
    // Null entries are dropped because the build calls GetPoint on each object unchecked.
    PoiObjects roads;
    for (const auto& o : *typeToArrayMap.Find(PoiType::ROAD))
        if (o) roads.push_back(o);
    countRoad = RoadCount();
    quadTreeRoad = GenerateBeterPoiPart1(roads, roads, nullptr);
    PoiObjects buildings;
    for (const auto& o : *typeToArrayMap.Find(PoiType::BUILDING))
        if (o) buildings.push_back(o);
    countBuildings = BuildingCount();
    // Gives the building tree its own call budget instead of what the road tree left.
    GenerateBeterPoiPart1Count = 0;
    quadTreeBuilding = GenerateBeterPoiPart1(buildings, buildings, nullptr);
    generateBeterPoi = true;
}

// Builds one inner node and, by recursion, what lies under it. Without a given rectangle it
// measures the bounds of all; otherwise all goes unread. The returned node is never marked a leaf:
// with no objects it simply has no children.
std::unique_ptr<POI::QuadTree> POI::GenerateBeterPoiPart1(const PoiObjects& objects, const PoiObjects& all,
                                                          const engine::Rect* given) {
    // Counts calls over the whole tree, not depth. The null result leaves a gap in the parent,
    // which FindLeaf treats like an empty cell.
    if (GenerateBeterPoiPart1Count > 10000) {
        engine::Log::Error("GenerateBeterPoiPart1 rekurencja bad");
        return nullptr;
    }
    ++GenerateBeterPoiPart1Count;
    engine::Rect r;
    if (given) {
        r = *given;
    } else {
        float minX = std::numeric_limits<float>::max(), minZ = minX;
        float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
        for (const auto& o : all) {
            const engine::Vector3 p = o->GetPoint();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        if (all.empty()) minX = maxX = minZ = maxZ = 0;
        // The 0.005 border keeps the outermost objects inside and gives a single point an area: x
        // from 10 to 50 becomes start 9.995 and width 40.01.
        r = {minX - 0.005f, minZ - 0.005f, (maxX - minX) + 0.01f, (maxZ - minZ) + 0.01f};
    }
    const float a = r.x, b = r.y, w = r.width, h = r.height;
    auto node = std::make_unique<QuadTree>();
    std::unique_ptr<QuadTree> children[4];
    const engine::Rect cells[4] = {{a, b, w / 2, h / 2},
                                   {a + w / 2, b + h / 2, w / 2, h / 2},
                                   {a, b + h / 2, w / 2, h / 2},
                                   {a + w / 2, b, w / 2, h / 2}};
    // The area a child collects from is twice its cell in each direction. For the first child with
    // a = 0 and w = 100, the cell spans x 0 to 50 and the gather -25 to 75.
    const engine::Rect gathers[4] = {{a - w / 4, b - h / 4, w, h}, {a, b, w, h}, {a - w / 4, b + h / 4, w, h}, {a, b, w, h}};
    for (int i = 0; i < 4; ++i) {
        children[i] = std::make_unique<QuadTree>();
        children[i]->rect = cells[i];
        children[i]->rect2 = gathers[i];
    }
    for (const auto& o : objects) {
        const engine::Vector3 p = o->GetPoint();
        for (auto& child : children)
            if (Contains(child->rect2, p)) child->IObjecMapList.push_back(o);
    }
    bool anySmall = false;
    // One child at or under the bucket size stops the split for all four. With a bucket of 10000
    // and lists of 9000, 12000, 15000 and 30000, all become leaves, the 30000 one included.
    for (auto& child : children) anySmall = anySmall || static_cast<int>(child->IObjecMapList.size()) <= howMuchPoiinBucket;
    for (auto& child : children) {
        if (anySmall) {
            if (child->IObjecMapList.empty()) {
                child.reset();
            } else {
                child->leaft = true;
                FillLeaf(*child);
            }
        } else {
            // The assignment below replaces the child node, and the recursion sets rect but not
            // rect2, so rect2 is kept aside and restored.
            const engine::Rect cell = child->rect, gather = child->rect2;
            PoiObjects own = std::move(child->IObjecMapList);
            child = GenerateBeterPoiPart1(own, objects, &cell);
            if (child) child->rect2 = gather;
        }
    }
    node->q1 = std::move(children[0]);
    node->q2 = std::move(children[1]);
    node->q3 = std::move(children[2]);
    node->q4 = std::move(children[3]);
    node->rect = r;
    return node;
}

// Walks down to the leaf whose cell holds the point. Where no child covers it, the inner node
// reached is returned; its list is empty, which callers must test. The failed flag is set only
// when the step cap runs out.
const POI::QuadTree* POI::FindLeaf(const QuadTree* root, engine::Vector3 point, bool& failed) const {
    failed = false;
    const QuadTree* node = root;
    int steps = kMaxSteps;
    while (node && !node->leaft) {
        if (--steps <= 0) {
            engine::Log::Error("GetNearestAddress1Fast fail safty exit");
            failed = true;
            return nullptr;
        }
        const QuadTree* next = nullptr;
        // Descends by rect, since rect2 areas overlap; on a shared edge the first match wins.
        for (const QuadTree* child : {node->q1.get(), node->q2.get(), node->q3.get(), node->q4.get()})
            if (child && Contains(child->rect, point)) {
                next = child;
                break;
            }
        if (!next) break;
        node = next;
    }
    return node;
}

// Every failure returns an empty string, which tells GetNearestAddress1Fast to try its next
// source.
std::string POI::GetNearestAddress1Part1(engine::Vector3 point, PoiType type) {
    const QuadTree* root = nullptr;
    if (type == PoiType::BUILDING) root = quadTreeBuilding.get();
    else if (type == PoiType::ROAD) root = quadTreeRoad.get();
    else {
        engine::Log::Error("GetNearestAddress1Part1 wrong poiType poiType=" + std::string(ToString(type)));
        return {};
    }
    if (!root) {
        engine::Log::Error("GetNearestAddress1Part1 can not work not generate");
        return {};
    }
    if (!Contains(root->rect, point)) {
        engine::Log::Info("not search in tree");
        return {};
    }
    bool failed = false;
    const QuadTree* leaf = FindLeaf(root, point, failed);
    if (failed || !leaf) return {};
    if (leaf->IObjecMapList.empty()) {
        engine::Log::Warning("GetNearestAddress1Part1 fail empty list shoud not hapend");
        return {};
    }
    const int best = NearestWithAddress(*leaf, point);
    return best < 0 ? std::string() : leaf->IObjecMapList[static_cast<std::size_t>(best)]->GetAddress();
}

std::string POI::GetNearestAddress1Fast(engine::Vector3 point) {
    // A changed count is only logged; the search goes on with the trees as built.
    if (RoadCount() != countRoad) engine::Log::Error("road why count is not same");
    if (BuildingCount() != countBuildings) engine::Log::Error("building why count is not same");
    std::string address = GetNearestAddress1Part1(point, PoiType::BUILDING);
    // Roads are asked only when the building leaf gives nothing, so a building with an address
    // wins over a nearer road.
    if (address.empty()) address = GetNearestAddress1Part1(point, PoiType::ROAD);
    // Neither tree answered (no index, a point outside both, or a cell without
    // objects): the linear search still finds the nearest address.
    if (address.empty()) address = GetNearestAddress1(point);
    return address;
}

// Returns the input point when nothing with an address is found, so getting the same point back
// can mean no match. A type other than road or building gives a default vector instead.
engine::Vector3 POI::GetNearestPositionFast(PoiType type, engine::Vector3 point) {
    const QuadTree* root = nullptr;
    if (type == PoiType::BUILDING) root = quadTreeBuilding.get();
    else if (type == PoiType::ROAD) root = quadTreeRoad.get();
    else {
        engine::Log::Error("wrong poi type poiType=" + std::string(ToString(type)));
        return {};
    }
    const QuadTree* leaf = nullptr;
    bool failed = false;
    if (root && Contains(root->rect, point)) {
        leaf = FindLeaf(root, point, failed);
        if (failed) return point;
    }
    if (!leaf || leaf->IObjecMapList.empty()) {
        // No index, or a point the tree does not cover: scan the type's objects.
        const PoiObjects* list = typeToArrayMap.Find(type);
        if (!list) return point;
        std::shared_ptr<IObjectOnMap> best;
        float bestD = 0;
        for (const auto& o : *list) {
            if (!o || !HasStreetAddress(*o)) continue;
            const float d = (o->GetPoint() - point).SqrMagnitude();
            // The first candidate is taken through !best, so the starting 0 is never compared; the
            // strict less-than keeps the earlier of equals.
            if (!best || d < bestD) {
                best = o;
                bestD = d;
            }
        }
        return best ? best->GetPoint() : point;
    }
    const int best = NearestWithAddress(*leaf, point);
    return best < 0 ? point : leaf->IObjecMapList[static_cast<std::size_t>(best)]->GetPoint();
}
