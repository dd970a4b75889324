#pragma once
// The one entry through which path requests reach the path-finding facility,
// with a duty-long cache in front of it: a request longer than 10 units whose
// ends, graph mask, tags and tag penalties match an earlier answered request
// is answered at once with a copy of that answer, without searching. Answers
// found before a tag or walkability change that the request's settings would
// price differently are dropped. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Path;
}

class PathRequestCache {
public:
    struct Entry {
        std::shared_ptr<engine::Path> path;
        // Node changes up to this serial are known not to affect the answer.
        std::uint64_t checkedSerial = 0;
    };

    static std::vector<Entry> listAllPathDebug;
    static float epsilonOnePointWas;
    static float debugHowNearonePointWas3;
    static int debugHowNearonePointWas4Precent;
    static int StartPathCount;
    static int saveByAlredySearch;
    static int countAlredySearchOptymalization;
    static float distanceAlredySearchOptymalization;
    // Requests that reached the facility's queue.
    static int missCount;

    static constexpr float kMinCachedDistance = 10.0f;

    static void StartPath(const std::shared_ptr<engine::Path>& request, bool pushToFront, bool useCache);
    static void ClearListAllPath();
    static void CleanStatic();
    // The developer's report of how often requests repeat.
    static void BaseDebugLog();
    // The developer's report of cached paths that nearly repeat each other.
    static void CalculateOnePointWas3();

private:
    static bool StillValid(Entry& entry, const engine::Path& request);
};
