#include "units/transport/UnitsPoiMarkerActions.h"

#include <memory>

#include "units/spawn/DutySquads.h"
#include "units/transport/GoToPOITask.h"
#include "units/unit/Unit.h"

bool UnitsPoiMarkerActions::AnyUnitSelected() { return !DutySquads::Current().selectedUnits.empty(); }

void UnitsPoiMarkerActions::SendSelectedUnitsTo(PoiType poiType, engine::Vector3 target) {
    for (Unit* u : DutySquads::Current().selectedUnits)
        if (u) u->TryEnqueueTask(std::make_shared<GoToPOITask>(u, poiType, false, target, false));
}

void UnitsPoiMarkerActions::TellOnRadioDeployEnd(IMapUnit* unit) {
    if (auto* u = dynamic_cast<Unit*>(unit)) u->TellOnRadioDeployEnd();
}
