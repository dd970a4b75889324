/*
 * Holds the one shared seam that Screens() reads from.
 */
#include "units/tags/UnitTagServices.h"

Seam<IUnitTagScreens> UnitTagServices::screens{"UnitTagServices::screens"};
