#pragma once
// Builds the incident side of the duty interface onto its HUD: the incident
// panel with its four views, the report editor and rating stars, the
// new-call and new-incident bar at the bottom and the incidents list. Widget
// names are stable (scripts point at them): "NewCallButton",
// "NewIncidentButton", "CallReturnButton", "ViewOnlyButton", "BossToggle",
// "IncidentsListButton", "IncidentPanelButton", "IncidentPanel/CloseButton".
#include "engine/ui/Widget.h"

class InGameUI;

namespace IncidentPanelsBuilder {
void Build(InGameUI& ui, engine::Widget& hud);
}
