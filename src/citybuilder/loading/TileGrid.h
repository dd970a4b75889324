#pragma once
// Lays the map pictures under the city: one picture quad for every map tile
// of the city and for a ring of one tile around it, created a few per frame,
// then watched until every quad has its picture (or stopped waiting for it).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"
#include "mapdata/web/TileStyle.h"

class CameraBase;
class CityTileMaterial;
class MapBundle;
class MapDownloader;

enum class TileMode : int32_t { SIMPLE = 0, EXTENDED = 1 };

class TileGrid : public engine::Component {
public:
    using BundleHolder = engine::RoutineResponse<std::shared_ptr<MapBundle>>;
    using BundleLookup = std::function<engine::Routine(int startTx, int startTy, int endTx, int endTy,
                                                       std::shared_ptr<BundleHolder> holder)>;

    // The map mods' picture folders in mod order; the mods layer fills it,
    // without it there are none.
    static SeamFn<std::vector<std::string>()> mapModFolders;
    // The built-in bundle lookup (MapBundles::Find unless replaced).
    static BundleLookup DefaultBundleLookup();

    int64_t startTx = 0, startTy = 0;
    int32_t w = 0, h = 0;
    int32_t zoom = 14;
    float quadSize = 4;
    TileStyle tileStyle = TileStyle::Quorvane;
    TileMode tileMode = TileMode::SIMPLE;
    bool skipCache = false, skipBuiltin = false;
    std::shared_ptr<MapDownloader> mapDownloader;
    std::shared_ptr<MapBundle> mapBundle;
    // Makes the picture downloader of the style (a GraphicDownloader unless set).
    std::function<std::shared_ptr<MapDownloader>(TileStyle)> makeDownloader;
    BundleLookup findBundle = DefaultBundleLookup();
    // The quads' camera listener; the main game camera unless set.
    CameraBase* cameraListener = nullptr;

    bool GridComplete = false;
    int32_t TotalGraphicsTiles = 0;
    int32_t CurrentGraphicTiles = 0;
    std::vector<CityTileMaterial*> allTiles;

    engine::Routine UpdateRoutine();
    void UpdateGrid();
    CityTileMaterial* CreateSimpleTile(int64_t tx, int64_t ty, int ix, int iy, std::shared_ptr<MapBundle> bundle,
                                       std::shared_ptr<std::vector<std::string>> workshopMaps);
};
