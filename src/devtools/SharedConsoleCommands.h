#pragma once
// The commands both command sets carry, with the same behaviour in each.
#include <cstdint>
#include <string>

#include "engine/reflect/ReflectFwd.h"


class SharedConsoleCommands {
public:

    // Allocates that many 32-bit numbers and drops them (memory pressure).
    void ODAllocateMemoryOnHeap(int32_t howMuchmemory);


};
