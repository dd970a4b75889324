#pragma once
// What the main menu asks of subsystems that are not built yet (sounds, the
// globe, the menu room camera, the credits, the cross-promotion launcher,
// analytics): small interfaces owned here with do-nothing defaults, and the
// engine's platform queries the menu uses.
#include <string>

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
    static IMenuSounds& Sounds() { return sounds ? *sounds : Default<IMenuSounds>(); }
    static IMenuGlobe& Globe() { return globe ? *globe : Default<IMenuGlobe>(); }
    static IMenuRoomCamera& RoomCamera() { return roomCamera ? *roomCamera : Default<IMenuRoomCamera>(); }
    static IMenuCredits& Credits() { return credits ? *credits : Default<IMenuCredits>(); }
    static IMenuLauncher& Launcher() { return launcher ? *launcher : Default<IMenuLauncher>(); }
    static IMenuAnalytics& Analytics() { return analytics ? *analytics : Default<IMenuAnalytics>(); }

    static inline IMenuSounds* sounds = nullptr;
    static inline IMenuGlobe* globe = nullptr;
    static inline IMenuRoomCamera* roomCamera = nullptr;
    static inline IMenuCredits* credits = nullptr;
    static inline IMenuLauncher* launcher = nullptr;
    static inline IMenuAnalytics* analytics = nullptr;

    // The device memory in megabytes, from the engine.
    static int SystemMemoryMb();
    // The privacy page; opened only for an http or https address.
    static inline std::string privacyPolicyUrl = "https://www.openstreetmap.org/copyright";
    static bool OpenPrivacyPolicy();
    // Whether the address may be handed to the system browser.
    static bool IsWebAddress(const std::string& url);

private:
    template <class T>
    static T& Default() {
        static T instance;
        return instance;
    }
};
