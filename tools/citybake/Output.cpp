/*
 * Turns a baked city into a list of relative paths and bytes, then either installs that list in
 * the data folder or compares it with what is there. PackagedFiles builds the list, and its order
 * matters: WritePackaged moves the files in list order, so the last entry appears last.
 * DifferingFiles compares byte for byte, so the same city has to give the same list again.
 */
#include "tools/citybake/Output.h"
#include "foundation/serialization/Json.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace citybake {

namespace fs = std::filesystem;

std::string BundleName(const std::string& file) { return "graphictiles." + file; }

std::vector<PackagedFile> PackagedFiles(const BakedCity& city, const std::string& file, const TileEncoder& encode,
                                        const TileEncoder& encodeWater) {
    std::vector<PackagedFile> files;
    for (const auto& [name, json] : city.tilesJson) files.push_back({"BuiltinMaps/" + name + "_v1.0", encode(json)});
    for (const auto& [name, json] : city.waterJson)
        files.push_back({"BuiltinMaps/water_" + name + "_v1.0", encodeWater(json)});
    const std::string bundle = "BuiltinMaps/Bundles/" + BundleName(file) + "/";
    for (const auto& [name, png] : city.pictures) files.push_back({bundle + name, png});
    for (const auto& [name, png] : city.packagedPictures) files.push_back({"BuiltinMaps/" + name, png});
    // The ordered JSON type keeps the keys as written here; with the fixed indent and final
    // newline, equal cities give equal bytes for DifferingFiles.
    nlohmann::ordered_json index = {{"name", BundleName(file)},
                                    {"startX", city.topLeft.tx},
                                    {"startY", city.topLeft.ty},
                                    {"endX", city.bottomRight.tx},
                                    {"endY", city.bottomRight.ty},
                                    {"zoom", kZoom}};
    files.push_back({bundle + "bundle.json", index.dump(2) + "\n"});
    // Must stay the last entry: WritePackaged takes its moving order from the list.
    files.push_back({"BuiltinMaps/DistrictsData/" + file + ".json", city.districtsJson});
    return files;
}

void WritePackaged(const std::vector<PackagedFile>& files, const std::string& dataDir, const std::string& file) {
    const fs::path root(dataDir);
    // A folder of this write's own (process, city and a count in its name):
    // two bakers writing into one data folder never remove each other's files.
    static std::atomic<unsigned> count{0};
    // Kept inside the data folder so that the renames below normally stay on one file system; a
    // rename cannot cross to another.
    const fs::path staging = root / "BuiltinMaps" /
                             (".citybake-" + file + "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(count.fetch_add(1)) + ".tmp");
    // With an error code remove_all does not throw, so a folder that is not there is no failure.
    std::error_code ec;
    fs::remove_all(staging, ec);
    try {
        for (const PackagedFile& f : files) {
            const fs::path target = staging / f.path;
            fs::create_directories(target.parent_path());
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
            // Closing flushes the buffer, so a full disk shows in the stream's state before it is
            // tested.
            out.close();
            if (!out) throw std::runtime_error("cannot write " + target.string());
        }
        // Everything that could stop the moves is checked before the first.
        for (const PackagedFile& f : files) {
            const fs::path target = root / f.path;
            fs::create_directories(target.parent_path());
            // A folder standing at a target would make its rename fail after other files had
            // already moved.
            if (fs::exists(target) && !fs::is_regular_file(target))
                throw std::runtime_error(target.string() + " is in the way");
        }
        for (const PackagedFile& f : files) fs::rename(staging / f.path, root / f.path);
    } catch (const std::exception& e) {
        fs::remove_all(staging, ec);
        throw std::runtime_error(std::string("writing the city failed: ") + e.what());
    }
    fs::remove_all(staging, ec);
}

std::vector<std::string> DifferingFiles(const std::vector<PackagedFile>& files, const std::string& dataDir) {
    std::vector<std::string> differing;
    for (const PackagedFile& f : files) {
        std::ifstream in(fs::path(dataDir) / f.path, std::ios::binary);
        std::ostringstream bytes;
        // Reading through the buffer leaves the state of the input stream alone, so the test below
        // still tells whether the file could be opened.
        if (in) bytes << in.rdbuf();
        if (!in || bytes.str() != f.bytes) differing.push_back(f.path);
    }
    return differing;
}

}  // namespace citybake
