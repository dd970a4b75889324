#pragma once
// The packaged map picture bundles and the lookup of the one that covers a
// city's tile range. A bundle is the folder "BuiltinMaps/Bundles/<name>" of
// the packaged data, holding "<tile name>.png" pictures of its range.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/geo/GeoTile.h"

// An inclusive range of tile columns and rows at zoom 14.
struct BundleBbox {
    int32_t startX = 0, startY = 0, endX = 0, endY = 0;
};

class MapBundle {
public:
    MapBundle(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    // The bundle's file of a picture named as the picture sources name it
    // ("{style}_tx{x}_ty{y}_z{zoom}_v{version}.png"), or none; a name that is
    // not a plain file name finds nothing.
    std::optional<std::string> PicturePath(const std::string& pictureName) const;

private:
    std::string name_, folder_;
};

class MapBundles {
public:
    // The packaged bundles in lookup order.
    static const std::vector<std::pair<std::string, BundleBbox>>& mapBboxes();
    static inline std::shared_ptr<MapBundle> currentLoadedMapBundle;
    // Where the bundle folders are; empty: "<data folder>/BuiltinMaps/Bundles".
    static inline std::string bundlesFolder;
    // How many bundles were loaded from disk (tests check the kept one is reused).
    static inline int loadCount = 0;

    // The asked range lies wholly inside the bundle's range.
    static bool IsInBbox(int startTx, int startTy, int endTx, int endTy, const BundleBbox& box);
    // The first bundle of the table that holds the range, or none.
    static std::optional<std::string> FindName(int startTx, int startTy, int endTx, int endTy);

    // Loads the bundle covering the range into result (left empty when none
    // does or it cannot be loaded).
    static engine::Routine Find(int startTx, int startTy, int endTx, int endTy,
                                std::shared_ptr<engine::RoutineResponse<std::shared_ptr<MapBundle>>> result);
    static engine::Routine LoadBundle(std::string name,
                                      std::shared_ptr<engine::RoutineResponse<std::shared_ptr<MapBundle>>> result);
    static void CleanStatic() { currentLoadedMapBundle.reset(); }
};
