#pragma once
// The status of a map web-service answer, written as its number.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

enum class ResponseStatus : int32_t { OK = 0, NOT_FOUND = 1, ERROR = 2 };
void Describe(engine::EnumBuilder<ResponseStatus>& e);
