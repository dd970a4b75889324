#pragma once
// The city map's materials by name: tile pictures, fog, map geometry and the
// road congestion segments. Register() puts them into the engine's material
// library; the game calls it once at start, tests in their set-up.
namespace MapMaterials {

inline constexpr const char* kMapTile = "MapTileMaterial";
inline constexpr const char* kMapShader = "MapShaderMaterial";
inline constexpr const char* kBorderFog = "Materials/Map/BorderFog";
inline constexpr const char* kBorderFogBackground = "Materials/Map/BorderFogBackground";
inline constexpr const char* kWater = "Materials/Map/Water";
inline constexpr const char* kWay = "Materials/Map/Way";
inline constexpr const char* kGreenArea = "Materials/Map/GreenArea";
inline constexpr const char* kUnknownMarker = "Materials/Map/UnknownMarker";
inline constexpr const char* kBeach = "Materials/Map/Beach";
inline constexpr const char* kUrbanArea = "Materials/Map/UrbanArea";
inline constexpr const char* kTag = "Materials/Map/Tag";
inline constexpr const char* kAreaSelection = "Materials/Map/AreaSelection";
inline constexpr const char* kWaterDistrict = "Materials/Map/WaterDistrict";
inline constexpr const char* kAreaSelectionWater = "Materials/Map/AreaSelectionWater";
inline constexpr const char* kTrafficJam = "Materials/Traffic/Traffic_Jam_2";
inline constexpr const char* kTrafficJamFlood = "Materials/Traffic/Traffic_Jam_Flood";
inline constexpr const char* kTrafficDebug = "Materials/Traffic/TrafficDebugMaterial";
inline constexpr const char* kRoadsReveal = "Materials/Traffic/RoadsReveal";
inline constexpr const char* kTraffic = "Materials/Traffic/TrafficMaterial";

// Render queues: the fog background under everything, the pictures as
// geometry, map shapes above them, the fog frame over the map's edge.
inline constexpr int kBackgroundQueue = 1000;
inline constexpr int kMapShapesQueue = 2500;

void Register();

}  // namespace MapMaterials
