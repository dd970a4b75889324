#include "foundation/geo/CoordinatesDistanceExtensions.h"

#include <algorithm>
#include <cmath>

namespace CoordinatesDistanceExtensions {

double DistanceTo(const GeoCoordinates& baseCoordinates, const GeoCoordinates& targetCoordinates,
                  const UnitOfLength& unitOfLength) {
    if (baseCoordinates.Latitude == targetCoordinates.Latitude &&
        baseCoordinates.Longitude == targetCoordinates.Longitude)
        return 0;
    constexpr float pi = 3.1415927f;
    float phi1 = baseCoordinates.Latitude * pi / 180.0f;
    float phi2 = targetCoordinates.Latitude * pi / 180.0f;
    float dLambda = (baseCoordinates.Longitude - targetCoordinates.Longitude) * pi / 180.0f;
    float cosine = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(dLambda);
    // Rounding can push the sum just outside [-1, 1] for very close or
    // antipodal points; the arc cosine would then give NaN.
    float theta = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    float miles = theta * 180.0f / pi * 60.0f * 1.1515f;
    return unitOfLength.ConvertFromMiles(static_cast<double>(miles));
}

}  // namespace CoordinatesDistanceExtensions
