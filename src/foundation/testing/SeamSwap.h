#pragma once
// Kept until every includer names the engine's header.
#include "engine/core/testing/SeamSwap.h"
