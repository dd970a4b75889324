#pragma once
// The toolkit's tooltip bodies show in the scene's tooltip window.
namespace DutyTooltipSeam {
void Install();
}
