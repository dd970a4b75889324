#pragma once
// Writing a baked city into the packaged data folder, all or nothing, and
// comparing a fresh bake with what is packaged.
#include <functional>
#include <string>
#include <vector>

#include "tools/citybake/Baker.h"

namespace citybake {

// The packaged bytes of a tile, from its JSON form.
using TileEncoder = std::function<std::string(const std::string& tileJson)>;

struct PackagedFile {
    std::string path;  // relative to the data folder
    std::string bytes;
};

// The map picture bundle of a city: "graphictiles.{file}".
std::string BundleName(const std::string& file);

// The city-data tiles "BuiltinMaps/{tile}_v1.0", the water tiles
// "BuiltinMaps/water_{tile}_v1.0", the picture bundle
// "BuiltinMaps/Bundles/graphictiles.{file}/" (one PNG file per picture and
// "bundle.json" with the bundle's name and tile range) and, last, the
// districts file "BuiltinMaps/DistrictsData/{file}.json".
std::vector<PackagedFile> PackagedFiles(const BakedCity& city, const std::string& file, const TileEncoder& encode,
                                        const TileEncoder& encodeWater);

// Writes every file into a temporary folder of its own inside the data folder first and
// moves them into place only when all were written; the districts file, which
// makes the city playable, moves last. Throws std::runtime_error (leaving
// nothing behind) when a write fails.
void WritePackaged(const std::vector<PackagedFile>& files, const std::string& dataDir, const std::string& file);

// The files whose packaged bytes differ from the fresh ones (missing files
// included).
std::vector<std::string> DifferingFiles(const std::vector<PackagedFile>& files, const std::string& dataDir);

}  // namespace citybake
