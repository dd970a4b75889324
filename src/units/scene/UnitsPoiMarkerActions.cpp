#include "units/scene/UnitsPoiMarkerActions.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"
#include "units/spawn/DutySquads.h"
#include "units/scene/GoToPOITask.h"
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
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    // A copy: records are taken out on the way.
    const std::vector<std::shared_ptr<DeployedUnitInfo>> records = manager->DeployedUnits();
    for (std::size_t i = records.size(); i-- > 0;) {
        const std::shared_ptr<DeployedUnitInfo>& record = records[i];
        if (!record || record->marker.Get() != &marker) continue;
        // The point the finished set-up added leaves the provider: no order
        // sends a unit to a station that is gone.
        if (record->poiProvider) record->poiProvider->RemoveDeployedPOI(record);
        manager->RemoveDeployedUnit(record);
    }
}
