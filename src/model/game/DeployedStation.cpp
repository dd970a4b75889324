/*
 * Registers the station record with reflection and binds its three fields to their stored names.
 */
#include "model/game/DeployedStation.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(DeployedStation);

void DeployedStation::Describe(engine::ClassBuilder<DeployedStation>& c) {
    c.field("squadId", &DeployedStation::squadId);
    c.field("poiType", &DeployedStation::poiType);
    c.field("position", &DeployedStation::position);
}
