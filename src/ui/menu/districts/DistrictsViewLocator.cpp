#include "ui/menu/districts/DistrictsViewLocator.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/MapObjectLocators.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"

void DistrictsViewLocator::Install() {
    // #mouse-move-to also names a district of a shown district view
    // ("La Turbie"): the pointer goes inside its area, where that view's own
    // camera shows it (the main camera does not draw that map).
    MapObjectLocators::districtView = [](const std::string& name) -> std::optional<engine::Vector2> {
        DistrictsViewPanel* view = DistrictsViewPanel::Current();
        if (view && view->districtsViewport) return view->districtsViewport->WindowPointOf(name);
        return std::nullopt;
    };
}
