#include "foundation/assets/DlcBundleLoader.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/assets/SafePath.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Entries above this size are not read: a pack's calls and clips are small,
// and a forged size must not make us allocate without bound.
constexpr zip_uint64_t kMaxEntryBytes = 64u * 1024u * 1024u;
}  // namespace

void DlcBundleLoader::InitializeSingleton() { engine::DontDestroyOnLoad(gameObject()); }

engine::Routine DlcBundleLoader::LoadAssetBundles() {
    std::error_code ec;
    if (assetBundleDir.empty() || !fs::is_directory(assetBundleDir, ec)) {
        engine::Log::Error("AssetBundle doesn't exists!");
        co_return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(assetBundleDir, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    // Name order, so that which pack wins a repeated id does not depend on the file system.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string ext = Lower(file.extension().string());
        if (file.stem().string() == kPlatformName || ext == ".meta" || ext == ".manifest") continue;
        ReadBundle(file.string());
        co_yield nullptr;  // one archive per frame
    }
}

bool DlcBundleLoader::ReadBundle(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        engine::Log::Error("Cannot read content pack " + path + ": " + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!rawName) continue;
        const std::string entryName = rawName;
        if (entryName.empty() || entryName.back() == '/') continue;  // folder entry
        // Names are only used as table keys, but a name that leaves the archive's
        // tree marks a forged pack: refuse the entry.
        if (!engine::IsConfinedName(entryName, true, "content-pack entry")) continue;
        const fs::path p(entryName);
        const std::string ext = Lower(p.extension().string());
        const bool isCall = ext == ".xml";
        const bool isClip = ext == ".ogg" || ext == ".mp3";
        if (!isCall && !isClip) continue;
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > kMaxEntryBytes) {
            engine::Log::Error("Cannot read entry " + entryName + " of content pack " + path);
            continue;
        }
        std::vector<char> bytes(static_cast<std::size_t>(st.size));
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t got = f ? zip_fread(f, bytes.data(), bytes.size()) : -1;
        if (f) zip_fclose(f);
        if (got != static_cast<zip_int64_t>(bytes.size())) {
            engine::Log::Error("Cannot read entry " + entryName + " of content pack " + path);
            continue;
        }
        const std::string name = p.stem().string();
        if (isCall) {
            if (dlcConversations.ContainsKey(name)) {
                dlcConversations.Add(name, {});  // logs the duplicate, keeps the first
                continue;
            }
            dlcConversations.Add(name, std::string(bytes.begin(), bytes.end()));
            engine::Log::Info("ADDED DLC CONVERSATION id: " + name);
        } else {
            auto clip = engine::AudioClip::LoadFromMemory(bytes.data(), bytes.size(), path + ":" + entryName);
            if (!clip) continue;
            clip->name = name;
            dlcAudioClips.Add(name, std::move(clip));
        }
    }
    zip_close(archive);
    return true;
}
