#pragma once
// Calls, radio reports and tutorial steps speak the language shown: its clips
// (made at build under Voices/<code>) are looked for first.
namespace SpokenLanguage {

// Follows every language change; English takes the clips at their own paths.
void Install();

}  // namespace SpokenLanguage
