#pragma once
// What the radio asks of the screens above it: the duty screen's radio bar
// (reports newest first with their clock time) and the dispatcher portraits
// of district bubbles. Do-nothing defaults.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Seam.h"

class Dispatcher;
class RadioMessage;

class IRadioBar {
public:
    virtual ~IRadioBar() = default;
    // A spoken message becomes a report; focus is the sender's object, or none;
    // parameter fills the text's "{0}" (a scene's name), as in the bubble.
    virtual void NewReport(const RadioMessage& /*message*/, const std::string& /*messageName*/,
                           engine::Handle<engine::GameObject> /*focus*/, const std::string& /*parameter*/ = "") {
                               SeamBase::DefaultReached("IRadioBar::NewReport");
                           }
    virtual void HideRadioTopBotomObject() { SeamBase::DefaultReached("IRadioBar::HideRadioTopBotomObject"); }
};

// The face of a district's hired dispatcher in its bubble.
class IRadioPortraits {
public:
    virtual ~IRadioPortraits() = default;
    // False when the bubble has no face holder.
    virtual bool SetFace(engine::GameObject& /*bubble*/, Dispatcher& /*dispatcher*/) {
        SeamBase::DefaultReached("IRadioPortraits::SetFace");
        return false;
    }
    virtual void RemoveFace(engine::GameObject& /*bubble*/) { SeamBase::DefaultReached("IRadioPortraits::RemoveFace"); }
};

struct RadioServices {
    static Seam<IRadioBar> bar;
    static Seam<IRadioPortraits> portraits;
    static IRadioBar& Bar() { return bar.Get(); }
    static IRadioPortraits& Portraits() { return portraits.Get(); }
};
