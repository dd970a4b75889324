#pragma once
// What a tile loading run hands the map root: the merged map, the tiles in
// the order they were decoded, the analytics label and the two timings.
#include <memory>
#include <string>
#include <vector>

template <class T>
struct LoadedData {
    std::shared_ptr<T> merged;
    std::vector<std::shared_ptr<T>> list;
    std::string analyticsLabel;
    long long loadMs = 0;
    long long mergeMs = 0;
};

// "fromDiskAndServer", "fromDisk", "fromServer" or "nothingWasLoaded".
inline std::string LoadingLabel(bool fromDisk, bool fromServer) {
    if (fromDisk && fromServer) return "fromDiskAndServer";
    if (fromDisk) return "fromDisk";
    if (fromServer) return "fromServer";
    return "nothingWasLoaded";
}
