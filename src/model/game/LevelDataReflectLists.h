#pragma once
// The registry's descriptions of the game state's lists are instantiated once,
// the roster's in LevelDataReflectLists.cpp and the story's and records' in
// LevelDataReflectStoryLists.cpp: each list type's accessors are the bulk of
// what the field list costs to compile, so those files and the field list's
// compile side by side.
#include <memory>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "model/game/LevelData.h"

#define CR_LEVEL_DATA_ROSTER_LISTS(X)                               \
    X(std::vector<std::shared_ptr<Squad>>)                          \
    X(std::vector<std::shared_ptr<TeamMember>>)                     \
    X(std::vector<std::shared_ptr<VehicleInstance>>)                \
    X(std::vector<std::shared_ptr<FacilityInstance>>)               \
    X(std::vector<std::shared_ptr<GearInstance>>)                   \
    X(std::vector<std::shared_ptr<PersonResource>>)                 \
    X(std::vector<std::shared_ptr<Dispatcher>>)                     \
    X(std::vector<std::shared_ptr<std::vector<std::shared_ptr<Squad>>>>) \
    X(std::vector<std::shared_ptr<DeployedStation>>)

#define CR_LEVEL_DATA_STORY_LISTS(X)                                \
    X(std::vector<std::shared_ptr<MailInstance>>)                   \
    X(std::vector<std::shared_ptr<Statistics>>)                     \
    X(std::vector<std::shared_ptr<GenericObjective>>)               \
    X(std::vector<std::shared_ptr<ScriptedEvent>>)                  \
    X(std::vector<std::shared_ptr<StoryModule>>)

#define CR_LEVEL_DATA_LISTS(X) CR_LEVEL_DATA_ROSTER_LISTS(X) CR_LEVEL_DATA_STORY_LISTS(X)

#define CR_LEVEL_DATA_LIST_EXTERN(L) extern template const engine::TypeInfo* engine::typeOf<L>();
CR_LEVEL_DATA_LISTS(CR_LEVEL_DATA_LIST_EXTERN)
#undef CR_LEVEL_DATA_LIST_EXTERN

// The field list's second half (LevelDataReflectSettings.cpp), in its place in
// the order: LevelData::Describe calls it after the story's fields.
void DescribeLevelDataSettings(engine::ClassBuilder<LevelData>& c);
