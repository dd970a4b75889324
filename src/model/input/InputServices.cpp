#include "model/input/InputServices.h"

#include "engine/core/Cursor.h"
#include "engine/ui/UiSystem.h"
#include "model/input/IMapInput.h"
#include "model/input/IMapViewInput.h"

IMapViewInput& InputServices::MapView() { return mapView.Get(); }

bool InputServices::PointerOverInterface() {
    if (pointerOverInterface) return pointerOverInterface();
    return engine::UiSystem::Main().IsPointerOverWidget();
}

void InputServices::ToggleScrollWheel() { MapView().ToggleScrollWheel(); }

void InputServices::SetCursorState(bool visible) { engine::Cursor::SetVisible(visible); }
