/*
 * Copies the pixels, wraps the copy in an SDL surface and has SDL_image write it through a
 * hand-made stream whose callbacks grow a string. Surface and stream point at locals, so neither
 * may outlive the call.
 */
#include "engine/render/JpegEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::string EncodeJpeg(const std::vector<std::uint8_t>& rgba, int width, int height, int quality) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return {};
    // The surface only borrows the pixels; SDL wants them writable.
    std::vector<std::uint8_t> pixels = rgba;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    // A write-only stream that appends to `out`.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Ignores the requested offset and reports the end, so asking for the position gives the bytes
    // written so far.
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 hands over the stream: SDL_image closes it, which runs the close callback and frees
    // rw. Only the surface remains to be freed.
    const bool ok = IMG_SaveJPG_RW(surface, rw, 1, quality) == 0;
    SDL_FreeSurface(surface);
    if (!ok) out.clear();
    return out;
}

}  // namespace engine
