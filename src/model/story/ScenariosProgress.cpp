/*
 * Keeps one medal per recorded scenario id, holding the highest difficulty recorded; RecordMedal
 * uses Find to decide between raising and adding.
 */
#include "model/story/ScenariosProgress.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(ScenarioMedal);
CR_REGISTER(ScenariosProgress);

void ScenarioMedal::Describe(engine::ClassBuilder<ScenarioMedal>& c) {
    c.field("id", &ScenarioMedal::id);
    c.field("difficulty", &ScenarioMedal::difficulty);
}

void ScenariosProgress::Describe(engine::ClassBuilder<ScenariosProgress>& c) {
    c.field("medals", &ScenariosProgress::medals);
}

// Null entries are skipped. The result shares the stored medal, so changing it changes the list.
std::shared_ptr<ScenarioMedal> ScenariosProgress::Find(const std::string& scenarioId) const {
    for (const auto& medal : medals)
        if (medal && medal->id == scenarioId) return medal;
    return nullptr;
}

void ScenariosProgress::RecordMedal(const std::string& scenarioId, int32_t difficulty) {
    if (auto medal = Find(scenarioId)) {
        // A stored 2 stays 2 when 1 is recorded and becomes 3 when 3 is.
        if (difficulty > medal->difficulty) medal->difficulty = difficulty;
        return;
    }
    auto medal = std::make_shared<ScenarioMedal>();
    medal->id = scenarioId;
    medal->difficulty = difficulty;
    medals.push_back(std::move(medal));
}
