/*
 * Adds developer console commands for the city map: two concern the view, logging the map camera
 * and switching a layer, and three concern the hazard grids, starting a fire, starting a flood and
 * logging the affected cells. The hazard commands get their grid through FireGridOrThrow, which
 * throws until a fire grid is set. StartAreaFire leaves its cell in lastFireStart, from which
 * ShowHazardGrids measures how far the fire's centre has moved.
 */
#include "devtools/reports/city/CityReports.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/GridsParent.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/CityTileMap.h"
#include "devtools/DevCommandSupport.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"

namespace {

// For scripts that drive the map with the mouse and keys: where the main map
// camera is, how high (its zoom), and how far that is from the last report.
void RegisterShowMapCamera() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowMapCamera", "Logs the main map camera's position and height and their change since the last call",
        [](const std::vector<engine::ConsoleValue>&) {
            CameraManager* cameras = CameraManager::instance();
            auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
            // Covers a missing camera manager as well as a game camera of another kind, for which
            // the cast gives null.
            if (!camera) throw std::runtime_error("no main map camera");
            // Static, so it outlasts the call and holds the position of the previous report. The
            // first report compares p with itself and logs changes of +0.00; going from height 12
            // to 9.5 later logs -2.50.
            static std::optional<engine::Vector3> last;
            const engine::Vector3 p = camera->Position(), was = last.value_or(p);
            engine::Log::Info(fmt::format("Map camera x={:.2f} z={:.2f} height={:.2f}; since the last report x {:+.2f}, "
                                          "z {:+.2f}, height {:+.2f}",
                                          p.x, p.z, p.y, p.x - was.x, p.z - was.z, p.y - was.y));
            last = p;
        }));
}

// For scripts that look at one map layer at a time, also the layers no
// switch of the duty screen reaches (the road meshes' traffic layer): sets a
// layer's visibility as a switch would.
void RegisterSetMapLayer() {
    engine::ConsoleParam layer = engine::MakeParam("layer", engine::ConsoleParamKind::Enum);
    // The choices are built from ViewData, so the console offers the names LayerName gives, each
    // paired with the number that the command casts back to a MapLayer.
    for (std::int32_t i = 0; i < ViewData::kLayerCount; ++i)
        layer.enumValues.push_back({ViewData::LayerName(static_cast<MapLayer>(i)), i});
    engine::ConsoleParam shown = engine::MakeParam("shown", engine::ConsoleParamKind::Bool);
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SetMapLayer", "Shows or hides a map layer: SetMapLayer TRAFFIC false",
        {layer, shown},
        [](const std::vector<engine::ConsoleValue>& args) {
            const auto layer = static_cast<MapLayer>(std::get<std::int32_t>(args.at(0)));
            const bool on = std::get<bool>(args.at(1));
            ViewData::ChangeLayerVisibility(layer, on);
            engine::Log::Info(fmt::format("Map layer {} {}", ViewData::LayerName(layer), on ? "shown" : "hidden"));
        }));
}

// Checks the holder, the grid and its IsSet together, which is why the commands below use the
// grid, and StartAreaFire and StartFlood also GridsParent::instance(), without a further null
// check.
BigFireGrid& FireGridOrThrow() {
    GridsParent* holder = GridsParent::instance();
    if (!holder || !holder->FireGrid || !holder->FireGrid->IsSet()) throw std::runtime_error("no fire grid: load a city first");
    return *holder->FireGrid;
}

// Empty until a StartAreaFire call has passed its checks; a refused call leaves the former cell in
// place.
std::optional<BigFireGrid::Cell> lastFireStart;

void RegisterStartAreaFire() {
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "StartAreaFire", "Sets a fire grid cell alight: StartAreaFire X Y VALUE",
        {engine::MakeParam("x", engine::ConsoleParamKind::Int),
         engine::MakeParam("y", engine::ConsoleParamKind::Int),
         engine::MakeParam("value", engine::ConsoleParamKind::Float)},
        [](const std::vector<engine::ConsoleValue>& args) {
            BigFireGrid& grid = FireGridOrThrow();
            const int x = std::get<std::int32_t>(args.at(0)), y = std::get<std::int32_t>(args.at(1));
            const float value = std::get<float>(args.at(2));
            // The finite check is needed beside the comparison: NaN <= 0 is false, so NaN would
            // pass the second test, as infinity would.
            if (!std::isfinite(value) || value <= 0) throw std::invalid_argument("the fire value must be above 0");
            // Has to come before the log line, which reads the cell's fuel, energy and road from
            // the grid.
            if (!grid.OnGrid(x, y)) throw std::invalid_argument(fmt::format("cell {},{} is not on the fire grid", x, y));
            const BigFireGrid::Cell cell{x, y};
            // Logged before the fire is added, so fuel and ignition energy are the cell's values
            // ahead of this fire.
            engine::Log::Info(fmt::format("Area fire started at {},{} with {} (fuel {:.1f}, ignition energy {:.1f}, {})", x, y,
                                          value, grid.GetFuel(cell), grid.GetInitEnergy(cell),
                                          grid.HasRoad(cell) ? "road" : "no road"));
            lastFireStart = cell;
            // AddFire answers a routine that GridsParent runs, so the fire's progress is not tied
            // to this command's own call.
            GridsParent::instance()->StartRoutine(grid.AddFire(x, y, value, true));
        })));
}

