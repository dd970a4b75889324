/*
 * Translates between two key numberings with ranges and a switch. The reverse direction searches
 * the forward one, so a new pair is added in KeyFromSetting alone, provided its number lies within
 * 256 to 306.
 */
#include "app/KeySetting.h"

#include <SDL2/SDL_keycode.h>

engine::KeyCode KeyFromSetting(std::int32_t s) {
    if (s >= 0 && s < 128) return s;  // characters are the same in both tables
    // SDL numbers keypad 1 to 9 in sequence, so 257 gives SDLK_KP_1 and 265 gives SDLK_KP_9; its
    // keypad 0 follows the 9 and needs its own case.
    if (s >= 257 && s <= 265) return SDLK_KP_1 + (s - 257);
    switch (s) {
        case 256: return SDLK_KP_0;
        case 266: return SDLK_KP_PERIOD;
        case 267: return SDLK_KP_DIVIDE;
        case 268: return SDLK_KP_MULTIPLY;
        case 269: return SDLK_KP_MINUS;
        case 270: return SDLK_KP_PLUS;
        case 271: return SDLK_KP_ENTER;
        case 273: return SDLK_UP;
        case 274: return SDLK_DOWN;
        case 275: return SDLK_RIGHT;
        case 276: return SDLK_LEFT;
        case 303: return SDLK_RSHIFT;
        case 304: return SDLK_LSHIFT;
        case 305: return SDLK_RCTRL;
        case 306: return SDLK_LCTRL;
        default: break;
    }
    if (s >= 282 && s <= 293) return SDLK_F1 + (s - 282);
    return SDLK_UNKNOWN;
}

std::int32_t SettingFromKey(engine::KeyCode key) {
    if (key >= 0 && key < 128) return key;
    for (std::int32_t s = 256; s <= 306; ++s)
        if (KeyFromSetting(s) == key && key != SDLK_UNKNOWN) return s;
    return -1;
}
