#pragma once
// The management screen's and the end-of-duty summary's console reports that
// scripts read: the side panels, info panel and start caption with the squads
// tab's rows and the shops, and the summary's state, figures and incidents.

namespace ManagementReports {
void Register();
}
