#pragma once
// The city set-up's last step builds the duty screen's map-layer list over
// what the libraries below set up.
namespace MapLayerSetUp {
void Install();
}
