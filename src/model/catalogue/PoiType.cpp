/*
 * Registers the incident tags by name for reflection; only single flags are named, so a
 * combination such as Day with Rain (17) has no entry.
 */
#include "model/catalogue/PoiType.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(IncidentTagType);

void Describe(engine::EnumBuilder<IncidentTagType>& e) {
    e.value("None", IncidentTagType::None);
    e.value("Day", IncidentTagType::Day);
    e.value("Night", IncidentTagType::Night);
    e.value("Hot", IncidentTagType::Hot);
    e.value("Cold", IncidentTagType::Cold);
    e.value("Rain", IncidentTagType::Rain);
    e.value("Snow", IncidentTagType::Snow);
    e.value("Wind", IncidentTagType::Wind);
}
