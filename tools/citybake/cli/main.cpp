// Bakes packaged cities from OpenStreetMap extracts.
// Usage: citybake [--data-dir DIR] [--check] DESCRIPTION.json...
// Each description names its extract (relative to the description). The
// districts file and the city-data tiles go to DIR/BuiltinMaps (default: the
// source tree's data folder). With --check nothing is written: the run fails
// when a packaged file differs from a fresh bake.
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/config/world/CityGeometryConfig.h"
#include "tools/citybake/Baker.h"
#include "tools/citybake/Output.h"
#include "tools/citybake/TileEncoding.h"

// Takes each city description in turn through reading, baking and encoding into files held in
// memory, which are then either compared with the data folder or written to it. Every city gets
// its own timer, report and settings, so nothing carries over but the failure count. An exception
// ends only its own city and the loop goes on with the next. The exit code is 0 when all
// succeeded, 1 when a city failed or differed, and 2 for a call without descriptions.
int main(int argc, char** argv) {
    std::string dataDir = CONTROLROOM_DATA_DIR;
    bool check = false;
    std::vector<std::string> descriptions;
    for (int i = 1; i < argc; ++i) {
        // The bound check keeps the read of the next argument inside argv, and the extra increment
        // stops the folder from being taken for a description.
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) dataDir = argv[++i];
        else if (std::strcmp(argv[i], "--check") == 0) check = true;
        else descriptions.push_back(argv[i]);
    }
    if (descriptions.empty()) {
        std::cerr << "usage: citybake [--data-dir DIR] [--check] DESCRIPTION.json...\n";
        return 2;
    }
    int failures = 0;
    for (const std::string& path : descriptions) {
        const auto started = std::chrono::steady_clock::now();
        try {
            citybake::CityDescription description = citybake::ReadCityDescription(path);
            // Joined to the description's folder, not the working directory: "cities/a.json"
            // naming "a.osm" gives "cities/a.osm". An absolute extract path replaces the folder.
            const std::string extractPath =
                (std::filesystem::path(path).parent_path() / description.extract).string();
            citybake::Extract extract = citybake::ReadExtract(extractPath);
            citybake::Report report(&std::cerr);
            citybake::BakeSettings settings;
            // Read from a default-constructed config, so a new default there reaches the bake
            // without a change here.
            settings.minRoadsCount = CityGeometryConfig{}.minRoadsCount;
            citybake::BakedCity city = citybake::Bake(description, extract, settings, report);
            // Built before the mode is chosen, so a check compares the same bytes a write would
            // store.
            std::vector<citybake::PackagedFile> files =
                citybake::PackagedFiles(city, description.file, citybake::EncodeTile, citybake::EncodeWaterTile);
            if (check) {
                std::vector<std::string> differing = citybake::DifferingFiles(files, dataDir);
                for (const std::string& f : differing) std::cerr << "differs from a fresh bake: " << f << '\n';
                // Counts the city once, however many of its files differ.
                if (!differing.empty()) ++failures;
            } else {
                citybake::WritePackaged(files, dataDir, description.file);
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const citybake::Summary& s = city.summary;
            // Both corner tiles belong to the grid, hence the + 1: tx 10 to 12 is 3 tiles wide.
            std::cout << description.name << ": " << s.districts << " districts, " << s.tiles << " tiles ("
                      << (city.bottomRight.tx - city.topLeft.tx + 1) << "x" << (city.bottomRight.ty - city.topLeft.ty + 1)
                      << " from tx" << city.topLeft.tx << " ty" << city.topLeft.ty << "), " << s.roads << " roads, "
                      << s.buildings << " buildings, " << s.constructionAreas << " construction areas, " << s.pois
                      << " points of interest (" << s.borderPoints << " border roads), " << s.skipped
                      << " skipped items; water: " << s.waterPolygons << " water polygons, " << s.seaPolygons
                      << " sea polygons, " << s.riverLines << " river lines, " << s.beaches << " beaches, "
                      << s.waterMarkers << " markers; " << s.pictures << " pictures (sea beyond the grid from the "
                      << s.outerSeaFrom << " box); " << s.cutRoads << " roads cut by the extract";
            for (const auto& [kind, n] : report.Counts()) std::cout << "; " << kind << " " << n;
            std::cout << "; " << seconds << " s\n";
        } catch (const std::exception& e) {
            std::cerr << "error: " << path << ": " << e.what() << '\n';
            ++failures;
        }
    }
    // The count is reduced to 1 because many systems keep only the low 8 bits of an exit code,
    // where 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
