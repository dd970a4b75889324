// Loads the packaged catalogue and prints its counts line, then one line per
// entry. Usage: catalogue_dump [--data-dir DIR] [--counts-only]
// Exits non-zero when loading stopped on an error.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"

int main(int argc, char** argv) {
    std::string dataDir = CONTROLROOM_DATA_DIR;
    bool countsOnly = false;
    for (int i = 1; i < argc; ++i) {
        // The option takes effect only with a value after it; as the last argument it is ignored,
        // like unknown arguments. If it is repeated, the last folder wins.
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) dataDir = argv[++i];
        else if (std::strcmp(argv[i], "--counts-only") == 0) countsOnly = true;
    }
    GameContent& content = GameContent::instance();
    // The reader is set before LoadAllTypes, so that the types are loaded from the chosen folder.
    content.resourceReader = GameContent::PackagedReader(dataDir);
    try {
        content.LoadAllTypes();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Loading the catalogue failed: ") + e.what());
        return 1;
    }
    // Comes after the load, so a failed load returns 1 with this option as well.
    if (countsOnly) return 0;
    for (const auto& v : content.GetAllVehicles())
        std::cout << "vehicle " << v->Id << ' ' << ObjectTypeName(v->Type) << ' ' << v->Terrain << ' ' << v->Price
                  << '\n';
    for (const auto& e : content.allTypeEquipent)
        std::cout << "equipment " << e->Id << ' ' << ObjectTypeName(e->Type) << ' ' << e->Price << '\n';
    for (const auto& g : content.GetAllGears())
        std::cout << "gear " << g->Id << ' ' << ObjectTypeName(g->Type) << ' ' << g->Price << '\n';
    // Predefined squads and reinforcements share one line format, which ends with the number of
    // members. Either list may be null and is then skipped.
    for (const auto* list : {content.predefinedSquads.get(), content.reinforcements.get()})
        if (list)
            for (const auto& s : *list)
                std::cout << "bundle " << s->id << ' ' << s->vehicleType << ' ' << s->members.size() << '\n';
    return 0;
}
