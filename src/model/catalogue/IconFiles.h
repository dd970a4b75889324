#pragma once
// Icon pictures read straight from files of the data folder (vehicle and
// equipment pictures that are not packaged icons).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace IconFiles {
// The file's bytes; none when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
// A sprite covering the whole texture with its pivot at the centre.
std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<engine::Texture2D> texture, std::string name);
}  // namespace IconFiles
