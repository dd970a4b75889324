#pragma once
// The city builder's batch test: one random city after another, each
// recorded with a screenshot and a line of figures in a table, up to 200
// cities per folder. The harness writes into the per-user folder's
// "GenerationTest" (the packaged data stays read-only); a new run there goes
// on numbering after the screenshots it finds.
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"

class GenerateCitiesTest {
public:
    static constexpr int kMaxCities = 200;
    static constexpr const char* kHeader =
        "Nr; ID; District name; Country; Time [s]; Retry count; Total tiles; Lat; Lon; Area [km^2]";

    // The folder (in the per-user folder of the moment), made when missing.
    static std::string directory();
    static std::string filePath() { return directory() + "/generatedCities.csv"; }

    static inline int num = -1;  // -1: not counted from the folder yet (a new run)
    static inline float startTime = 0;
    static inline float endTime = 0;
    static inline int retryCounter = 0;
    // Set by Generate: the next finished city is recorded.
    static inline bool running = false;

    // Switches the game to the random-district state, which loads a new random city.
    static void Generate();
    // Records the finished city and starts the next one, on the shared routine runner.
    static void Save(int64_t mapId, const std::string& name, const std::string& country, int tileCount,
                     float latitude, float longitude, float areaKm2);

    // The table line of a city, begun with the line break.
    static std::string Line(int number, int64_t mapId, const std::string& name, const std::string& country,
                            float seconds, int retries, int tileCount, float latitude, float longitude,
                            float areaKm2);
    // The register of the console command and of the map-loaded report.
    static void Install();

private:
    static engine::Routine RecordAndRestart(std::string line);
    static void CountExisting();
};
