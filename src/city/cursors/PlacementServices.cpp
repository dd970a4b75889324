/*
 * Defines the two static seams, each labelled with its qualified name.
 */
#include "city/cursors/PlacementServices.h"

Seam<IPlacingFacilities> PlacementServices::facilities{"PlacementServices::facilities"};
Seam<IPlacementScreens> PlacementServices::screens{"PlacementServices::screens"};
