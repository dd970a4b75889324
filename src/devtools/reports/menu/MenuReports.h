#pragma once
// The menu's console reports that scripts read: the menu audio's sources,
// and the room camera's shot with the globe's state.

namespace MenuReports {
void Register();
}
