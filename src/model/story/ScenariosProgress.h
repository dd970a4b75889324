#pragma once
// The medals the player earned in scenarios: the best finished difficulty of
// each scenario.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class ScenarioMedal {
public:
    static void Describe(engine::ClassBuilder<ScenarioMedal>& c);
    std::string id;
    int32_t difficulty = 0;  // EASY 0, NORMAL 1, HARD 2, EXPERT 3
};

class ScenariosProgress {
public:
    static void Describe(engine::ClassBuilder<ScenariosProgress>& c);

    // Raises the scenario's medal to `difficulty`, or adds one.
    void RecordMedal(const std::string& scenarioId, int32_t difficulty);
    // The scenario's medal, or none.
    std::shared_ptr<ScenarioMedal> Find(const std::string& scenarioId) const;

    std::vector<std::shared_ptr<ScenarioMedal>> medals;
};
