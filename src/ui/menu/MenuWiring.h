#pragma once
// The main menu's part of the running game: the save store's menu answers,
// the escape menu's windows (options, save and load lists, privacy page),
// the district view's static clean-up and the default graphics quality.
namespace MenuWiring {
void Install();
}
