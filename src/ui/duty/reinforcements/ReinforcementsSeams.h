#pragma once
// The reinforcement rows' part of the duty: their frame step and clean-up,
// and the units' seam with the counter the rows own.
namespace ReinforcementsSeams {
void Install();
}
