#pragma once
// The nullable stored values live in foundation so that the map data records
// can hold them too.
#include "foundation/collections/NullableValue.h"
