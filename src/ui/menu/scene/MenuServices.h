#pragma once
// What the main menu asks of subsystems that are not built yet (sounds, the
// globe, the menu room camera, the credits, the cross-promotion launcher,
// analytics, the device's location): small interfaces owned here with
// do-nothing defaults, and the engine's platform queries the menu uses.
#include <string>
#include "engine/core/Seam.h"

class IMenuSounds {
public:
    virtual ~IMenuSounds() = default;
    virtual void WrongClick() { SeamBase::DefaultReached("IMenuSounds::WrongClick"); }
    virtual void ButtonClicked() { SeamBase::DefaultReached("IMenuSounds::ButtonClicked"); }
    virtual void SetMenuVolumes(float /*music*/, float /*background*/) {
        SeamBase::DefaultReached("IMenuSounds::SetMenuVolumes");
    }
    virtual void UnPauseAmbient() { SeamBase::DefaultReached("IMenuSounds::UnPauseAmbient"); }
};

class IMenuGlobe {
public:
    virtual ~IMenuGlobe() = default;
    virtual void ShowPlace(float /*lat*/, float /*lon*/) { SeamBase::DefaultReached("IMenuGlobe::ShowPlace"); }
    virtual void Idle() { SeamBase::DefaultReached("IMenuGlobe::Idle"); }
};

class IMenuRoomCamera {
public:
    virtual ~IMenuRoomCamera() = default;
    virtual void CenterOnScreen() { SeamBase::DefaultReached("IMenuRoomCamera::CenterOnScreen"); }
    virtual void MakeIdle() { SeamBase::DefaultReached("IMenuRoomCamera::MakeIdle"); }
};

class IMenuCredits {
public:
    virtual ~IMenuCredits() = default;
    virtual void ShowCredits(bool /*fromGame*/) { SeamBase::DefaultReached("IMenuCredits::ShowCredits"); }
    virtual bool IsPlaying() const { SeamBase::DefaultReached("IMenuCredits::IsPlaying"); return false; }
};

class IMenuLauncher {
public:
    virtual ~IMenuLauncher() = default;
    virtual void Init() { SeamBase::DefaultReached("IMenuLauncher::Init"); }
};

class IMenuAnalytics {
public:
    virtual ~IMenuAnalytics() = default;
    virtual void LogChosenCity(const std::string& /*name*/) {
        SeamBase::DefaultReached("IMenuAnalytics::LogChosenCity");
    }
    // An event of the options window (category, action, label, value).
    virtual void ReportEvent(const std::string& /*category*/, const std::string& /*action*/,
                             const std::string& /*label*/, int /*value*/) {
                                 SeamBase::DefaultReached("IMenuAnalytics::ReportEvent");
                             }
};

// The platform's location service, as the city search polls it: started, then
// asked for its status until it runs (its last position then holds) or fails.
class IDeviceLocation {
public:
    enum class Status { STOPPED, INITIALISING, RUNNING, FAILED };
    virtual ~IDeviceLocation() = default;
    // A platform without a separate permission step answers true.
    virtual bool HasCoarsePermission() { return true; }
    virtual void RequestCoarsePermission() {}
    virtual void Start() { SeamBase::DefaultReached("IDeviceLocation::Start"); }
    virtual void Stop() {}
    // Each call may ask the platform again.
    virtual Status CurrentStatus() { return Status::FAILED; }
    virtual float Latitude() const { return 0; }
    virtual float Longitude() const { return 0; }
};

struct MenuServices {
    static IMenuSounds& Sounds() { return sounds.Get(); }
    static IMenuGlobe& Globe() { return globe.Get(); }
    static IMenuRoomCamera& RoomCamera() { return roomCamera.Get(); }
    static IMenuCredits& Credits() { return credits.Get(); }
    static IMenuLauncher& Launcher() { return launcher.Get(); }
    static IMenuAnalytics& Analytics() { return analytics.Get(); }
    static IDeviceLocation& Location() { return location.Get(); }

    static Seam<IMenuSounds> sounds;
    static Seam<IMenuGlobe> globe;
    static Seam<IMenuRoomCamera> roomCamera;
    static Seam<IMenuCredits> credits;
    static Seam<IMenuLauncher> launcher;
    static Seam<IMenuAnalytics> analytics;
    static Seam<IDeviceLocation> location;

    // The device memory in megabytes, from the engine.
    static int SystemMemoryMb();
    // The privacy page; opened only for an http or https address.
    static inline std::string privacyPolicyUrl = "https://www.openstreetmap.org/copyright";
    static bool OpenPrivacyPolicy();
    // Whether the address may be handed to the system browser.
    static bool IsWebAddress(const std::string& url);
};
