#pragma once
// What the player's map input reaches outside itself, and its process-wide
// switches. The input itself lives in the city (src/city/input), beside the
// map view it reads; the city, the start of a game and the incidents use
// these.
#include <memory>

#include "engine/core/Seam.h"
#include "engine/core/TestOverride.h"

class GameManager;
class IMapInput;
class IMapViewInput;

// What the input reaches above the model: the map view (camera, box
// selection, filters) and the map grids' display toggles. Defaults do nothing.
struct InputServices {
    // The most map objects one pointer ray meets.
    static constexpr int kMaxHits = 25;

    static IMapViewInput& MapView();
    static Seam<IMapViewInput> mapView;
    // The duty controller's map input, made when the controller wakes; none
    // (no clicks reach the map) unless set.
    static SeamFn<std::unique_ptr<IMapInput>(GameManager&)> makeMapInput;
    // F: the fire grid's next display state; M: the search-grid overlay.
    static SeamFn<void()> toggleFireGrid;
    static SeamFn<void()> toggleSearchGrid;
    // Whether the pointer is over an interface element; the engine's UI
    // test unless set.
    static inline TestOverride<bool()> pointerOverInterface;
    static bool PointerOverInterface();
    // Whether an armed map order takes this frame's Escape (it drops the
    // order, and the escape menu stays as it is); none does unless set.
    static SeamFn<bool()> escapeTaken;
    static bool EscapeTaken() { return escapeTaken && escapeTaken(); }

    // Keys are handled (cleared while a cut-scene, a video or the loading tips
    // play). Process-wide.
    static inline bool keyInputEnabled = true;
    static void ToggleScrollWheel();
    // Shows or hides the pointer (hidden while a video covers the game).
    static void SetCursorState(bool visible);

};
