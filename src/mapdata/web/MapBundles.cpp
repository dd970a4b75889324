/*
 * Picks the packaged picture bundle whose tile range holds the whole asked range and keeps it as
 * the one shared bundle. Find takes a name from a fixed table and passes it to LoadBundle, which
 * reuses the kept bundle or replaces it once the new folder is seen to exist. Failure shows only
 * as a result that was not set. PicturePath then looks up single pictures in the folder, checking
 * the disk on each call.
 */
#include "mapdata/web/MapBundles.h"

#include <filesystem>
#include <system_error>

#include "app/state/GameStateServices.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"

std::optional<std::string> MapBundle::PicturePath(const std::string& pictureName) const {
    // Refusing separators and ".." before joining keeps the path a direct child of folder_. The
    // test is a plain substring search, so a name like "a..b.png" is refused as well.
    if (pictureName.empty() || pictureName.find_first_of("/\\") != std::string::npos ||
        pictureName.find("..") != std::string::npos)
        return std::nullopt;
    std::string path = folder_ + "/" + pictureName;
    std::error_code ec;
    // With the error code a missing or unreadable file gives none instead of an exception.
    if (std::filesystem::is_regular_file(path, ec)) return path;
    return std::nullopt;
}

const std::vector<std::pair<std::string, BundleBbox>>& MapBundles::mapBboxes() {
    // The order matters where ranges overlap: columns 4818 to 4825 with rows 6150 to 6160 fit both
    // sc_frankenstorm and sc_water_landing, and the earlier sc_frankenstorm is found. From column
    // 4815 only sc_water_landing fits.
    static const std::vector<std::pair<std::string, BundleBbox>> table = {
        // The packaged cities (tools/citybake).
        {"graphictiles.monaco", {8527, 5972, 8530, 5975}},
        {"graphictiles.liechtenstein", {8623, 5744, 8630, 5759}},
        {"graphictiles.berlin", {8793, 5361, 8818, 5386}},
        {"graphictiles.istanbul", {9493, 6124, 9517, 6145}},
        {"graphictiles.london", {8176, 5436, 8198, 5455}},
        {"graphictiles.madrid", {8015, 6164, 8031, 6184}},
        {"graphictiles.moscow", {9892, 5108, 9914, 5127}},
        {"graphictiles.paris", {8289, 5628, 8305, 5644}},
        {"graphictiles.rome", {8748, 6073, 8768, 6103}},
        {"graphictiles.warsaw", {9140, 5384, 9160, 5404}},
        {"graphics.sc_blizzard", {9345, 4079, 9378, 4109}},
        {"graphics.sc_earthquake", {14209, 6519, 14224, 6530}},
        {"graphics.sc_frankenstorm", {4817, 6148, 4833, 6165}},
        {"graphics.sc_heat", {13719, 6679, 13735, 6699}},
        {"graphics.sc_planecrash", {9004, 4807, 9026, 4821}},
        {"graphics.sc_shootout", {6218, 9257, 6234, 9270}},
        {"graphics.sc_summit", {4678, 6260, 4692, 6274}},
        {"graphics.sc_areafire", {14958, 9910, 14981, 9932}},
        {"graphics.sc_concert", {8750, 5422, 8769, 5437}},
        {"graphics.sc_riot", {9572, 5513, 9592, 5534}},
        {"graphics.sc_tornado", {3730, 6731, 3747, 6747}},
        {"graphics.sc_concordia", {8685, 6039, 8715, 6063}},
        {"graphics.sc_rain", {8930, 5673, 8947, 5687}},
        {"graphics.sc_tsunami", {14602, 6297, 14617, 6311}},
        {"graphics.sc_water_landing", {4815, 6148, 4829, 6165}},
        {"graphics.sc_pandemic", {13387, 6724, 13398, 6734}},
        {"graphics.sc_last_duty", {4344, 6552, 4354, 6560}},
    };
    return table;
}

bool MapBundles::IsInBbox(int startTx, int startTy, int endTx, int endTy, const BundleBbox& box) {
    // The end tiles are inclusive: for Monaco an end column of 8530 fits and 8531 does not, so a
    // one-past-the-end value fails at the border.
    return startTx >= box.startX && startTy >= box.startY && endTx <= box.endX && endTy <= box.endY;
}

std::optional<std::string> MapBundles::FindName(int startTx, int startTy, int endTx, int endTy) {
    for (const auto& [name, box] : mapBboxes())
        if (IsInBbox(startTx, startTy, endTx, endTy, box)) return name;
    return std::nullopt;
}

engine::Routine MapBundles::Find(int startTx, int startTy, int endTx, int endTy,
                                 std::shared_ptr<engine::RoutineResponse<std::shared_ptr<MapBundle>>> result) {
    std::optional<std::string> name = FindName(startTx, startTy, endTx, endTy);
    if (name) co_yield LoadBundle(*name, result);
}

engine::Routine MapBundles::LoadBundle(std::string name,
                                       std::shared_ptr<engine::RoutineResponse<std::shared_ptr<MapBundle>>> result) {
    // A repeated request is answered at once, without waiting a frame or raising loadCount.
    if (currentLoadedMapBundle && currentLoadedMapBundle->name() == name) {
        result->Set(currentLoadedMapBundle);
        co_return;
    }
    // Only one bundle stays loaded.
    currentLoadedMapBundle.reset();
    // By now the old bundle is released, so stopping here leaves no current bundle and result
    // unset.
    if (MapRootThreads::END_THREADS) co_return;
    // The folder is worked out before the wait, so changing bundlesFolder during that frame does
    // not affect this load.
    const std::string root = bundlesFolder.empty() ? engine::Paths::DataDir() + "/BuiltinMaps/Bundles" : bundlesFolder;
    const std::string folder = root + "/" + name;
    // Loading completes in a later frame, as packaged bundles do.
    co_yield nullptr;
    std::error_code ec;
    // A missing folder leaves currentLoadedMapBundle empty, so the next request for this name
    // tries the disk again.
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::Error("try catch 71 MapBundlee=no bundle at " + folder);
        co_return;
    }
    ++loadCount;
    currentLoadedMapBundle = std::make_shared<MapBundle>(name, folder);
    result->Set(currentLoadedMapBundle);
}
