/*
 * Builds and records random cities in a loop that renews itself. Generate requests a city, the
 * MapLoaded handler set up by Install stops the clock and gathers the figures, Save numbers the
 * city and formats its row, and RecordAndRestart takes the picture, appends the row and calls
 * Generate again. The steps share the static counter, times and running flag, so a city that loads
 * while no run is on is ignored.
 */
#include "devtools/citytest/GenerateCitiesTest.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "citybuilder/loading/CityTileMap.h"
#include "devtools/DutySwitch.h"
#include "devtools/capture/CaptureTools.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "foundation/updates/RoutineRunner.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "start/StartServices.h"

using engine::Log;

std::string GenerateCitiesTest::directory() {
    std::string path = engine::Paths::UserDir() + "/GenerationTest";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

// Counts the folder once per process, as num stays at -1 only until the first call. With 7
// pictures found, num becomes 7 and the next city is number 8. Numbering follows the pictures, not
// the table's rows.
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
    // Taken before the state change, so the seconds in the table cover the whole load up to the
    // handler's endTime.
    startTime = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble());
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager: the game is not running");
    manager->SetState(std::make_shared<LoadRandomDistrictState>());
}

std::string GenerateCitiesTest::Line(int number, int64_t mapId, const std::string& name, const std::string& country,
                                     float seconds, int retries, int tileCount, float latitude, float longitude,
                                     float areaKm2) {
    // The fields must stay in the order of kHeader's ten columns. The break comes first because
    // neither the header nor a row ends with one. City 3 may give "\n3; 42; Foo; DE; 12.50; 0;
    // 900; 52.50; 13.40; 8.10".
    return fmt::format("\n{0}; {1}; {2}; {3}; {4:.2f}; {5}; {6}; {7:.2f}; {8:.2f}; {9:.2f}", number, mapId, name,
                       country, seconds, retries, tileCount, latitude, longitude, areaKm2);
}

void GenerateCitiesTest::Save(int64_t mapId, const std::string& name, const std::string& country, int tileCount,
                              float latitude, float longitude, float areaKm2) {
    CountExisting();
    ++num;
    // The number is raised before the test: after 199 cities the next one becomes 200 and is
    // recorded, while the one after it makes 201 and ends the batch unrecorded.
    if (num > kMaxCities) {
        running = false;
        Log::Info(fmt::format("GenerateCitiesTest stops: {0} cities in {1}", kMaxCities, directory()));
        return;
    }
    // Formatted now, because the next Generate overwrites startTime and retryCounter.
    std::string line = Line(num, mapId, name, country, endTime - startTime, retryCounter, tileCount, latitude,
                            longitude, areaKm2);
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) throw std::runtime_error("no routine runner in this scene");
    runner->StartRoutine(RecordAndRestart(std::move(line)));
}

// The row is taken by value so that it lives in the routine's own frame across the waits; a
// reference to Save's local would dangle.
engine::Routine GenerateCitiesTest::RecordAndRestart(std::string line) {
    // Copied, since num is shared and could change during the waits.
    const int number = num;
    // The city shows only once the loading screen is gone: its start is
    // pressed as soon as it can be, so the picture is of the city.
    for (int frame = 0; frame < 20000 && !DutySwitch::Screens().LoadingStartButtonReady(); ++frame) co_yield nullptr;
    // Asked again because the loop above also ends after 20000 frames without a ready button; the
    // recording then goes on without the press.
    if (DutySwitch::Screens().LoadingStartButtonReady()) DutySwitch::Screens().PressLoadingStartButton();
    co_yield engine::WaitForSecondsRealtime(5);
    // A headless run draws nothing: a picture of it would be blank.
    const engine::Display* display = engine::Display::Main();
    if (!display || display->IsHeadless()) {
        Log::Info(fmt::format("GenerateCitiesTest city {0}: no picture, a headless run has no window", number));
    } else {
        // A picture that fails costs only the picture: the row is still written and the next city
        // still starts.
        try {
            CaptureFiles::WritePng(*CaptureFiles::Screen(), fmt::format("{0}/{1}.png", directory(), number));
        } catch (const std::exception& e) {
            Log::Warning(std::string("GenerateCitiesTest screenshot: ") + e.what());
        }
    }
    co_yield engine::WaitForSecondsRealtime(5);
    // Must be asked before the stream opens, because opening for append creates the file and the
    // header would never be written.
    const bool fresh = !std::filesystem::exists(filePath());
    {
        // The inner block closes the stream, which flushes the row before the next city is
        // requested.
        std::ofstream table(filePath(), std::ios::app);
        if (fresh) table << kHeader;
        table << line;
    }
    // Drops the leading line break so the log entry stays on one line.
    Log::Info(fmt::format("GenerateCitiesTest city {0} recorded in {1}:{2}", number, filePath(), line.substr(1)));
    Generate();
}

