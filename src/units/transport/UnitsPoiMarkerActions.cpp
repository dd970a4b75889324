#include "units/transport/UnitsPoiMarkerActions.h"

#include <cstddef>
#include <memory>

#include "mapdata/poi/POI.h"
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

void UnitsPoiMarkerActions::RemoveDeployedStation(engine::GameObject& marker, IMapUnit* unit) {
    if (auto* u = dynamic_cast<Unit*>(unit)) u->SetDeadStateAndRemove();
    // From the end, as records are taken out on the way.
    auto& records = Unit::deployedUnits();
    for (std::size_t i = records.size(); i-- > 0;) {
        const std::shared_ptr<DeployedUnitInfo> record = records[i];
        if (!record || record->marker.Get() != &marker) continue;
        // The point the finished set-up added leaves the provider: no order
        // sends a unit to a station that is gone.
        if (record->poiProvider) record->poiProvider->RemoveDeployedPOI(record);
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
