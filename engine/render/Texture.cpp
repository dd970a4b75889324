/*
 * Holds pictures as rows of RGBA pixels from the bottom up and hands them to an SDL renderer as
 * device textures, made when first asked for. Changing the pixels sets dirty_ and raises
 * revision_; the next DeviceTexture call uploads them and clears dirty_. The device texture
 * belongs to one renderer at a time, and asking with another makes it anew. Apply(true) ends
 * reading at once but keeps the pixels until they are uploaded. Render textures have no pixels
 * here, and sprites only mark out a part of a texture.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/DriverCalls.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::~Texture() { ReleaseDevice(); }

// The owner is cleared along with the texture, so the next DeviceTexture call sees a different
// renderer and makes a new one.
void Texture::ReleaseDevice() {
    if (device_) SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceOwner_ = nullptr;
}

bool Texture::MakeDevice(SDL_Renderer* renderer, int access) {
    // Whatever was held goes first. If creation then fails, the owner stays null and the next
    // request tries again.
    ReleaseDevice();
    DriverCalls::Scope inDriver;
    device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, access, width_, height_);
    if (!device_) {
        Log::Error(fmt::format("Cannot make device texture for '{}': {}", name, SDL_GetError()));
        return false;
    }
    SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
    deviceOwner_ = renderer;
    return true;
}

Texture2D::Texture2D(int w, int h) { Resize(w, h); }
Texture2D::~Texture2D() = default;

// Negative sides become 0, and the old contents are replaced with opaque black. The device texture
// goes too, as it has the former size.
void Texture2D::Resize(int w, int h) {
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{0, 0, 0, 255});
    readable_ = true;
    dirty_ = true;
    ++revision_;
    ReleaseDevice();
}

namespace {
// Copies a surface into bottom-up RGBA pixels.
bool SurfaceToPixels(SDL_Surface* src, int& w, int& h, std::vector<Color32>& out) {
    // A picture without pixels has no rows to copy (and its pixel list no first element).
    if (!src || src->w <= 0 || src->h <= 0) return false;
    // The conversion makes a new surface with four bytes a pixel, whatever the source held. It is
    // freed here, while src stays the caller's to free.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return false;
    w = s->w;
    h = s->h;
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        // Of three rows, the surface's row 0 goes to row 2 of the output and its row 2 to row 0.
        std::memcpy(&out[static_cast<std::size_t>(h - 1 - y) * w], row, static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error(fmt::format("Cannot read picture {}: {}", path, IMG_GetError()));
        return nullptr;
    }
    // An empty texture is already readable and dirty, so filling in its size and pixels is enough
    // for the first DeviceTexture call to upload them.
    auto tex = std::make_shared<Texture2D>(0, 0);
    bool ok = SurfaceToPixels(s, tex->width_, tex->height_, tex->pixels_);
    SDL_FreeSurface(s);
    if (!ok) {
        Log::Error(fmt::format("Cannot convert picture {}: {}", path, SDL_GetError()));
        return nullptr;
    }
    tex->name = path;
    return tex;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, bool markNonReadable) {
    return LoadImage(bytes.data(), bytes.size(), markNonReadable);
}

bool Texture2D::LoadImage(const void* data, std::size_t size, bool markNonReadable) {
    return Decode(data, size, false, markNonReadable);
}

bool Texture2D::Decode(const void* data, std::size_t size, bool pngOnly, bool markNonReadable) {
    // SDL takes the length as an int, so a larger size must be turned away before the cast.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* s = nullptr;
    // The two loaders differ in who closes the stream: IMG_LoadPNG_RW leaves it open, while
    // IMG_Load_RW closes it itself when given 1.
    if (pngOnly) {
        s = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) return false;
    // The picture is decoded into locals, so a failure up to here leaves the texture with its
    // former size, pixels and device texture.
    int w = 0, h = 0;
    std::vector<Color32> px;
    bool ok = SurfaceToPixels(s, w, h, px);
    SDL_FreeSurface(s);
    if (!ok) return false;
    ReleaseDevice();
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    readable_ = true;
    dirty_ = true;
    ++revision_;
    if (markNonReadable) Apply(true);
    return true;
}

std::optional<Vector2Int> Texture2D::PngSize(const void* data, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, type, width and height big-endian.
    if (!data || size < 24) return std::nullopt;
    const auto* b = static_cast<const std::uint8_t*>(data);
    if (std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [](const std::uint8_t* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t w = be32(b + 16), h = be32(b + 20);
    // The sizes are unsigned in the file and must fit the ints they are returned in. Zero passes
    // here; LoadImageBounded refuses it.
    if (w > static_cast<std::uint32_t>(INT32_MAX) || h > static_cast<std::uint32_t>(INT32_MAX)) return std::nullopt;
    return Vector2Int{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the chunks by their stated lengths without decoding them or checking their CRCs. It
// succeeds only if a whole IEND chunk is reached within the bytes.
bool Texture2D::PngChunksFit(const void* data, std::size_t size) {
    if (!PngSize(data, size)) return false;
    const auto* b = static_cast<const std::uint8_t*>(data);
    auto be32 = [](const std::uint8_t* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    auto letters = [](const std::uint8_t* p) {
        for (int i = 0; i < 4; ++i)
            if (!((p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= 'a' && p[i] <= 'z'))) return false;
        return true;
    };
    // Each chunk: length, type, data, CRC; the picture ends with IEND.
    std::size_t at = 8;
    // The subtraction cannot wrap: PngSize has made sure of at least 24 bytes, and the length test
    // below keeps at from passing size. The 12 bytes are a chunk's length, type and CRC.
    while (size - at >= 12) {
        const std::uint32_t length = be32(b + at);
        if (length > static_cast<std::uint32_t>(INT32_MAX) || !letters(b + at + 4)) return false;
        // Compared by subtracting, so that a huge length cannot overflow a sum. With 57 bytes and
        // at = 8, a length of 13 is within 57 - 8 - 12 = 37, and at moves on to 33.
        if (length > size - at - 12) return false;
        if (std::memcmp(b + at + 4, "IEND", 4) == 0) return true;
        at += 12 + std::size_t{length};
    }
    return false;
}

bool Texture2D::LoadImageBounded(const void* data, std::size_t size, int maxSide, bool markNonReadable) {
    // The size is read from the header before anything is decoded, so a picture over the limit
    // costs no pixel memory. A side of exactly maxSide is let through.
    const std::optional<Vector2Int> header = PngSize(data, size);
    if (!header || header->x < 1 || header->y < 1 || header->x > maxSide || header->y > maxSide) return false;
    // A chunk that runs past the bytes sends the decoder round without end.
    if (!PngChunksFit(data, size)) return false;
    return Decode(data, size, true, markNonReadable);
}

std::shared_ptr<Texture2D> Texture2D::ReadableCopy(RenderDevice* device) {
    auto copy = std::make_shared<Texture2D>(width_, height_);
    copy->name = name;
    // The pixels may still be here even when the texture is no longer readable, as they stay until
    // the upload. Then a plain copy does, and no device is needed.
    if (!pixels_.empty() || width_ == 0 || height_ == 0) {
        copy->pixels_ = pixels_;
        return copy;
    }
    // Without a device named, the window's (a caller may not know which draws).
    if (!device)
        if (Display* display = Display::Main(); display && !display->IsHeadless()) device = &display->Device();
    if (!device) return nullptr;
    // With the pixels gone, the picture is drawn at its own size into a temporary target and read
    // back from there.
    RenderTexture target(width_, height_);
    const Rect all{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    device->BeginTarget(&target, all, Color::Clear());
    const Color32 white{255, 255, 255, 255};
    const std::vector<DeviceVertex> quad = {{0, 0, white, 0, 0},
                                            {all.width, 0, white, 1, 0},
                                            {0, all.height, white, 0, 1},
                                            {all.width, all.height, white, 1, 1}};
    // Two triangles share the diagonal between corners 1 and 2 and cover the whole target.
    const int indices[] = {0, 1, 2, 2, 1, 3};
    device->DrawTriangles(this, quad, indices, 6);
    // The target is read before EndTarget, while it is still the current one. The result is
    // checked only afterwards, so that a failed read ends the target as well.
    const bool ok = device->ReadPixels(&target, *copy);
    device->EndTarget();
    if (!ok) return nullptr;
    copy->name = name;
    return copy;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (!readable_) {
        Log::Error(fmt::format("Texture '{}' is not readable", name));
        return {0, 0, 0, 0};
    }
    // An empty texture must leave here: the clamps below would get an upper bound of -1, under
    // their lower bound.
    if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
    // Clamped like a sampler with clamp wrapping.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

Color Texture2D::GetPixelColor(int x, int y) const {
    Color32 c = GetPixel(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!readable_) {
        Log::Error(fmt::format("Texture '{}' is not readable", name));
        // The result has as many entries as there are pixels still held, which is none once they
        // have been dropped after an upload.
        return std::vector<Color32>(pixels_.size(), Color32{0, 0, 0, 0});
    }
    return pixels_;
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // A place outside is ignored here, whereas GetPixel moves it to the nearest edge.
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    dirty_ = true;
    ++revision_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (!readable_) return;
    // The list must match the current size exactly; otherwise nothing changes. Resize comes first
    // when the size is to differ.
    if (pixels.size() != pixels_.size()) {
        Log::Error(fmt::format("SetPixels32 on '{}': {} pixels for {}x{}", name, pixels.size(), width_, height_));
        return;
    }
    pixels_ = pixels;
    dirty_ = true;
    ++revision_;
}

// Passing true only schedules the drop, since the pixels are still needed for the upload. Passing
// false cancels a drop not yet done but does not make the texture readable again.
void Texture2D::Apply(bool makeNoLongerReadable) {
    dirty_ = true;
    ++revision_;
    dropAfterUpload_ = makeNoLongerReadable;
    if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::SaveToPng(const std::string& path) const {
    if (!readable_ || width_ == 0 || height_ == 0) {
        Log::Error(fmt::format("Cannot write '{}' to {}: no readable pixels", name, path));
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    // Pixel rows run from the bottom up and the file's from the top down, so the last row is
    // written first.
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    &pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_], static_cast<std::size_t>(width_) * 4);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error(fmt::format("Cannot write {}: {}", path, IMG_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

// Frees the pixels if Apply(true) asked for it. The width and height stay, and shrink_to_fit is
// there because clear alone keeps the memory.
void Texture2D::Uploaded() {
    if (!dropAfterUpload_) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

SDL_Texture* Texture2D::DeviceTexture(SDL_Renderer* renderer) {
    if (!renderer || width_ == 0 || height_ == 0) return nullptr;
    if (deviceOwner_ != renderer) {
        if (!MakeDevice(renderer, SDL_TEXTUREACCESS_STATIC)) return nullptr;
        // A new device texture has none of the picture yet, so an upload is due even if the pixels
        // have not changed.
        dirty_ = true;
    }
    if (dirty_ && !pixels_.empty()) {
        // filterMode is passed on only here, so a change to it takes effect with the next upload.
        SDL_SetTextureScaleMode(device_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Device rows run top to bottom: upload from the last row with a negative pitch.
        const int pitch = width_ * 4;
        // The rows are reversed into a buffer of their own, and the pitch handed to SDL is the
        // positive one.
        std::vector<Color32> flipped(pixels_.size());
        for (int y = 0; y < height_; ++y)
            std::memcpy(&flipped[static_cast<std::size_t>(y) * width_],
                        &pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_], static_cast<std::size_t>(pitch));
        DriverCalls::CountUpload(flipped.size() * sizeof(Color32));
        {
            DriverCalls::Scope inDriver;
            SDL_UpdateTexture(device_, nullptr, flipped.data(), pitch);
        }
        dirty_ = false;
        // Later calls find pixels_ empty, skip the upload and return the texture already made.
        if (dropAfterUpload_) {
            pixels_.clear();
            pixels_.shrink_to_fit();
        }
    }
    return device_;
}

// Each side is at least 1, so DeviceTexture below needs no test for an empty size.
RenderTexture::RenderTexture(int w, int h, int depth) : depth_(depth) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}
RenderTexture::~RenderTexture() = default;

SDL_Texture* RenderTexture::DeviceTexture(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    if (deviceOwner_ != renderer && !MakeDevice(renderer, SDL_TEXTUREACCESS_TARGET)) return nullptr;
    return device_;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or a negative scale falls back to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::uvMin() const {
    // Without a usable texture, uvMin gives (0, 0) and uvMax (1, 1), which together cover a whole
    // picture and avoid dividing by zero.
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0};
    return {rect.x / texture->width(), rect.y / texture->height()};
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {1, 1};
    // In a texture 128 wide, a rect from x 32 to 96 spans u from 0.25 to 0.75.
    return {rect.xMax() / texture->width(), rect.yMax() / texture->height()};
}

}  // namespace engine
