#pragma once
// #mouse-move-to also names a district of a shown district view.
namespace DistrictsViewLocator {
void Install();
}