namespace {

// The city's ground area in square kilometres: its districts' own, else
// its box's from its degrees.
float AreaKm2(const DistrictsData& city) {
    double districts = 0;
    // Empty slots are skipped; a sum of 0 falls through to the box.
    for (const auto& area : city.areas)
        if (area) districts += area->sqrKm;
    if (districts > 0) return static_cast<float>(districts);
    const double kmPerDegree = 111.32;
    const double midLat = (city.bbox.yMin + city.bbox.yMax) / 2 * std::numbers::pi / 180;
    // A degree of longitude shrinks with the cosine of the latitude, taken at the box's middle in
    // radians. A box of 0.1 by 0.1 degrees around latitude 60 is about 5.57 km wide and 11.13 km
    // high, so about 62 square kilometres.
    const double w = (city.bbox.xMax - city.bbox.xMin) * kmPerDegree * std::cos(midLat);
    const double h = (city.bbox.yMax - city.bbox.yMin) * kmPerDegree;
    return static_cast<float>(std::fabs(w * h));
}

}  // namespace

void GenerateCitiesTest::Install() {
    // The harness's reporter: a city finished while it runs is recorded.
    static engine::Subscription finished = StartServices::MapRoot().MapLoaded.Subscribe([] {
        if (!running) return;
        // Cleared first, so another map load before the next Generate is not recorded. Any return
        // below therefore ends the batch until Generate is called again.
        running = false;
        endTime = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble());
        CityTileMap* map = CityTileMap::instance();
        // The game's own record of the city it started on: the map's bounds
        // hold only the districts drawn, without the city's name, id or box.
        const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        const DistrictsData* city = game && game->districtsData ? game->districtsData.get()
                                                                 : map ? map->districtBounds.get() : nullptr;
        // The map is required even when the game data supplies the city, because the tile count
        // comes from its grid.
        if (!city || !map) {
            Log::Warning("GenerateCitiesTest: the loaded city has no districts data");
            return;
        }
        const DistrictBounds* first = city->areas.empty() ? nullptr : city->areas.front().get();
        // The city's own id wins, then the first district's, then 0; the name and country below
        // fall back in the same manner, ending in an empty string.
        const int64_t id = city->initialId ? city->initialId->value : first ? first->id : 0;
        const std::string name = !city->name.empty() ? city->name : first ? first->name : std::string();
        const std::string country = first && !first->isoCode.empty() ? first->isoCode
                                    : city->countryIncidents.empty() ? std::string()
                                                                     : city->countryIncidents.front().isoCode;
        // The tile count is the area of the grid's rectangle: a span of 30 by 20 gives 600.
        Save(id, name, country, map->gridSpanW * map->gridSpanH, city->lat, city->lon, AreaKm2(*city));
    });
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "GenerateCitiesTest",
        "Builds random cities one after another, recording each in the per-user GenerationTest folder",
        [](const std::vector<engine::ConsoleValue>&) { Generate(); }));
}
