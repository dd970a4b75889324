#pragma once
// The calls' side of the live incidents: a call built as the incident's own
// conversation, the window's incident and caller's scene spawned through the
// duty's spawner, what live incidents ask of their call and of the window,
// and the location panel's coordinates from the loaded city's mapper.
namespace CallWindowIncidents {
void Install();
}
