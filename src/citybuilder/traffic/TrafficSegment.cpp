/*
 * Defines the static seam through which segments reach their look.
 */
#include "citybuilder/traffic/TrafficSegment.h"

Seam<ITrafficSegmentLook> TrafficSegment::look{"TrafficSegment::look"};
