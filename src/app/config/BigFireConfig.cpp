/*
 * Registers the settings of the large-area fire with the reflection builder, pairing a text name
 * with a member pointer for each. The builder gets a setting's type from the pointer, so flags,
 * integers, floats, doubles and the one string all go through the same call. The start values are
 * in the class declaration, so a new setting needs a member there and a line in this list before
 * the registry knows it.
 */
#include "app/config/BigFireConfig.h"

#include "engine/reflect/Reflect.h"

// The names repeat the members' spelling and order. The compiler checks the pointer but not the
// string, so renaming a member leaves its registered name as it was until the string is changed
// too.
void BigFireConfig::Describe(engine::ClassBuilder<BigFireConfig>& c) {
    c.field("spawnDebugGrid", &BigFireConfig::spawnDebugGrid);
    c.field("transmissionPerSec", &BigFireConfig::transmissionPerSec);
    c.field("energyEmissionFactor", &BigFireConfig::energyEmissionFactor);
    c.field("slowdownCap", &BigFireConfig::slowdownCap);
    c.field("energyPerFuelUnit", &BigFireConfig::energyPerFuelUnit);
    c.field("propagationThreshold", &BigFireConfig::propagationThreshold);
    c.field("burnIncidents", &BigFireConfig::burnIncidents);
    c.field("burnUnits", &BigFireConfig::burnUnits);
    c.field("spawnChance", &BigFireConfig::spawnChance);
    c.field("unitMoveToNextFire", &BigFireConfig::unitMoveToNextFire);
    c.field("startAreaFireThreshold", &BigFireConfig::startAreaFireThreshold);
    c.field("minPercentageValueOfFireThreshold", &BigFireConfig::minPercentageValueOfFireThreshold);
    c.field("maxPercentageValueOfFireThreshold", &BigFireConfig::maxPercentageValueOfFireThreshold);
    c.field("opinionOnBurned", &BigFireConfig::opinionOnBurned);
    c.field("considerMaxFireSize", &BigFireConfig::considerMaxFireSize);
    c.field("maxFireSize", &BigFireConfig::maxFireSize);
    c.field("burnedOutThreshold", &BigFireConfig::burnedOutThreshold);
    c.field("extinctionThreshold", &BigFireConfig::extinctionThreshold);
    c.field("sceneSplitDistance", &BigFireConfig::sceneSplitDistance);
    c.field("sceneMergeDistance", &BigFireConfig::sceneMergeDistance);
    c.field("affectRoadGraph", &BigFireConfig::affectRoadGraph);
    c.field("amountOfGridToCheckPotential", &BigFireConfig::amountOfGridToCheckPotential);
    c.field("rangeOfMarkBigFire", &BigFireConfig::rangeOfMarkBigFire);
    c.field("bigFireBasicOpinion", &BigFireConfig::bigFireBasicOpinion);
    c.field("sourceOfBigFire", &BigFireConfig::sourceOfBigFire);
    c.field("extraSourceBigFireOpinion", &BigFireConfig::extraSourceBigFireOpinion);
    c.field("evacuationIncidentId", &BigFireConfig::evacuationIncidentId);
    c.field("minOpinion", &BigFireConfig::minOpinion);
    c.field("maxOpinion", &BigFireConfig::maxOpinion);
}
