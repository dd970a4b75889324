/*
 * Pairs the names of two game enumerations with their values for the engine's registry. A free
 * function overload serves each one, since an enum cannot have a member Describe.
 */
#include "app/config/ConfigEnums.h"

#include "engine/reflect/Reflect.h"

void Describe(engine::EnumBuilder<LevelDataDificulty>& e) {
    e.value("EASY", LevelDataDificulty::EASY);
    e.value("NORMAL", LevelDataDificulty::NORMAL);
    e.value("HARD", LevelDataDificulty::HARD);
    e.value("EXPERT", LevelDataDificulty::EXPERT);
}

void Describe(engine::EnumBuilder<LevelDataCareerStage>& e) {
    e.value("JUNIOR", LevelDataCareerStage::JUNIOR);
    e.value("MIDDLE", LevelDataCareerStage::MIDDLE);
    e.value("SENIOR", LevelDataCareerStage::SENIOR);
    e.value("PRINCIPAL", LevelDataCareerStage::PRINCIPAL);
}
