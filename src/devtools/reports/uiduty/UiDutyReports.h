#pragma once
// The duty interface's console reports that scripts read: the top bar, the
// unit panels, the incident side, the map layers, boss mode's merged tags,
// the district view, the tooltip window and the reinforcements tab.

namespace UiDutyReports {
void Register();
}
