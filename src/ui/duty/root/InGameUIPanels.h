#pragma once
// What the duty interface's root uses of duty-screen pieces not built yet and
// of the call window: the four side panels and the units, incidents and
// reinforcements lists, the radio bar's drop panel, and the call window's
// pick-up and end events. The defaults do nothing (no panel is open, the call
// events are never raised); the libraries that build them install their own.
// Main thread only.
#include <cstdint>
#include <vector>

#include "model/game/LevelDataExtensions.h"
#include "engine/core/Seam.h"

class ISquadUnit;

enum class InGameUIPanel : int32_t { incidentsList = 0, unitsList = 1, incidentInfo = 2, selectUnitPanel = 3 };

class IInGameUIPanels {
public:
    virtual ~IInGameUIPanels() = default;
    // The units list shows these units.
    virtual void SetUnits(const std::vector<ISquadUnit*>& /*units*/) {
        SeamBase::DefaultReached("IInGameUIPanels::SetUnits");
    }
    virtual void InitReinforcements() { SeamBase::DefaultReached("IInGameUIPanels::InitReinforcements"); }
    // The units list lets go of the units' events.
    virtual void RemoveUnitsListReference() { SeamBase::DefaultReached("IInGameUIPanels::RemoveUnitsListReference"); }
    // Opens or closes the list (a toggle).
    virtual void OpenUnitsList() { SeamBase::DefaultReached("IInGameUIPanels::OpenUnitsList"); }
    virtual void OpenCloseIncidentsList() { SeamBase::DefaultReached("IInGameUIPanels::OpenCloseIncidentsList"); }
    // The panel's own closing.
    virtual void ClosePanel(InGameUIPanel /*panel*/) { SeamBase::DefaultReached("IInGameUIPanels::ClosePanel"); }
    // The radio bar's drop panel.
    virtual void HideRadioTopBotomObject() { SeamBase::DefaultReached("IInGameUIPanels::HideRadioTopBotomObject"); }
};

class ICallWindowEvents {
public:
    virtual ~ICallWindowEvents() = default;
    virtual ChangeEvent<>& CallPickedUp() {
        SeamBase::DefaultReached("ICallWindowEvents::CallPickedUp");
        static ChangeEvent<> never;
        return never;
    }
    virtual ChangeEvent<>& CallEnded() {
        SeamBase::DefaultReached("ICallWindowEvents::CallEnded");
        static ChangeEvent<> never;
        return never;
    }
};

struct InGameUIServices {
    static IInGameUIPanels& Panels() { return panels.Get(); }
    static ICallWindowEvents& CallWindow() { return callWindow.Get(); }
    static Seam<IInGameUIPanels> panels;
    static Seam<ICallWindowEvents> callWindow;
};
