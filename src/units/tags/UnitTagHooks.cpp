/*
 * Connects the unit tags to code that does not know them, by filling in callbacks. Install serves
 * the box selection and the cameras, and InstallMapObjectLocator serves the lookup of map places
 * by name; neither calls the other. The callbacks look up the game manager, city and squads when
 * they run, so they may be installed before a game exists.
 */
#include "units/tags/UnitTagHooks.h"

#include <optional>
#include <string>

#include "app/AppWiring.h"
#include "app/MapObjectLocators.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/GameCamera.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewportCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/input/IMapInput.h"
#include "model/squads/Squad.h"
#include "units/spawn/DutySquads.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"

namespace {

CityArea* City() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

}  // namespace

void UnitTagHooks::InstallMapObjectLocator() {
    // #mouse-move-to also takes a squad's name ("Unit 7"): the pointer goes to
    // its unit's map tag, where the main camera shows it.
    MapObjectLocators::squadsAndDistricts = [](const std::string& name) -> std::optional<engine::Vector2> {
        // Squads are searched first, so a squad's name wins over an equal district name. A squad
        // whose unit has no tag yet is passed over, and the search goes on.
        for (Unit* u : DutySquads::Current().UnitList())
            if (u && u->squad && u->squad->Name == name && u->Tag())
                return AppWiring::ScreenPointOf(u->Tag()->transform()->position());
        CityArea* area = City();
        if (District* district = area ? area->GetAreaByName(name) : nullptr)
            return AppWiring::ScreenPointOf(district->CenterPoint);
        return std::nullopt;
    };
}

// The map view and the box selection learn from the tag that a collider is a
// unit's label.
void UnitTagHooks::Install() {
    // A tag counts as a label only once it has its unit, which Start sets. The callbacks copy this
    // helper because they outlive the call to Install.
    auto tagOf = [](engine::GameObject* go) -> UnitTag* {
        UnitTag* tag = go ? go->GetComponent<UnitTag>() : nullptr;
        return tag && tag->unit ? tag : nullptr;
    };
    SelectionManager::hooks().selectLabelUnit = [tagOf](engine::GameObject* go) {
        UnitTag* tag = tagOf(go);
        // False tells the caller that the object is no unit label or that the order was not
        // carried out.
        if (!tag) return false;
        Order order = Order::Of(Order::Kind::SELECT, {tag->unit});
        order.addToSelection = true;
        return Orders::Issue(order);
    };
    SelectionManager::hooks().deselectLabelUnit = [tagOf](engine::GameObject* go) {
        UnitTag* tag = tagOf(go);
        if (!tag) return false;
        Order order = Order::Of(Order::Kind::SELECT, {tag->unit});
        order.deselect = true;
        return Orders::Issue(order);
    };
    GameCamera::hooks().cursorOverUnitLabel = [] {
        GameManager* manager = GameManager::instance();
        IMapInput* input = manager ? manager->userInput() : nullptr;
        // A null object under the cursor also gives false, as dynamic_cast passes null through.
        return input && dynamic_cast<UnitTag*>(input->ObjectOnCursor()) != nullptr;
    };
    ManagementViewportCamera::hooks().isUnitLabel = [tagOf](engine::GameObject* go) { return tagOf(go) != nullptr; };
}
