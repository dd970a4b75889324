#pragma once
// The radio: the units' reports, the escape menu's mute, every district's
// bubble, and the hired dispatchers' voice for the incidents.
namespace CallsRadioSeams {
void Install();
void InstallDistrictBubbles();
void InstallDispatcherVoice();
}  // namespace CallsRadioSeams
