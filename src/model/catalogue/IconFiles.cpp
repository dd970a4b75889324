/*
 * Turns picture files into sprites: the raw bytes are read here, the caller decodes them into a
 * texture, and the result is wrapped at full size.
 */
#include "model/catalogue/IconFiles.h"

#include <fstream>
#include <iterator>

#include "engine/render/Texture.h"

std::optional<std::vector<std::uint8_t>> IconFiles::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::shared_ptr<engine::Sprite> IconFiles::WholeSprite(std::shared_ptr<engine::Texture2D> texture, std::string name) {
    // Takes its size from the texture, so decode first; measured before the move below empties the
    // pointer.
    engine::Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    auto sprite = engine::Sprite::Create(std::move(texture), rect, engine::Vector2(0.5f, 0.5f));
    sprite->name = std::move(name);
    return sprite;
}
