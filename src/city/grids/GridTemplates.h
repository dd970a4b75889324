#pragma once
// The overlay grids' templates: the grid root "MapGrid" and the cell kinds.
// A cell template carries its look: whether its cells are shaded (nine
// gliding values per layer) or plain (one colour each), and the colour of
// each layer; the overlay draws a layer's cells in that colour, as strong as
// their values (0 nothing, 1 and more full).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GridTemplates {

inline constexpr const char* kMapGrid = "MapGrid";
inline constexpr const char* kMapGridCell = "MapGridCell";
inline constexpr const char* kMapGridValueCell = "MapGridValueCell";
inline constexpr const char* kMapGridBurnCell = "MapGridBurnCell";
inline constexpr const char* kMapGridAnimatedCell = "MapGridAnimatedCell";
inline constexpr const char* kMapGridFloodCell = "MapGridFloodCell";
inline constexpr const char* kMapGridSearchCell = "MapGridSearchCell";

// The burn cell's layers: fire, burning out, burned out.
inline const engine::Color kFireOrange{1.0f, 0.5f, 0.0f, 0.8f};
inline const engine::Color kBurningOutDarkRed{0.55f, 0.05f, 0.02f, 0.8f};
inline const engine::Color kBurnedOutCharcoal{0.2f, 0.2f, 0.2f, 0.8f};
inline const engine::Color kFloodBlue{0.1f, 0.35f, 0.95f, 0.7f};
inline const engine::Color kExtinguishingCyan{0.55f, 0.9f, 1.0f, 0.6f};

struct CellLook {
    bool shaded = false;
    std::vector<engine::Color> layers;
};

// The look of a template id; a plain one-layer white look for an unknown id.
CellLook PackagedLook(std::string_view prefabName);

}  // namespace GridTemplates

// The look on a cell template's object.
class GridCellLook : public engine::Component {
public:
    GridTemplates::CellLook look;
};

namespace GridTemplates {
// Registers the seven templates with the scene's template database (once).
void Register();
// The look of a template: the registered template's, else the packaged one.
CellLook LookOf(std::string_view prefabName);
}  // namespace GridTemplates
