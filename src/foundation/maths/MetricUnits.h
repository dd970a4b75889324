#pragma once
// Conversions between metres, km/h and world units of the city map.
//
// METERS_PER_UNIT is fixed at first use from the map zoom's tile size and the
// configured world units per tile; the configuration registers its value
// through SetQuadSizeProvider before that (the default is 4 units per tile).
#include <functional>

namespace MetricUnits {

constexpr int kCityZoom = 14;

void SetQuadSizeProvider(std::function<float()> provider);
// Forgets the fixed value, so the next use reads the provider again.
void CleanStatic();

float METERS_PER_UNIT();
float KmhToMs(float kmh);
float M(float m);
float KmH(float kmh);
float ToNormalKmH(float kmh);
float SqMetersTileSize(float lat, int zoom);

}  // namespace MetricUnits
