/*
 * Defines the seams behind the accessors, each built with its own qualified name.
 */
#include "citybuilder/loading/MapRootServices.h"

Seam<IMapTileGrid> MapRootServices::tileGrid{"MapRootServices::tileGrid"};
Seam<IMapWater> MapRootServices::water{"MapRootServices::water"};
Seam<IMapCityArea> MapRootServices::city{"MapRootServices::city"};
