#pragma once
// The duty screen's own flat icons, painted into small textures at first use:
// the ten weather conditions, the five time-speed looks and the two call
// icon looks, and the units' looks. Each is made once per process and shared.
#include <memory>
#include <string>

#include "ui/toolkit/weather/WeatherSprites.h"

namespace engine {
class Sprite;
}

namespace FlatIcons {
constexpr int kSize = 64;

enum class Weather {
    nightClear,
    nightCloudy,
    nightRain,
    nightStorm,
    nightSnow,
    dayClear,
    dayCloudy,
    dayRain,
    dayStorm,
    daySnow
};
std::shared_ptr<engine::Sprite> WeatherIcon(Weather which);
// The ten weather icons as the weather displays take them.
WeatherSprites WeatherSet();

// 0 pause, 1 to 4 the speeds (as many arrows as the speed's number).
std::shared_ptr<engine::Sprite> SpeedIcon(int speed);

std::shared_ptr<engine::Sprite> CallIcon(bool operatorCall);

// Calm air, as weather maps draw it: an open ring.
std::shared_ptr<engine::Sprite> WindlessIcon();

// The units' looks by name: the status icons and backgrounds, the crew
// kinds, the transport icons, the vehicle frame, the seat dot and a plain
// white cell. None for a name it does not paint.
std::shared_ptr<engine::Sprite> UnitIcon(const std::string& name);

// The map-layer switches' pictograms by the layer's icon kind (0 traffic to
// 7 water border), bright when the layer is on, dim when off.
std::shared_ptr<engine::Sprite> LayerIcon(int layerType, bool active);
}  // namespace FlatIcons
