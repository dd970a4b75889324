/*
 * Names the folder for saved games under the per-user folder and makes it on demand.
 */
#include "app/saves/SaveFolder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Paths.h"
#include "engine/log/Log.h"

std::string SaveFolder::Path() {
    const std::string& user = engine::Paths::UserDir();
    return user.empty() ? std::string() : user + "/" + SAVE_DIRECTORY;
}

bool SaveFolder::Ensure(int* errorNumber) {
    if (Path().empty()) {
        engine::Log::Error("No per-user folder: games cannot be saved");
        // No system call has failed at this point, so there is no error number to pass on and
        // ENOENT is given instead.
        if (errorNumber) *errorNumber = ENOENT;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(Path(), ec);
    // The test is on ec, not on the call's result, because create_directories also returns false
    // when the folder already exists.
    if (ec) {
        engine::Log::Error("Cannot make the save folder " + Path() + ": " + ec.message());
        if (errorNumber) *errorNumber = ec.value();
        return false;
    }
    return true;
}
