#pragma once
// The one owner of the screen orientation: it fixes the start orientation,
// applies the player's choice or follows the device while auto-rotation is
// chosen, and tells the layouts when the orientation changes.
//
// On this platform the device is the game's window: taller than wide reads as
// portrait, else landscape left. A window cannot be turned by the game, so a
// desktop's own default is auto-rotation (the layouts follow the window's
// shape), and a change of the window's shape is polled at once rather than at
// the next half-second poll.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Screen.h"

using ScreenOrientation = engine::ScreenOrientation;

class DeviceOrientationManager : public engine::Component {
public:
    static constexpr float ORIENTATION_CHECK_INTERVAL = 0.5f;

    // Unknown until the manager starts or a layout is forced: the orientation
    // is then the screen's shape, so a screen built before the manager (or
    // without one) lays out for the window it stands in.
    static inline ScreenOrientation m_currentOrientation = ScreenOrientation::Unknown;
    static inline bool _autoRotateScreen = true;
    static inline bool deviceOrientationManagerWasInit = false;
    static engine::Event<ScreenOrientation> OnScreenOrientationChanged;

    float nextOrientationCheckTime = 0;

    // Makes the manager's object (kept across scenes); the wiring runs it once
    // after the first scene has loaded.
    static void PublicInit();
    static ScreenOrientation CurrentOrientation();
    static void SetCurrentOrientation(ScreenOrientation orientation);
    static void ForceOrientation(ScreenOrientation orientation);
    static bool IsCurrentOrientationPortrait();
    static const char* Name(ScreenOrientation orientation);
    // The start orientation of this kind of device: landscape left on a
    // Chromebook; auto-rotation on a desktop, whose window takes either shape.
    static ScreenOrientation DeviceDefault();
    // Back to the start values (tests).
    static void ResetStatic();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // One poll of the device's reading.
    void CheckDevice();

private:
    static void Init();
    int windowTurned_ = 0;
};
