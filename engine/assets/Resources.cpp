#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/SafePath.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
long g_lookups = 0;
}

const std::string& Resources::Root() { return Paths::DataDir(); }

long Resources::LookupCount() { return g_lookups; }

std::optional<std::string> Resources::Find(std::string_view path, std::initializer_list<const char*> extensions) {
    ++g_lookups;
    auto base = ConfinedPath(Root(), path, true, "resource path");
    if (!base) return std::nullopt;
    std::error_code ec;
    for (const char* ext : extensions) {
        std::string candidate = *base + ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (fs::is_regular_file(*base, ec)) return *base;
    return std::nullopt;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    auto file = Find(path, {".ogg", ".wav", ".mp3"});
    if (!file) return nullptr;
    auto clip = AudioClip::LoadFromFile(*file);
    if (clip) clip->name = fs::path(std::string(path)).filename().string();
    return clip;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path, {".json", ".txt", ".xml"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view path) {
    auto file = Find(path, {".png", ".jpg"});
    if (!file) return nullptr;
    return Texture2D::LoadFromFile(*file);
}

}  // namespace engine
