#pragma once
// The main menu's part of the running game: the save store's menu answers,
// the escape menu's privacy page, the district view's static clean-up.
namespace MenuWiring {
void Install();
}
