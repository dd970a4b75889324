/*
 * Defines the shared seam through which the loading's timings reach analytics.
 */
#include "mapdata/web/MapAnalytics.h"

Seam<IMapAnalytics> MapAnalytics::analytics{"MapAnalytics::analytics"};
