/*
 * Defines the static seam that PoiMarkerServices::Current() reads its implementation from.
 */
#include "mapdata/MapServices.h"

Seam<PoiMarkerServices> PoiMarkerServices::services{"PoiMarkerServices::services"};
