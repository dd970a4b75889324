#pragma once
// Prices and making of facilities: the object templates "SpeedCamera",
// "CcTv" and "Drone" (flat sprites with their range circle), the price table
// of objects and stations, and the placing of stored records at load by
// their map coordinates. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "mapdata/poi/PoiType.h"
#include "model/squads/FacilityInstance.h"

class FacilitiesObjectCursor;
class FacilityObject;
class IPlacingFacility;
class IPosMapper;
class LevelData;
class PoiCreatorCursor;

namespace FacilitiesManager {

// An unknown kind throws std::out_of_range naming "facilitiesObjectType".
int32_t GetFacilityObjPrice(FacilitiesObjectType type);
// Fire station, hospital and port by their own price; any other station as police.
int32_t GetFacilityPoiPrice(PoiType type);
const char* TemplateName(FacilitiesObjectType type);
// Default range in world units of each kind.
float DefaultRange(FacilitiesObjectType type);

// The city's position mapper (world units to Mercator metres): the map
// root's, else the one the points of interest were given; none before a city.
std::shared_ptr<IPosMapper> Mapper();

// A new object of the kind from its template; throws as the price does.
FacilityObject* SpawnFacilityObj(FacilitiesObjectType type);
// The parent of every placed facility (made on first use).
engine::Transform* GetFacilityParent();
void SetFacilityParent(engine::Handle<engine::GameObject> parent);

// Puts the record's object on the map at the world position of its map
// coordinates (the authority; the stored world position is rewritten).
FacilityObject* SpawnFromRecord(const std::shared_ptr<FacilityInstance>& record);
// Every stored record of the game, placed anew.
void PlaceStoredFacilities(const LevelData& game);

// A world position in map coordinates (Mercator metres); the ground plane's
// own coordinates before a city.
engine::Vector2 ToMapCoordinates(engine::Vector3 position);
// A new 128-bit id as canonical text.
std::string NewFacilityId();
// The object as the placing cursor holds it.
std::unique_ptr<IPlacingFacility> PlacingFacility(FacilityObject& facility);

// The bought item goes on the map with the player's next click: every unit
// is deselected and the cursor joins the duty's click handlers. Unknown kinds
// log an error and start nothing.
void StartPlacingFacilitiesObj(FacilitiesObjectType type);
void StartPlacingPoi(PoiType type);
// Cancels both cursors; each refunds the item it still held.
void StopPlacingObjects(bool showManagement);
// The station cursor while it is placing, else null (none is made).
PoiCreatorCursor* PlacingStation();
// The two cursors of this run, made on first use.
PoiCreatorCursor& PoiCursor();
FacilitiesObjectCursor& ObjectCursor();
// Drops both cursors (a cursor still placing refunds nothing).
void ResetCursors();

}  // namespace FacilitiesManager
