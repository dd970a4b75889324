/*
 * Keeps one stage and percent for the whole process, and drops a late report from a slower worker
 * instead of moving the percent back.
 */
#include "app/loading/LoadingProgress.h"

#include <algorithm>

void LoadingProgress::SetProgress(const std::string& newStage, float newPercent) {
    std::lock_guard<std::mutex> lock(progressLock);
    if (newPercent > percent) {
        // The test above uses the unclamped value: at 100, a report of 120 leaves the percent at
        // 100 but still replaces the stage.
        percent = std::clamp(newPercent, 0.0f, 100.0f);
        stage = newStage;
    }
}

void LoadingProgress::SetProgress(const std::string& newStage) {
    std::lock_guard<std::mutex> lock(progressLock);
    stage = newStage;
}

void LoadingProgress::Reset() {
    std::lock_guard<std::mutex> lock(progressLock);
    percent = 0;
    downloadFailed.store(false);
    stage.clear();
}

std::string LoadingProgress::Stage() {
    std::lock_guard<std::mutex> lock(progressLock);
    return stage;
}

float LoadingProgress::Percent() {
    std::lock_guard<std::mutex> lock(progressLock);
    return percent;
}
