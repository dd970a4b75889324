#pragma once
// The calls' console reports that scripts read, and the dispatcher hire
// developers use: the call window's state, the audio channels and bubbles,
// the working dispatchers.

namespace CallsReports {
void Register();
}
