#include "model/game/LevelDataReflectLists.h"

#include "mapdata/districts/DistrictsData.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailInstance.h"
#include "model/squads/FacilityInstance.h"
#include "model/people/PersonDetails.h"
#include "model/story/ScriptedEvent.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

#define CR_LEVEL_DATA_LIST_INSTANCE(L) template const engine::TypeInfo* engine::typeOf<L>();
CR_LEVEL_DATA_LISTS(CR_LEVEL_DATA_LIST_INSTANCE)
#undef CR_LEVEL_DATA_LIST_INSTANCE
