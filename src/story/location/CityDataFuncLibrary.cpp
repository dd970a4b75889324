/*
 * Derives new locations from a given one or from coordinates, for script expressions and C++
 * callers: a road point at some distance, a point of interest of a kind, a spot close by or the
 * end of an adjoining road. Near and NearAtPoi also link the result and its source to each other.
 * Where no road fits, the road searches fall back to the starting position, while a failed
 * point-of-interest search gives null. A null location raises an ExprError.
 */
#include "story/location/CityDataFuncLibrary.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/IncidentInstance.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/tiles/CityData.h"

CR_REGISTER(CityDataFuncLibrary);
CR_REGISTER(FakeCityDataFuncLibrary);

// Only Near, NearAtPoi and AtPos are marked callable from scripts; the rest are merely registered.
void CityDataFuncLibrary::Describe(engine::ClassBuilder<CityDataFuncLibrary>& c) {
    using L = CityDataFuncLibrary;
    c.method("Near", &L::Near).scriptCallable().params({"location"});
    c.method("NearAtPoi", &L::NearAtPoi).scriptCallable().params({"location", "kindName", "range"});
    c.method("AtPos", &L::AtPos).scriptCallable().params({"x", "y", "z"});
    c.method("NearInPerimeter", &L::NearInPerimeter).params({"location"});
    c.method("NearByRoad", &L::NearByRoad).params({"location"});
    c.method("Log", &L::Log).params({"text"});
}

void FakeCityDataFuncLibrary::Describe(engine::ClassBuilder<FakeCityDataFuncLibrary>& c) {
    c.method("Near", &FakeCityDataFuncLibrary::Near).scriptCallable().params({"location"});
}

namespace {

// Takes over all other fields of the source but clears both links, as otherwise the copy would
// carry the source's ties to locations derived earlier.
std::shared_ptr<Location> Copy(const Location& location, engine::Vector3 position,
                               std::shared_ptr<NavConnection> road) {
    auto made = std::make_shared<Location>(location);
    made->position = position;
    made->road = std::move(road);
    made->cityDataFuncLibraryNearLocation.reset();
    made->cityDataFuncLibraryNearLocationSecondWay.reset();
    return made;
}

// Neither pointer may be null. A source has room for one derived location, so a second call for
// the same source replaces the first one's entry.
void Link(const std::shared_ptr<Location>& from, const std::shared_ptr<Location>& derived) {
    derived->cityDataFuncLibraryNearLocation = from;
    from->cityDataFuncLibraryNearLocationSecondWay = derived;
}

std::shared_ptr<Location> Required(std::shared_ptr<Location> location, const char* function) {
    if (!location) throw ExprError(fmt::format("{} was given no location", function));
    return location;
}

PoiType KindNamed(const std::string& name) {
    std::string upper = name;
    // The name's case is ignored, as it is compared in upper case with the enum's member names.
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [member, value] : engine::typeOf<PoiType>()->enumMembers)
        if (member == upper) return static_cast<PoiType>(value);
    throw ExprError(fmt::format("'{}' is no point-of-interest kind", name));
}

}  // namespace

// Null when no pathfinder is active, it has no graph, or its first graph is no RoadGraph; callers
// must check.
RoadGraph* CityDataFuncLibrary::Roads() {
    engine::Pathfinder* paths = engine::Pathfinder::Active();
    if (!paths || paths->GraphCount() == 0) return nullptr;
    return dynamic_cast<RoadGraph*>(paths->Graph(0));
}

std::shared_ptr<Location> CityDataFuncLibrary::NearStatic(const Location& location) {
    engine::Log::Info("12CityDataFuncLibraryNear");
    return NearByRoadVersion2(location);
}

// Never returns null: without a road graph or a point between the configured distances, the copy
// keeps the source's position and an error is logged.
std::shared_ptr<Location> CityDataFuncLibrary::NearByRoadVersion2(const Location& location) {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    engine::Vector3 position = location.position;
    CityPointNode* point = nullptr;
    if (RoadGraph* roads = Roads())
        point = roads->GetNerestRoadBetweanDistance(location.position, config.nearByRoadVersion2SquareToSearchRoad,
                                                    config.nearByRoadVersion2Min, config.nearByRoadVersion2Max);
    if (point)
        position = point->WorldPosition();
    else
        engine::Log::Error("fail find near NearByRoadVersion2");
    std::shared_ptr<Location> made = Copy(location, position, location.road);
    // The address, the kind and the unknown flag described the old spot and are not carried over.
    made->address.clear();
    made->poiType = PoiType::NONE;
    made->unknown = false;
    return made;
}

