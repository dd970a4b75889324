#pragma once
// The demo city's vehicles are the units library's demo units.
namespace DemoUnitsSeam {
void Install();
}
