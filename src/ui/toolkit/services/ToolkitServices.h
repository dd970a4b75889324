#pragma once
// What the toolkit needs of higher code: the tutorials' skip list and replay
// and the analytics client. Each has a do-nothing default until its owner
// installs itself; tests install fakes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Seam.h"

class IToolkitTutorials {
public:
    virtual ~IToolkitTutorials() = default;
    // The tutorial is not shown to this player.
    virtual void StaticAddTutorialToSkip(const std::string& /*tutorialId*/) {
        SeamBase::DefaultReached("IToolkitTutorials::StaticAddTutorialToSkip");
    }
    // Shows the tutorial again, as the console's StartTutorial does.
    virtual void StartTutorialFromConsole(const std::string& /*tutorialId*/) {
        SeamBase::DefaultReached("IToolkitTutorials::StartTutorialFromConsole");
    }
};

class IToolkitAnalytics {
public:
    virtual ~IToolkitAnalytics() = default;
    virtual void Event(const std::string& /*category*/, const std::string& /*action*/, const std::string& /*label*/,
                       int64_t /*value*/) { SeamBase::DefaultReached("IToolkitAnalytics::Event"); }
};

struct ToolkitServices {
    static IToolkitTutorials& Tutorials() { return tutorials.Get(); }
    static IToolkitAnalytics& Analytics() { return analytics.Get(); }

    static Seam<IToolkitTutorials> tutorials;
    static Seam<IToolkitAnalytics> analytics;
};
