#pragma once
// Resources of the packaged data folder by path (then of the build's overlay,
// Paths::DataOverlayDir()): a path relative to the folder,
// "/" separated, without extension (the loader tries the kinds' extensions).
// Paths are confined to the folder; a refused path logs a warning and loads
// nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace engine {

class AudioClip;
class Texture2D;

class Resources {
public:
    // The packaged data folder (Paths::DataDir()).
    static const std::string& Root();

    // The file of a resource: the first of `extensions` (each with its dot)
    // that exists, or the path itself when it already names a file.
    static std::optional<std::string> Find(std::string_view path, std::initializer_list<const char*> extensions);

    // .ogg, .wav or .mp3. Null, quietly, when there is no such resource.
    // With a spoken language set, the same path under "Voices/<code>/" (the
    // speech made or recorded in that language) comes first.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    // The language clips are spoken in ("pl-PL"); empty, the default, for the
    // clips at their own paths.
    static void SetSpokenLanguage(std::string code);
    static const std::string& SpokenLanguage();
    // .json, .txt or .xml.
    static std::optional<std::string> LoadText(std::string_view path);
    // The names (without extension) of the text resources directly in a
    // folder, in name order; none for a folder that is not there.
    static std::vector<std::string> ListTexts(std::string_view folder);
    // .png or .jpg.
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view path);

    // How many times a resource was looked up on disk (tests check that cached
    // answers touch no file).
    static long LookupCount();
};

}  // namespace engine
