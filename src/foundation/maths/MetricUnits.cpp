/*
 * Converts metric lengths and speeds to map units through one cached metres-per-unit factor, which
 * comes from the tile resolution and the provider's units per tile.
 */
#include "foundation/maths/MetricUnits.h"

#include <cmath>
#include <optional>
#include <utility>

#include "foundation/geo/MercatorProjection.h"
#include "engine/core/Seam.h"

namespace MetricUnits {
namespace {

SeamFn<float()>& Provider() {
    static SeamFn<float()> provider{"MetricUnits::Provider"};
    return provider;
}

std::optional<float>& Cached() {
    static std::optional<float> value;
    return value;
}

}  // namespace

// Once the factor is cached, a new provider has no effect until CleanStatic is called.
void SetQuadSizeProvider(std::function<float()> provider) { Provider() = std::move(provider); }

void CleanStatic() { Cached().reset(); }

float METERS_PER_UNIT() {
    auto& cached = Cached();
    if (!cached) {
        float quadSize = Provider() ? Provider()() : 4.0f;
        cached = MercatorProjection::resolution(kCityZoom) / quadSize;
    }
    return *cached;
}

float KmhToMs(float kmh) { return kmh * 1000.0f / 3600.0f; }

float M(float m) { return m / METERS_PER_UNIT(); }

// Yields units per second: at 2 metres per unit, 36 km/h is 10 m/s and so 5 units. ToNormalKmH
// reverses this.
float KmH(float kmh) { return kmh * 1000.0f / 3600.0f / METERS_PER_UNIT(); }

float ToNormalKmH(float kmh) { return METERS_PER_UNIT() * kmh / 1000.0f * 3600.0f; }

float SqMetersTileSize(float lat, int zoom) {
    float res = MercatorProjection::resolution(zoom);
    return res * res * std::cos(MercatorProjection::degToRad(std::fabs(lat)));
}

}  // namespace MetricUnits
