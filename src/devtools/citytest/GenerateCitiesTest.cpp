#include "devtools/citytest/GenerateCitiesTest.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "app/GameState.h"
#include "app/GameStateManager.h"
#include "citybuilder/loading/CityTileMap.h"
#include "devtools/capture/CaptureTools.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/RoutineRunner.h"
#include "mapdata/districts/DistrictsData.h"
#include "start/StartServices.h"

using engine::Log;

std::string GenerateCitiesTest::directory() {
    std::string path = engine::Paths::UserDir() + "/GenerationTest";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

void GenerateCitiesTest::CountExisting() {
    if (num >= 0) return;
    num = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory(), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") ++num;
}

void GenerateCitiesTest::Generate() {
    CountExisting();
    retryCounter = 0;
    running = true;
    startTime = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble());
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager: the game is not running");
    manager->SetState(std::make_shared<LoadRandomDistrictState>());
}

std::string GenerateCitiesTest::Line(int number, int64_t mapId, const std::string& name, const std::string& country,
                                     float seconds, int retries, int tileCount, float latitude, float longitude,
                                     float areaKm2) {
    return fmt::format("\n{0}; {1}; {2}; {3}; {4:.2f}; {5}; {6}; {7:.2f}; {8:.2f}; {9:.2f}", number, mapId, name,
                       country, seconds, retries, tileCount, latitude, longitude, areaKm2);
}

void GenerateCitiesTest::Save(int64_t mapId, const std::string& name, const std::string& country, int tileCount,
                              float latitude, float longitude, float areaKm2) {
    CountExisting();
    ++num;
    if (num > kMaxCities) {
        running = false;
        Log::Info(fmt::format("GenerateCitiesTest stops: {0} cities in {1}", kMaxCities, directory()));
        return;
    }
    std::string line = Line(num, mapId, name, country, endTime - startTime, retryCounter, tileCount, latitude,
                            longitude, areaKm2);
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) throw std::runtime_error("no routine runner in this scene");
    runner->StartRoutine(RecordAndRestart(std::move(line)));
}

engine::Routine GenerateCitiesTest::RecordAndRestart(std::string line) {
    const int number = num;
    co_yield engine::WaitForSecondsRealtime(5);
    try {
        CaptureFiles::WritePng(*CaptureFiles::Screen(), fmt::format("{0}/{1}.png", directory(), number));
    } catch (const std::exception& e) {
        Log::Warning(std::string("GenerateCitiesTest screenshot: ") + e.what());
    }
    co_yield engine::WaitForSecondsRealtime(5);
    const bool fresh = !std::filesystem::exists(filePath());
    {
        std::ofstream table(filePath(), std::ios::app);
        if (fresh) table << kHeader;
        table << line;
    }
    Log::Info(fmt::format("GenerateCitiesTest city {0} recorded in {1}", number, filePath()));
    Generate();
}

namespace {

// The city's box in square kilometres, from its degrees.
float AreaKm2(const DistrictsData& city) {
    const double kmPerDegree = 111.32;
    const double midLat = (city.bbox.yMin + city.bbox.yMax) / 2 * std::numbers::pi / 180;
    const double w = (city.bbox.xMax - city.bbox.xMin) * kmPerDegree * std::cos(midLat);
    const double h = (city.bbox.yMax - city.bbox.yMin) * kmPerDegree;
    return static_cast<float>(std::fabs(w * h));
}

}  // namespace

void GenerateCitiesTest::Install() {
    // The harness's reporter: a city finished while it runs is recorded.
    static engine::Subscription finished = StartServices::MapRoot().MapLoaded.Subscribe([] {
        if (!running) return;
        running = false;
        endTime = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble());
        CityTileMap* map = CityTileMap::instance();
        const DistrictsData* city = map ? map->districtBounds.get() : nullptr;
        if (!city) {
            Log::Warning("GenerateCitiesTest: the loaded city has no districts data");
            return;
        }
        const int64_t id = city->initialId ? city->initialId->value : 0;
        const std::string country = city->countryIncidents.empty() ? std::string() : city->countryIncidents.front().isoCode;
        Save(id, city->name, country, map->gridSpanW * map->gridSpanH, city->lat, city->lon, AreaKm2(*city));
    });
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "GenerateCitiesTest",
        "Builds random cities one after another, recording each in the per-user GenerationTest folder",
        [](const std::vector<engine::ConsoleValue>&) { Generate(); }));
}
