#pragma once
// The side view draws in the incident panel and shows its tooltips in the
// duty screen's window.
namespace OnsitePanelSeams {
void Install();
}
