#pragma once
// Weather a story module forces on a duty: each present series replaces the
// generated forecast's series sample by sample; an absent one leaves it.
#include <memory>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class ScriptedWeather {
public:
    static void Describe(engine::ClassBuilder<ScriptedWeather>& c);

    std::shared_ptr<std::vector<float>> precipitation;
    std::shared_ptr<std::vector<float>> temperature;
    std::shared_ptr<std::vector<float>> windSpeed;
    std::shared_ptr<std::vector<float>> windDirection;
    std::shared_ptr<std::vector<float>> clouds;
    std::shared_ptr<std::vector<bool>> storm;
};
