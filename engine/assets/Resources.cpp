/*
 * Turns resource paths into files under the data folder, with an overlay folder as second choice,
 * and loads text, textures and sound clips from them. The loaders go through Find, which tries
 * their extensions in order; a path that cannot be resolved gives an empty result. Sound clips
 * look in the spoken language's folder first.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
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
// Counts calls of Find, so one LoadAudioClip can add two.
long g_lookups = 0;
}

const std::string& Resources::Root() { return Paths::DataDir(); }

long Resources::LookupCount() { return g_lookups; }

std::optional<std::string> Resources::Find(std::string_view path, std::initializer_list<const char*> extensions) {
    ++g_lookups;
    auto base = ConfinedPath(Root(), path, true, "resource path");
    if (!base) return std::nullopt;
    std::error_code ec;
    // Extensions go before the bare name: "ui/a" with .png and .jpg tries "ui/a.png", "ui/a.jpg",
    // then "ui/a". The error code makes a file system error count as not found instead of
    // throwing.
    auto inFolder = [&](const std::string& file) -> std::optional<std::string> {
        for (const char* ext : extensions) {
            std::string candidate = file + ext;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
        if (fs::is_regular_file(file, ec)) return file;
        return std::nullopt;
    };
    if (auto found = inFolder(*base)) return found;
    // What the build made stands behind the packaged files: a recorded clip wins.
    if (const std::string& overlay = Paths::DataOverlayDir(); !overlay.empty())
        if (auto made = ConfinedPath(overlay, path, true, "resource path")) return inFolder(*made);
    return std::nullopt;
}

namespace {
std::string& Spoken() {
    static std::string code;
    return code;
}
}  // namespace

void Resources::SetSpokenLanguage(std::string code) { Spoken() = std::move(code); }

const std::string& Resources::SpokenLanguage() { return Spoken(); }

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    std::optional<std::string> file;
    // With "de" set, "intro" is sought under "Voices/de/intro" first; a clip without a spoken
    // version falls back to the plain path.
    if (!Spoken().empty()) file = Find("Voices/" + Spoken() + "/" + std::string(path), {".ogg", ".wav", ".mp3"});
    if (!file) file = Find(path, {".ogg", ".wav", ".mp3"});
    if (!file) return nullptr;
    auto clip = AudioClip::LoadFromFile(*file);
    // Named after the requested path, not the file found: "sfx/door" gives "door" even when
    // door.ogg was loaded.
    if (clip) clip->name = fs::path(std::string(path)).filename().string();
    return clip;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path, {".json", ".txt", ".xml"});
    if (!file) return std::nullopt;
    // Binary mode keeps line ends as stored, so callers may meet '\r'.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists the data folder only, without the overlay or subfolders. Extensions are cut, so a.json and
// a.txt give "a" twice.
std::vector<std::string> Resources::ListTexts(std::string_view folder) {
    std::vector<std::string> names;
    auto base = ConfinedPath(Root(), folder, true, "resource folder");
    if (!base) return names;
    std::error_code ec;
    for (fs::directory_iterator it(*base, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so one unreadable entry is skipped without ending the loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string ext = it->path().extension().string();
        if (ext == ".json" || ext == ".txt" || ext == ".xml") names.push_back(it->path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view path) {
    auto file = Find(path, {".png", ".jpg"});
    if (!file) return nullptr;
    return Texture2D::LoadFromFile(*file);
}

}  // namespace engine
