#pragma once
// Textures: pictures from PNG/JPEG files or from pixels, render targets, and
// sprites cut from a texture. CPU-side pixels are kept (rows bottom to top, as
// the game reads them) so that pixel reads work in headless runs; the GPU copy
// is made lazily by the device that draws the texture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DeviceCopy.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderDevice;

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }

    // The device texture for this renderer (made or refreshed on demand);
    // null when it cannot be made.
    virtual SDL_Texture* DeviceTexture(SDL_Renderer* renderer) = 0;

    // A device that keeps its own copy on the card (see DeviceCopy.h).
    DeviceCopySlot deviceCopy;

protected:
    Texture() = default;
    void ReleaseDevice();
    // Replaces the device texture with a new one for this renderer.
    bool MakeDevice(SDL_Renderer* renderer, int access);

    int width_ = 0, height_ = 0;
    SDL_Texture* device_ = nullptr;
    SDL_Renderer* deviceOwner_ = nullptr;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    ~Texture2D() override;

    // Reads a PNG or JPEG file; null (and an error logged) when it cannot.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // Replaces size and pixels with the decoded picture; false when the bytes
    // are not a picture (the texture is left as it was).
    // With markNonReadable the pixels are for drawing only (see Apply).
    bool LoadImage(const std::vector<std::uint8_t>& bytes, bool markNonReadable = false);
    bool LoadImage(const void* data, std::size_t size, bool markNonReadable = false);
    // The same for pictures from outside: only a PNG whose header gives both
    // sides from 1 to maxSide and whose every chunk lies within the bytes is
    // decoded, and only as a PNG, so crafted bytes can neither make the
    // decoder allocate without bound nor keep it reading past their end.
    bool LoadImageBounded(const void* data, std::size_t size, int maxSide, bool markNonReadable = false);
    // Width and height from a PNG's header, or none when the bytes do not
    // start like a PNG.
    static std::optional<Vector2Int> PngSize(const void* data, std::size_t size);
    // Whether the bytes are a PNG's chunks, each within the bytes, up to IEND.
    static bool PngChunksFit(const void* data, std::size_t size);

    bool isReadable() const { return readable_; }
    // Pixel access; x to the right, y upwards from the bottom row. Reading a
    // non-readable texture logs an error and gives clear pixels.
    Color32 GetPixel(int x, int y) const;
    Color GetPixelColor(int x, int y) const;
    std::vector<Color32> GetPixels32() const;
    void SetPixel(int x, int y, Color32 c);
    void SetPixels32(const std::vector<Color32>& pixels);
    void Resize(int width, int height);
    // Marks the pixels changed (the device copy is refreshed before the next
    // draw); with makeNoLongerReadable the CPU copy is dropped after upload.
    void Apply(bool makeNoLongerReadable = false);

    // A readable copy of the same size: from the CPU pixels while they are
    // kept, otherwise drawn into a temporary render target of the device (or,
    // given none, of the window's) and read back. Null when neither is possible.
    std::shared_ptr<Texture2D> ReadableCopy(RenderDevice* device);

    // Writes the pixels as a PNG file; false (and an error logged) on failure.
    bool SaveToPng(const std::string& path) const;

    SDL_Texture* DeviceTexture(SDL_Renderer* renderer) override;

    // For a device keeping its own copy: moves whenever the pixels change.
    std::uint64_t revision() const { return revision_; }
    // The pixels to upload (rows bottom to top; empty once dropped).
    const std::vector<Color32>& UploadPixels() const { return pixels_; }
    // Tells the texture its pixels are on the card: they are dropped when
    // Apply asked for it.
    void Uploaded();

private:
    // pngOnly: the bytes are read by the PNG reader alone, never guessed at.
    bool Decode(const void* data, std::size_t size, bool pngOnly, bool markNonReadable);

    std::vector<Color32> pixels_;
    bool readable_ = true;
    bool dirty_ = true;
    bool dropAfterUpload_ = false;
    std::uint64_t revision_ = 0;
};

// A render target. The device texture is made on first use by a renderer.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;
    int depth() const { return depth_; }
    SDL_Texture* DeviceTexture(SDL_Renderer* renderer) override;

private:
    int depth_;
};

class Sprite {
public:
    // rect in texture pixels (origin bottom left), pivot as a fraction of rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border;  // left, bottom, right, top in pixels
    // Texture coordinates of rect's corners.
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

}  // namespace engine
