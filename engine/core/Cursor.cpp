/*
 * Remembers the requested pointer visibility and passes it to SDL while the video subsystem is up.
 */
#include "engine/core/Cursor.h"

#include <SDL2/SDL.h>

#include "engine/log/Log.h"

namespace engine {

namespace {
bool visible_ = true;
}  // namespace

void Cursor::SetVisible(bool visible) {
    // Stands before the check for change, so repeating a request made before video started still
    // reaches SDL.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    if (visible == visible_) return;
    visible_ = visible;
    Log::Info(visible ? "Pointer shown" : "Pointer hidden");
}

bool Cursor::Visible() { return visible_; }

void Cursor::Reset() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
    visible_ = true;
}

}  // namespace engine
