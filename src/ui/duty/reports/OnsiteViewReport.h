#pragma once
// The incident panel's on-site view as its report tells it, apart from the
// rest of the panel's report because it alone reads the side view's stage.
#include <string>

class IncidentInfo;

// Empty unless the panel shows its on-site view.
std::string OnsiteViewReport(const IncidentInfo& panel);
