#pragma once
// Enumerations of the game state that the configuration refers to. The game
// state names them LevelData::Dificulty and LevelData::CareerStage.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

enum class LevelDataDificulty : int32_t {
    EASY = 0,
    NORMAL = 1,
    HARD = 2,
    EXPERT = 3,
};
void Describe(engine::EnumBuilder<LevelDataDificulty>& e);

enum class LevelDataCareerStage : int32_t {
    JUNIOR = 0,
    MIDDLE = 1,
    SENIOR = 2,
    PRINCIPAL = 3,
};
void Describe(engine::EnumBuilder<LevelDataCareerStage>& e);