void RegisterStartFlood() {
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "StartFlood", "Starts a flood in a fire grid cell: StartFlood X Y",
        {engine::MakeParam("x", engine::ConsoleParamKind::Int), engine::MakeParam("y", engine::ConsoleParamKind::Int)},
        [](const std::vector<engine::ConsoleValue>& args) {
            BigFireGrid& grid = FireGridOrThrow();
            const int x = std::get<std::int32_t>(args.at(0)), y = std::get<std::int32_t>(args.at(1));
            // The cell is checked against the fire grid, because a flood grid may not exist yet at
            // this point.
            if (!grid.OnGrid(x, y)) throw std::invalid_argument(fmt::format("cell {},{} is not on the flood grid", x, y));
            GridsParent* holder = GridsParent::instance();
            // A flood grid that already exists is used again; one is created from the configured
            // flood settings only when there is none.
            FloodGrid* flood = holder->HasFloodGrid()
                                   ? holder->Flood()
                                   : holder->CreateFloodGrid(DevSection<EventConfig>().floodEventConfig.floodConfig);
            if (!flood) throw std::runtime_error("no flood grid");
            flood->StartFlood(x, y);
            engine::Log::Info(fmt::format("Flood started at {},{}", x, y));
        })));
}

void RegisterShowHazardGrids() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowHazardGrids", "Logs the fire and flood grids' water, burning, burned-out and flooded cells",
        [](const std::vector<engine::ConsoleValue>&) {
            BigFireGrid& grid = FireGridOrThrow();
            int water = 0, burning = 0, burnedOut = 0;
            // w sums the fire of the burning cells, and sx and sy sum fire times x and y, so
            // dividing by w gives a centre weighted by fire. A fire of 1 at x = 10 and one of 3 at
            // x = 14 give w = 4, sx = 52 and a centre of x = 13.
            double w = 0, sx = 0, sy = 0;
            for (int x = 0; x < grid.Width(); ++x)
                for (int y = 0; y < grid.Height(); ++y) {
                    const BigFireGrid::Cell cell{x, y};
                    // Counted apart from the tests below, so a water cell can also appear among
                    // the burning or burned-out ones, while those two exclude each other.
                    if (grid.IsInWater(cell)) ++water;
                    if (grid.IsBurning(cell)) {
                        ++burning;
                        const double f = grid.GetFire(cell);
                        w += f;
                        sx += f * x;
                        sy += f * y;
                    } else if (grid.GetInitEnergy(cell) < 0 && grid.GetFire(cell) <= 0) {
                        // A cell counts as burned out when it is not burning, its ignition energy
                        // is below 0 and it has no fire left.
                        ++burnedOut;
                    }
                }
            GridsParent* holder = GridsParent::instance();
            // A flood grid is optional here: without one both flood counts stay 0 and the fire
            // figures are still logged.
            FloodGrid* flood = holder && holder->HasFloodGrid() ? holder->Flood() : nullptr;
            int flooded = 0, floodedInWater = 0;
            if (flood)
                for (const FloodGrid::Cell& cell : flood->FloodTiles()) {
                    ++flooded;
                    if (flood->IsNaturalWater(cell.x, cell.y)) ++floodedInWater;
                }
            std::string centre = "none";
            // With no burning cells w is 0, so the division is skipped and the centre reads
            // "none".
            if (w > 0) {
                const double cx = sx / w, cy = sy / w;
                centre = fmt::format("{:.2f},{:.2f}", cx, cy);
                if (lastFireStart) {
                    // Positive dx is east and positive dy is south: a centre of 13.00,7.50 with a
                    // start at 10,9 reads 3.00 cells east and 1.50 cells north. A difference of
                    // exactly 0 is worded as east or south.
                    const double dx = cx - lastFireStart->x, dy = cy - lastFireStart->y;
                    centre += fmt::format(", {:.2f} cells {} and {:.2f} cells {} of the start {},{}", std::fabs(dx),
                                          dx >= 0 ? "east" : "west", std::fabs(dy), dy >= 0 ? "south" : "north",
                                          lastFireStart->x, lastFireStart->y);
                }
            }
            engine::Log::Info(fmt::format("Hazard grids: water cells {}, burning {}, burned out {}, flooded {}, flooded in "
                                          "water districts {}; fire centre {}",
                                          water, burning, burnedOut, flooded, floodedInWater, centre));
        }));
}

}  // namespace

void CityReports::Register() {
    RegisterShowMapCamera();
    RegisterSetMapLayer();
    RegisterStartAreaFire();
    RegisterStartFlood();
    RegisterShowHazardGrids();
}
