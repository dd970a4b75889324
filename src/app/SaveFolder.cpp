/*
 * Builds the path of the save folder under the user directory and creates it on demand, reporting
 * failure through the log and the result.
 */
#include "app/SaveFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"

std::string SaveFolder::Path() { return engine::Paths::UserDir() + "/" + SAVE_DIRECTORY; }

bool SaveFolder::Ensure() {
    std::error_code ec;
    // A folder that already exists is not an error, so this can be called repeatedly.
    std::filesystem::create_directories(Path(), ec);
    if (ec) {
        engine::Log::Error("Cannot make the save folder " + Path() + ": " + ec.message());
        return false;
    }
    return true;
}
