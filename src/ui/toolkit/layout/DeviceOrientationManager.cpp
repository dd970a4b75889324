/*
 * Keeps one current orientation and tells listeners when it changes. It is either forced, which
 * locks rotation and stops the polling, or in auto-rotation read from the device at intervals and
 * whenever the window turns. Both ways end in SetCurrentOrientation, which drops repeats. Awake
 * restores the player's saved choice or, on a first run, picks and saves a default.
 */
#include "ui/toolkit/layout/DeviceOrientationManager.h"

#include <fmt/format.h>

#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/ui/DisplaySettings.h"

engine::Event<ScreenOrientation> DeviceOrientationManager::OnScreenOrientationChanged;

namespace {
bool RotationAllowed(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return engine::Screen::autorotateToPortrait;
        case ScreenOrientation::PortraitUpsideDown: return engine::Screen::autorotateToPortraitUpsideDown;
        case ScreenOrientation::LandscapeLeft: return engine::Screen::autorotateToLandscapeLeft;
        case ScreenOrientation::LandscapeRight: return engine::Screen::autorotateToLandscapeRight;
        // Unknown and AutoRotation are not positions a device can be turned to, so they are
        // refused.
        default: return false;
    }
}

void AllowRotation(bool allowed) {
    engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown =
        engine::Screen::autorotateToLandscapeLeft = engine::Screen::autorotateToLandscapeRight = allowed;
}
}  // namespace

const char* DeviceOrientationManager::Name(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Unknown: return "Unknown";
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    // Reached by a number outside the enumeration, which the cast of the saved option in Awake can
    // produce.
    return "Unknown";
}

// Creates a new object on each call, whatever the flag says, so it is meant to run once; the
// object outlives scene loads.
void DeviceOrientationManager::Init() {
    deviceOrientationManagerWasInit = true;
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("DeviceOrientationManager");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<DeviceOrientationManager>();
}

void DeviceOrientationManager::PublicInit() { Init(); }

ScreenOrientation DeviceOrientationManager::CurrentOrientation() {
    // Until an orientation has been set, the device's own reading stands in.
    return m_currentOrientation == ScreenOrientation::Unknown ? engine::Screen::DeviceOrientation()
                                                              : m_currentOrientation;
}

void DeviceOrientationManager::SetCurrentOrientation(ScreenOrientation orientation) {
    // An orientation never set is told even when the screen's shape already
    // reads so: the layouts took the shape of their start, not of now.
    if (orientation == m_currentOrientation) return;
    // Stored before the event goes out, so a listener that asks for the current orientation gets
    // the new one, and one that sets the same value again ends at the test above.
    m_currentOrientation = orientation;
    engine::Screen::SetOrientation(orientation);
    engine::Log::Info(fmt::format("Screen orientation changed to {}", Name(orientation)));
    OnScreenOrientationChanged.Invoke(orientation);
}

void DeviceOrientationManager::ForceOrientation(ScreenOrientation orientation) {
    engine::Log::Info(fmt::format("Forced orientation to be {}", Name(orientation)));
    if (orientation == ScreenOrientation::AutoRotation) {
        AllowRotation(true);
        // Auto-rotation sets no orientation and raises no event itself; the next poll that finds a
        // permitted reading does.
        _autoRotateScreen = true;
        return;
    }
    AllowRotation(false);
    // Turned off so that CheckDevice cannot replace the forced orientation with the device's
    // reading.
    _autoRotateScreen = false;
    SetCurrentOrientation(orientation);
}

bool DeviceOrientationManager::IsCurrentOrientationPortrait() {
    const ScreenOrientation current = CurrentOrientation();
    // An orientation still Unknown counts as not portrait.
    return current == ScreenOrientation::Portrait || current == ScreenOrientation::PortraitUpsideDown;
}

ScreenOrientation DeviceOrientationManager::DeviceDefault() {
    return ChromeBook::IsChromeBook() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::AutoRotation;
}

void DeviceOrientationManager::ResetStatic() {
    // Back to Unknown, so the next orientation set is announced whatever it is.
    m_currentOrientation = ScreenOrientation::Unknown;
    _autoRotateScreen = true;
    deviceOrientationManagerWasInit = false;
    AllowRotation(true);
}

void DeviceOrientationManager::Awake() {
    // Starting from the device's reading means that forcing that same orientation below changes
    // nothing and raises no event.
    m_currentOrientation = engine::Screen::DeviceOrientation();
    // Holds the regular polling back for the first second; a turn of the window cuts the wait
    // short.
    nextOrientationCheckTime = engine::Time::realtimeSinceStartup() + 1.0f;
    PlayerConfig& player = Config::instance().playerConfig;
    if (player.options.gameplay.orientationWasDetermined) {
        // A fixed orientation first, even when the saved choice is auto-rotation.
        ForceOrientation(ChromeBook::IsChromeBook() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
        // With a saved LandscapeLeft on a phone held upright, the screen stays Portrait from the
        // line above and then changes to LandscapeLeft; with auto-rotation this call only lifts
        // the lock.
        ForceOrientation(static_cast<ScreenOrientation>(player.options.graphics.screenOrientation));
    } else {
        const ScreenOrientation first = DeviceDefault();
        ForceOrientation(first);
        player.options.graphics.screenOrientation = static_cast<int32_t>(first);
        // Saved with the choice, so later starts take the branch above and keep what the player
        // has picked since.
        player.options.gameplay.orientationWasDetermined = true;
        Config::instance().SavePlayerConfig();
    }
    // The window's turn is its reading arriving: poll it now.
    windowTurned_ = engine::Screen::OrientationChanged().AddListener([this](ScreenOrientation) {
        // Zero makes the time test in CheckDevice pass; a forced orientation still blocks the
        // poll.
        nextOrientationCheckTime = 0;
        CheckDevice();
    });
}

void DeviceOrientationManager::Update() { CheckDevice(); }

void DeviceOrientationManager::CheckDevice() {
    const float now = engine::Time::realtimeSinceStartup();
    if (!_autoRotateScreen || now < nextOrientationCheckTime) return;
    const ScreenOrientation reading = engine::Screen::DeviceOrientation();
    // RotationAllowed is asked for the reading itself, so a direction whose autorotate flag is off
    // is ignored and the current orientation stays.
    if (reading != ScreenOrientation::Unknown && static_cast<int>(reading) <= 4 && RotationAllowed(reading))
        SetCurrentOrientation(reading);
    // Set after a refused reading too, so the next try waits a full interval.
    nextOrientationCheckTime = now + ORIENTATION_CHECK_INTERVAL;
}

void DeviceOrientationManager::OnDestroy() {
    // The listener holds this object's address and must be gone before the object is; 0 means none
    // was added.
    if (windowTurned_) engine::Screen::OrientationChanged().RemoveListener(windowTurned_);
    windowTurned_ = 0;
}
