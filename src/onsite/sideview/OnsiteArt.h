#pragma once
// The side view's flat art, drawn as shapes in code: people, vehicles seen
// from above, work objects, the progress widget's parts, one icon per work
// kind, the block icon, the shot, the fire tile, the water gauge and the
// backgrounds. Pictures are white where a tint colours them (people,
// vehicles, the widget) and keep their own colours elsewhere. Each is drawn
// once, on first use.
#include <memory>
#include <string>
#include <vector>

#include "onsite/items/WorkType.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace OnsiteArt {

// Pixels per stage unit of every picture.
inline constexpr float kPixelsPerUnit = 32.0f;

// A picture by name; none for a name it does not draw.
std::shared_ptr<engine::Sprite> Picture(const std::string& name);
// Every picture name it draws.
const std::vector<std::string>& Names();
// The icon of a work kind ("Work_FIRE", ...).
std::string WorkIconName(WorkType type);
// The picture of a vehicle type id: one per vehicle kind (car, van, truck,
// bike, helicopter, plane, horse, boat, jet ski, pontoon, ship).
std::string VehiclePictureFor(const std::string& vehicleId);

}  // namespace OnsiteArt
