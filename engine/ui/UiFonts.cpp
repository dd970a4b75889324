/*
 * Hands out the regular and bold ImGui fonts and measures text with them. Get prefers the pair
 * stored by Use; while no regular font is stored it falls back to an atlas built on first need
 * from the two font files. The choice is made again on each call, so widths follow a change of
 * fonts.
 */
#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <memory>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

namespace {
ImFont* gRegular = nullptr;
ImFont* gBold = nullptr;

// The atlas owns both fonts, so the pointers are valid only as long as this object.
struct Headless {
    ImFontAtlas atlas;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

Headless& HeadlessFonts() {
    static std::unique_ptr<Headless> h;
    static std::once_flag once;
    std::call_once(once, [] {
        h = std::make_unique<Headless>();
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        h->regular = h->atlas.AddFontFromFileTTF(UiFonts::RegularPath().c_str(), 32.0f, &cfg, UiFonts::GlyphRanges());
        h->bold = h->atlas.AddFontFromFileTTF(UiFonts::BoldPath().c_str(), 32.0f, &cfg, UiFonts::GlyphRanges());
        // A missing regular file is logged and replaced by ImGui's built-in font; a missing bold
        // one silently becomes the regular.
        if (!h->regular) {
            Log::Error("Interface font not found: " + UiFonts::RegularPath());
            h->regular = h->atlas.AddFontDefault();
        }
        if (!h->bold) h->bold = h->regular;
        h->atlas.Build();
    });
    return *h;
}
}  // namespace

std::string UiFonts::RegularPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
std::string UiFonts::BoldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

// Latin with its European extensions, Greek, Cyrillic, general punctuation,
// currency signs, letter-like symbols and arrows: what the game's languages
// use; and the triple tilde that marks a water district's name.
const unsigned short* UiFonts::GlyphRanges() {
    // Inclusive first and last pairs, ended by a zero. Static, because the atlas keeps the pointer
    // until it is built.
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0, 0x20CF,
                                     0x2100, 0x214F, 0x2190, 0x21FF, 0x224B, 0x224B, 0};
    return ranges;
}

void UiFonts::Use(ImFont* regular, ImFont* bold) {
    gRegular = regular;
    gBold = bold ? bold : regular;
}

bool UiFonts::HasWindowFonts() { return gRegular != nullptr; }

ImFont* UiFonts::Get(bool bold) {
    if (gRegular) return bold ? gBold : gRegular;
    Headless& h = HeadlessFonts();
    return bold ? h.bold : h.regular;
}

float UiFonts::TextWidth(std::string_view text, float size, bool bold) {
    if (text.empty()) return 0;
    ImFont* f = Get(bold);
    // The huge width limit and zero wrap width keep lines unwrapped; the explicit end is needed
    // because a view has no terminator.
    return f->CalcTextSizeA(size, 1e30f, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace engine
