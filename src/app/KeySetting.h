#pragma once
// The player's key settings store key numbers of their own table (letters and
// digits as their characters, 256.. keypad, 273.. arrows, 282.. function keys);
// the engine's keys are the platform's. This maps one to the other.
#include <cstdint>

#include "engine/core/Input.h"

engine::KeyCode KeyFromSetting(std::int32_t setting);
// The other way; -1 for a key the settings' table has no number for.
std::int32_t SettingFromKey(engine::KeyCode key);
