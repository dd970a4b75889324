/*
 * Registers the water body's three fields under the names that reflection knows them by.
 */
#include "mapdata/ExistingWater.h"

#include "engine/reflect/Reflect.h"

void ExistingWater::Describe(engine::ClassBuilder<ExistingWater>& c) {
    c.field("id", &ExistingWater::id);
    c.field("identifier", &ExistingWater::identifier);
    c.field("ports", &ExistingWater::ports);
}
