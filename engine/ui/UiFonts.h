#pragma once
// The interface's fonts (DejaVu Sans and Bold). Text is measured with the
// same font data the window draws with: the window's ImGui fonts once the
// window has handed them over, otherwise fonts built from the same files
// without a window.
#include <string>
#include <string_view>

struct ImFont;

namespace engine {

class UiFonts {
public:
    static std::string RegularPath();
    static std::string BoldPath();
    // The window's fonts; null restores the headless ones.
    static void Use(ImFont* regular, ImFont* bold);
    static ImFont* Get(bool bold);
    static bool HasWindowFonts();
    // Glyph ranges the fonts are built with (for the window's atlas too).
    static const unsigned short* GlyphRanges();
    static float TextWidth(std::string_view text, float size, bool bold);
    static float LineHeight(float size) { return size; }
};

}  // namespace engine
