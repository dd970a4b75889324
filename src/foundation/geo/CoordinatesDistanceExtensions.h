#pragma once
#include "foundation/geo/GeoCoordinates.h"

namespace CoordinatesDistanceExtensions {

// Great-circle distance, single precision up to the unit conversion (short
// distances come out coarse). Never NaN: the arc cosine's argument is clamped.
double DistanceTo(const GeoCoordinates& baseCoordinates, const GeoCoordinates& targetCoordinates,
                  const UnitOfLength& unitOfLength = UnitOfLength::Kilometers);

}  // namespace CoordinatesDistanceExtensions
