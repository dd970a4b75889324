#pragma once
// What the toolkit needs of higher code: the tutorials' skip list, the
// analytics client and the management screens' view-only switch. Each has a
// do-nothing default until its owner installs itself; tests install fakes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

class IToolkitTutorials {
public:
    virtual ~IToolkitTutorials() = default;
    // The tutorial is not shown to this player.
    virtual void StaticAddTutorialToSkip(const std::string& /*tutorialId*/) {}
};

class IToolkitAnalytics {
public:
    virtual ~IToolkitAnalytics() = default;
    virtual void Event(const std::string& /*category*/, const std::string& /*action*/, const std::string& /*label*/,
                       int64_t /*value*/) {}
};

class IToolkitManagement {
public:
    virtual ~IToolkitManagement() = default;
    // Raised when the management screens enter or leave view-only mode.
    virtual engine::Event<>& ViewOnlyChange() {
        static engine::Event<> never;
        return never;
    }
};

struct ToolkitServices {
    static IToolkitTutorials& Tutorials() { return tutorials ? *tutorials : Default<IToolkitTutorials>(); }
    static IToolkitAnalytics& Analytics() { return analytics ? *analytics : Default<IToolkitAnalytics>(); }
    static IToolkitManagement& Management() { return management ? *management : Default<IToolkitManagement>(); }

    static inline IToolkitTutorials* tutorials = nullptr;
    static inline IToolkitAnalytics* analytics = nullptr;
    static inline IToolkitManagement* management = nullptr;

private:
    template <class T>
    static T& Default() {
        static T instance;
        return instance;
    }
};
