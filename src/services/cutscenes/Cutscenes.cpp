#include "services/cutscenes/Cutscenes.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

void Cutscenes::RunCutscene(const std::string& name, const std::function<void()>& afterCutsceneEnd, bool force) {
    engine::Log::Info("run cutscene name=" + name);
    RunCutsceneDoOnlyAction(name, afterCutsceneEnd, force);
}

bool Cutscenes::RunCutsceneDoOnlyAction(const std::string& name, const std::function<void()>& afterCutsceneEnd,
                                        bool /*force*/) {
    engine::Log::Warning(fmt::format("Not running cutscene '{0}', because config", name));
    if (afterCutsceneEnd) afterCutsceneEnd();
    return true;
}

bool Cutscenes::IsCutsceneRunning() { return !runningCutscene.empty(); }

void Cutscenes::EndCutscene() {
    if (!IsCutsceneRunning()) return;
    runningCutscene.clear();
}
