/*
 * Defines the shared seams through which the model reaches map input and view, each labelled with
 * its own name, and forwards small pointer, scroll wheel and cursor requests to them or to the
 * engine.
 */
#include "model/input/InputServices.h"

#include "engine/core/Cursor.h"
#include "engine/ui/UiSystem.h"
#include "model/input/IMapInput.h"
#include "model/input/IMapViewInput.h"

Seam<IMapViewInput> InputServices::mapView{"InputServices::mapView"};
SeamFn<std::unique_ptr<IMapInput>(GameManager&)> InputServices::makeMapInput{"InputServices::makeMapInput"};
SeamFn<void()> InputServices::toggleFireGrid{"InputServices::toggleFireGrid"};
SeamFn<void()> InputServices::toggleSearchGrid{"InputServices::toggleSearchGrid"};
SeamFn<bool()> InputServices::escapeTaken{"InputServices::escapeTaken"};

IMapViewInput& InputServices::MapView() { return mapView.Get(); }

bool InputServices::PointerOverInterface() {
    // An installed pointerOverInterface decides alone; the UI system is asked only without one.
    if (pointerOverInterface) return pointerOverInterface();
    return engine::UiSystem::Main().IsPointerOverWidget();
}

void InputServices::ToggleScrollWheel() { MapView().ToggleScrollWheel(); }

void InputServices::SetCursorState(bool visible) { engine::Cursor::SetVisible(visible); }
