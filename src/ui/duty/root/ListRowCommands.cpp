/*
 * Registers two developer console commands for the gameplay scene and does the work behind the
 * first. That work walks down from the canvases of the main UI system to the incident-list rows,
 * then through the whole tree under a row, replacing layout groups with an inert one and releasing
 * size fitters. The counts gathered on the way feed the log line and the public function's result.
 * Rows built after a run keep their layouts until the next run.
 */
#include "ui/duty/root/ListRowCommands.h"

#include <memory>
#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "ui/duty/incidentpanels/IncidentsList.h"

namespace {

// A group switched off: it measures its widget as a widget without a group
// does and places nothing, so its children keep their last places.
class SwitchedOffLayoutGroup : public engine::LayoutGroup {
public:
    // Axis 0 measures the width, any other value the height. A negative content size leaves the
    // preferred size at its default.
    engine::LayoutSizes Measure(const engine::Widget& owner, int axis) const override {
        engine::LayoutSizes sizes;
        const engine::Vector2 content = owner.ContentPreferredSize();
        const float preferred = axis == 0 ? content.x : content.y;
        if (preferred >= 0) sizes.preferred = preferred;
        return sizes;
    }
    void Arrange(engine::Widget&) const override {}
};

struct SwitchedOff {
    int rows = 0, groups = 0, fitters = 0;
};

// The cast recognises a group that was already replaced, so a second run over the same rows counts
// no groups again.
void SwitchOffTree(engine::Widget& widget, SwitchedOff& count) {
    if (widget.layoutGroup() && !dynamic_cast<SwitchedOffLayoutGroup*>(widget.layoutGroup())) {
        widget.SetLayoutGroup<SwitchedOffLayoutGroup>();
        ++count.groups;
    }
    // A widget fitted on both axes counts as one fitter, not two.
    if (widget.horizontalFit != engine::FitMode::Unconstrained || widget.verticalFit != engine::FitMode::Unconstrained) {
        widget.SetHorizontalFit(engine::FitMode::Unconstrained);
        widget.SetVerticalFit(engine::FitMode::Unconstrained);
        ++count.fitters;
    }
    for (const auto& child : widget.children()) SwitchOffTree(*child, count);
}

void FindRows(engine::Widget& widget, SwitchedOff& count) {
    if (dynamic_cast<IncidentListTag*>(&widget)) {
        ++count.rows;
        SwitchOffTree(widget, count);
        // The walk stops at a row because SwitchOffTree has already covered everything inside it;
        // going on would count nested rows a second time over the same widgets.
        return;
    }
    for (const auto& child : widget.children()) FindRows(*child, count);
}

SwitchedOff SwitchOff() {
    SwitchedOff count;
    for (const auto& canvas : engine::UiSystem::Main().canvases()) FindRows(*canvas, count);
    return count;
}

void ODIncidentListTagOptymaliz() {
    const SwitchedOff count = SwitchOff();
    engine::Log::Info("ODIncidentListTagOptymaliz: " + std::to_string(count.groups) + " layout groups and " +
                      std::to_string(count.fitters) + " fitters switched off in " + std::to_string(count.rows) +
                      " incident-list rows");
}

// Changes nothing: the command stays available and just logs why there is nothing to do.
void ODAddCanvasToUnitListInfo() {
    engine::Log::Info("ODAddCanvasToUnitListInfo: the unit-list rows already redraw apart from their list");
}

}  // namespace

int ListRowCommands::SwitchOffIncidentRowLayouts() { return SwitchOff().rows; }

void ListRowCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("ODIncidentListTagOptymaliz", &ODIncidentListTagOptymaliz));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("ODAddCanvasToUnitListInfo", &ODAddCanvasToUnitListInfo));
}