std::shared_ptr<Location> CityDataFuncLibrary::Near(std::shared_ptr<Location> location) {
    Required(location, "Near");
    std::shared_ptr<Location> made = NearByRoadVersion2(*location);
    Link(location, made);
    return made;
}

std::shared_ptr<Location> CityDataFuncLibrary::NearAtPoi(std::shared_ptr<Location> location, std::string kindName,
                                                         float range) {
    Required(location, "NearAtPoi");
    std::shared_ptr<Location> found = NearPosAtPoi(location->position, KindNamed(kindName), range);
    if (found) Link(location, found);
    return found;
}

// The range is a preference, not a limit: if the first search finds nothing, the closest one of
// that kind is taken. Null means that the city area is gone or neither search found one.
std::shared_ptr<Location> CityDataFuncLibrary::NearPosAtPoi(engine::Vector3 position, PoiType kind, float range) {
    std::shared_ptr<CityArea> area = cityArea.lock();
    if (!area) return nullptr;
    std::optional<Location> found = area->GetPoiOfTypeWithDistanceFromPosition(kind, position, range);
    if (!found) found = area->GetClosestPoiOfTypeByDistance(kind, position);
    return found ? std::make_shared<Location>(*found) : nullptr;
}

std::shared_ptr<Location> CityDataFuncLibrary::AtPos(float x, float y, float z) {
    std::shared_ptr<CityArea> area = cityArea.lock();
    // Districts are looked up on the ground plane, so x and z decide and the height y does not.
    // Without an area the location is still made, with a null district.
    District* district = area ? area->GetDistrictForPoint(engine::Vector2(x, z)) : nullptr;
    return std::make_shared<Location>(district, engine::Vector3(x, y, z), nullptr);
}

std::shared_ptr<Location> CityDataFuncLibrary::NearInPerimeter(std::shared_ptr<Location> location) {
    Required(location, "NearInPerimeter");
    // A uniform point on the unit sphere; only its horizontal parts move.
    IRandomSource& random = GameRandom::Shared();
    // A draw of 0.8 gives height 0.6 and ring 0.8, so at angle 0 the point moves 0.8 along x. The
    // shift is at most one unit, and y stays as it was.
    const float height = 2.0f * random.Value() - 1.0f;
    const float angle = 6.2831853f * random.Value();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    engine::Vector3 at = location->position;
    at.x += ring * std::cos(angle);
    at.z += ring * std::sin(angle);
    return std::make_shared<Location>(location->district, at, location->road);
}

// Candidates are the roads leaving the end of the current road, followed by those entering its
// start; the count of the former tells the two groups apart.
std::shared_ptr<Location> CityDataFuncLibrary::NearByRoad(std::shared_ptr<Location> location) {
    Required(location, "NearByRoad");
    const NavConnection* road = location->road.get();
    std::vector<std::shared_ptr<NavConnection>> candidates;
    if (road && road->to) candidates = road->to->egress;
    const std::size_t outgoing = candidates.size();
    if (road && road->from)
        candidates.insert(candidates.end(), road->from->ingress.begin(), road->from->ingress.end());
    if (candidates.empty()) {
        // Nothing to move to: indexing the empty list would be undefined.
        engine::Log::Warning("NearByRoad: no road leads on from the location, it stays where it is");
        return Copy(*location, location->position, location->road);
    }
    // With 2 outgoing and 3 incoming roads, a draw of 0.5 gives index 2, the first incoming one. A
    // draw of 1 would give 5, past the end, and is pulled back to 4.
    auto index = static_cast<std::size_t>(GameRandom::Shared().Value() * static_cast<float>(candidates.size()));
    if (index >= candidates.size()) index = candidates.size() - 1;
    const std::shared_ptr<NavConnection>& picked = candidates[index];
    // Takes the far end of the picked road in both groups: where an outgoing road leads, or where
    // an incoming one starts.
    const NavNode* node = index < outgoing ? picked->to : picked->from;
    return std::make_shared<Location>(location->district, node ? node->position : location->position, picked);
}

// Hands the text back unchanged, so a call can wrap a value inside a larger expression. Within
// this class a bare Log means this method, hence the engine:: prefix.
std::string CityDataFuncLibrary::Log(std::string text) {
    engine::Log::Info("--- " + text);
    return text;
}
