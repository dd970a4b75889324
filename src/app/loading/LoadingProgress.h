#pragma once
// The loading stage text and percent that the map and city loaders write (on
// worker threads too) and the loading screen shows. The percent only grows
// between resets, and the stage always belongs to the largest percent written.
// Every read and write holds the one lock, so a reader never sees a torn text.
#include <atomic>
#include <mutex>
#include <string>

class LoadingProgress {
public:
    // Takes the new values only when newPercent is above the current percent
    // (clamped to 0..100); otherwise neither the percent nor the stage changes.
    static void SetProgress(const std::string& newStage, float newPercent);
    // Replaces the stage text only.
    static void SetProgress(const std::string& newStage);
    static void Reset();

    static std::string Stage();
    static float Percent();

    // Set by the map-data downloader after a long time without a good answer.
    static bool DownloadFailed() { return downloadFailed.load(); }
    static void SetDownloadFailed(bool failed) { downloadFailed.store(failed); }

private:
    static inline std::mutex progressLock;
    static inline std::string stage;
    static inline float percent = 0;
    static inline std::atomic<bool> downloadFailed{false};
};
