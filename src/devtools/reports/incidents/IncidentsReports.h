#pragma once
// The incidents' console reports and orders that scripts use: the duty's
// incident counts and markers, a scene tag's send gesture, and an incident
// put where a unit stands.

namespace IncidentsReports {
void Register();
}
