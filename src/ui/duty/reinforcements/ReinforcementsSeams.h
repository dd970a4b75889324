#pragma once
// The reinforcement rows' part of the duty: their frame step and clean-up
// (the duty screens reset the counter the rows own).
namespace ReinforcementsSeams {
void Install();
}
