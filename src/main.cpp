// The composition root: reads the options, builds the engine, lets every
// library install its part into the hooks of the libraries below it (in layer
// order), its parts of the scenes among them, and starts the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppWiring.h"
#include "calls/CallsWiring.h"
#include "city/CityWiring.h"
#include "citybuilder/CityBuilderWiring.h"
#include "devtools/DevToolsWiring.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "incidents/IncidentsWiring.h"
#include "mapdata/MapDataWiring.h"
#include "model/ModelWiring.h"
#include "onsite/OnsiteWiring.h"
#include "services/ServicesWiring.h"
#include "start/StartWiring.h"
#include "story/StoryWiring.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/management/ManagementWiring.h"
#include "ui/menu/MenuWiring.h"
#include "ui/toolkit/UiToolkitWiring.h"
#include "ui/tutorials/UiTutorialsWiring.h"
#include "units/UnitsWiring.h"

namespace {

// Each library puts its part into the hooks of the libraries below it, lowest first.
void InstallLibraries() {
    AppWiring::Install();
    MapDataWiring::Install();
    ModelWiring::Install();
    StartWiring::Install();
    CityBuilderWiring::Install();
    CityWiring::Install();
    UnitsWiring::Install();
    IncidentsWiring::Install();
    CallsWiring::Install();
    OnsiteWiring::Install();
    StoryWiring::Install();
    UiToolkitWiring::Install();
    UiDutyWiring::Install();
    ManagementWiring::Install();
    MenuWiring::Install();
    UiTutorialsWiring::Install();
    ServicesWiring::Install();
    DevToolsWiring::Install();
}

}  // namespace

// The wiring test builds this file with its own entry name and runs the game in
// its process.
#ifndef CONTROLROOM_ENTRY
#define CONTROLROOM_ENTRY main
#endif

int CONTROLROOM_ENTRY(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptionsResult parsed = engine::ParseAppOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "controlroom: %s\n%s", parsed.error.c_str(), engine::AppUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", engine::AppUsage().c_str());
        return 0;
    }
    engine::Application app(parsed.options, argc > 0 ? argv[0] : "");
    return app.Run([] {
        InstallLibraries();
        AppWiring::Start();
    });
}
