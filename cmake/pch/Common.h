// Precompiled for the libraries (the engine's above its log, the game's, the
// tools'), the programs and the benchmarks: the standard library and the
// engine's core that nearly every one of their files parses.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
