#pragma once
// The side view's console report for scripts: a stage drawn across the window
// with what it holds.

namespace OnsiteReports {
void Register();
}
