#pragma once
// The routes of the packaged city (Monaco) read from its map extract
// (data/osm) with libosmium, cut the way the map service cuts ways into
// routes between junctions. Read once; libosmium stays in MonacoRoutes.cpp.
#include "mapdata/roads/Navigation.h"

const RouteList& MonacoRoutes();
