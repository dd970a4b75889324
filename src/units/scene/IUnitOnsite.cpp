/*
 * Defines the three factory hooks, each constructed with its own qualified name as text.
 */
#include "units/scene/IUnitOnsite.h"

SeamFn<IUnitOnsite*(IUnitScene& marker)> UnitOnsiteFactory::make{"UnitOnsiteFactory::make"};
SeamFn<void(IUnitOnsite& site)> UnitOnsiteFactory::end{"UnitOnsiteFactory::end"};
SeamFn<void(IUnitOnsite& site)> UnitOnsiteFactory::burn{"UnitOnsiteFactory::burn"};
