/*
 * Copies colour blocks from a list of named styles onto a button, a toggle or both, with
 * StyleManager matching the control's id.
 */
#include "ui/toolkit/looks/ButtonStyle.h"

#include "engine/log/Log.h"

void ButtonStyle::SetColor(const engine::ColorBlock& colors) {
    if (button) button->colors = colors;
    if (toggle) toggle->colors = colors;
}

engine::ColorBlock ButtonStyle::GetColor() const {
    if (button) return button->colors;
    if (toggle) return toggle->colors;
    engine::Log::Error("not button not toglle");
    const engine::Color zero{0, 0, 0, 0};
    return engine::ColorBlock{zero, zero, zero, zero, 0};
}

// The first entry wins among duplicate ids. The pointer aims into the styles vector, so changing
// that vector can invalidate it.
const StyleManager::StyleColorBlock* StyleManager::Find(const std::string& id) const {
    for (const StyleColorBlock& s : styles)
        if (s.id == id) return &s;
    return nullptr;
}

bool StyleManager::Apply(ButtonStyle& style) const {
    const StyleColorBlock* found = Find(style.id);
    if (!found) return false;
    style.SetColor(found->colors);
    return true;
}
