/*
 * Supplies the explicit instantiation of engine::typeOf for each roster list type, which the
 * extern template declarations in the header leave for the linker to find.
 */
#include "model/game/LevelDataReflectLists.h"

#include "mapdata/districts/DistrictsData.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/squads/FacilityInstance.h"
#include "model/people/PersonDetails.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

#define CR_LEVEL_DATA_LIST_INSTANCE(L) template const engine::TypeInfo* engine::typeOf<L>();
CR_LEVEL_DATA_ROSTER_LISTS(CR_LEVEL_DATA_LIST_INSTANCE)
#undef CR_LEVEL_DATA_LIST_INSTANCE
