#include "ui/menu/districts/DistrictsViewLocator.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/console/ConsoleRunner.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"

void DistrictsViewLocator::Install() {
    // #mouse-move-to also names a district of a shown district view
    // ("La Turbie"): the pointer goes inside its area, where that view's own
    // camera shows it (the main camera does not draw that map).
    static auto locateBefore = engine::ConsoleRunner::MapObjectLocator();
    engine::ConsoleRunner::MapObjectLocator() = [](const std::string& name) -> std::optional<engine::Vector2> {
        DistrictsViewPanel* view = DistrictsViewPanel::Current();
        if (view && view->districtsViewport)
            if (std::optional<engine::Vector2> at = view->districtsViewport->WindowPointOf(name)) return at;
        return locateBefore ? locateBefore(name) : std::nullopt;
    };
}
