#pragma once
// What the main menu asks of subsystems that are not built yet (sounds, the
// globe, the menu room camera, the credits, the cross-promotion launcher,
// analytics): small interfaces owned here with do-nothing defaults, and the
// engine's platform queries the menu uses.
#include <string>
#include "foundation/Seam.h"

class IMenuSounds {
public:
    virtual ~IMenuSounds() = default;
    virtual void WrongClick() {}
    virtual void ButtonClicked() {}
    virtual void SetMenuVolumes(float /*music*/, float /*background*/) {}
    virtual void UnPauseAmbient() {}
};

class IMenuGlobe {
public:
    virtual ~IMenuGlobe() = default;
    virtual void ShowPlace(float /*lat*/, float /*lon*/) {}
    virtual void Idle() {}
};

class IMenuRoomCamera {
public:
    virtual ~IMenuRoomCamera() = default;
    virtual void CenterOnScreen() {}
    virtual void MakeIdle() {}
};

class IMenuCredits {
public:
    virtual ~IMenuCredits() = default;
    virtual void ShowCredits(bool /*fromGame*/) {}
    virtual bool IsPlaying() const { return false; }
};

class IMenuLauncher {
public:
    virtual ~IMenuLauncher() = default;
    virtual void Init() {}
};

class IMenuAnalytics {
public:
    virtual ~IMenuAnalytics() = default;
    virtual void LogChosenCity(const std::string& /*name*/) {}
    // An event of the options window (category, action, label, value).
    virtual void ReportEvent(const std::string& /*category*/, const std::string& /*action*/,
                             const std::string& /*label*/, int /*value*/) {}
};

struct MenuServices {
    static IMenuSounds& Sounds() { return sounds.Get(); }
    static IMenuGlobe& Globe() { return globe.Get(); }
    static IMenuRoomCamera& RoomCamera() { return roomCamera.Get(); }
    static IMenuCredits& Credits() { return credits.Get(); }
    static IMenuLauncher& Launcher() { return launcher.Get(); }
    static IMenuAnalytics& Analytics() { return analytics.Get(); }

    static inline Seam<IMenuSounds> sounds{"MenuServices::sounds"};
    static inline Seam<IMenuGlobe> globe{"MenuServices::globe"};
    static inline Seam<IMenuRoomCamera> roomCamera{"MenuServices::roomCamera"};
    static inline Seam<IMenuCredits> credits{"MenuServices::credits"};
    static inline Seam<IMenuLauncher> launcher{"MenuServices::launcher"};
    static inline Seam<IMenuAnalytics> analytics{"MenuServices::analytics"};

    // The device memory in megabytes, from the engine.
    static int SystemMemoryMb();
    // The privacy page; opened only for an http or https address.
    static inline std::string privacyPolicyUrl = "https://www.openstreetmap.org/copyright";
    static bool OpenPrivacyPolicy();
    // Whether the address may be handed to the system browser.
    static bool IsWebAddress(const std::string& url);
};
