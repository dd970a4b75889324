#pragma once
// Pictures that carry data rather than a look (water in red, green areas in
// green, roads and buildings in blue over black land) are coloured by their
// channels where the device can (OpenGL); elsewhere they draw as they are,
// so their users pick another picture there.
#include "engine/core/Math.h"

namespace engine {

// A texel (r, g, b) draws as base·(1 − r − g − b) + r·red + g·green +
// b·blue (channels summing to more than one share it), with the texel's
// alpha, times the vertex colour.
struct ChannelShading {
    Color base, red, green, blue;
};

namespace ShaderProperty {
// A material with _ChannelBase draws its texture by channels; the other
// three default to clear.
inline constexpr const char* ChannelBase = "_ChannelBase";
inline constexpr const char* ChannelRed = "_ChannelRed";
inline constexpr const char* ChannelGreen = "_ChannelGreen";
inline constexpr const char* ChannelBlue = "_ChannelBlue";
}  // namespace ShaderProperty

}  // namespace engine
