/*
 * Supplies the explicit engine::typeOf instantiations for the story and record lists, which the
 * header's extern declarations need in order to link.
 */
#include "model/game/LevelDataReflectLists.h"

#include "model/statistics/Statistics.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/ScriptedEvent.h"
#include "model/story/StoryModule.h"

#define CR_LEVEL_DATA_LIST_INSTANCE(L) template const engine::TypeInfo* engine::typeOf<L>();
CR_LEVEL_DATA_STORY_LISTS(CR_LEVEL_DATA_LIST_INSTANCE)
#undef CR_LEVEL_DATA_LIST_INSTANCE
