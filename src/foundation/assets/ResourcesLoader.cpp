/*
 * Resolves clip names to audio and keeps the outcome in two static tables keyed by the clip name
 * alone. GetAudioClip is the main route: it may call itself once for a mod's folder, then consults
 * the table chosen by cacheClip, and only then touches files, resources or content packs. Dialogue
 * clips take that route uncached, under a name joined from the call and option ids.
 * GetAudioResponse wraps the same request and puts it off until its clip is first wanted.
 */
#include "foundation/assets/ResourcesLoader.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/SafePath.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "foundation/assets/TmpTextResorces.h"

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so the lookup can be set or read at any point of
// program start-up. It begins empty, which callers test before calling it.
ResourcesLoader::CustomCallFolder& CustomCalls() {
    static ResourcesLoader::CustomCallFolder lookup;
    return lookup;
}

// The last folder name of a path that may end in a separator.
std::string LastFolderName(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    // "calls/c1/" has lost its trailing separator by now and gives "c1". A path without separators
    // is returned whole, and one made only of separators gives an empty name.
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Without a registered loader the result is null, so callers treat absent content packs as a plain
// miss.
AudioClipPtr DlcClip(const std::string& name) {
    DlcBundleLoader* dlc = DlcBundleLoader::instance();
    AudioClipPtr clip;
    if (dlc) dlc->dlcAudioClips.TryGetValue(name, clip);
    return clip;
}

// A clip file of a mod's call folder: folder + "sounds/" + name + extension.
AudioClipPtr LoadModClip(const std::string& folder, const std::string& filename) {
    // With an error code, is_regular_file reports a bad path as false instead of throwing.
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        const std::string file = folder + "sounds/" + filename + ext;
        // The first extension that exists decides: with both .ogg and .wav present, the .wav is
        // not tried, even if loading the .ogg yields null.
        if (fs::is_regular_file(file, ec)) return engine::AudioClip::LoadFromFile(file);
    }
    return nullptr;
}
}  // namespace

// Replaces the previous lookup; passing an empty function switches the mod search off.
void ResourcesLoader::SetCustomCallFolders(CustomCallFolder lookup) { CustomCalls() = std::move(lookup); }

const ResourcesLoader::CustomCallFolder& ResourcesLoader::CustomCallFolders() { return CustomCalls(); }

// For a root of "/game/Data" this gives "/Data/", "\Data\" and "/game/Data". An empty root gives
// an empty third marker, which GetAudioClip has to skip.
std::array<std::string, 3> ResourcesLoader::tabSplit() {
    const std::string& root = engine::Resources::Root();
    const std::string name = fs::path(root).filename().string();
    return {"/" + name + "/", "\\" + name + "\\", root};
}

AudioClipPtr ResourcesLoader::GetAudioClip(const std::string& filename, const std::string& loadedFromPath,
                                           bool cacheClip, bool modSearch) {
    // This check must stay ahead of all path building, since the name is joined to folders below.
    if (!engine::IsConfinedName(filename, false, "sound clip name")) return nullptr;

    // Only the outer call enters here. The inner call passes modSearch as true, which ends the
    // recursion after one step.
    if (!loadedFromPath.empty() && !modSearch && CustomCalls()) {
        const std::string folderName = LastFolderName(loadedFromPath);
        if (!folderName.empty() && engine::IsConfinedName(folderName, false, "call folder name")) {
            if (auto modFolder = CustomCalls()(folderName)) {
                // LoadModClip appends "sounds/" directly, so the folder needs its closing slash. A
                // null result falls through to the packaged resources.
                if (auto clip = GetAudioClip(filename, *modFolder + "/", cacheClip, true)) return clip;
            }
        }
    }

    AudioClipPtr clip;
    if (cacheClip) {
        if (loadedClips.TryGetValue(filename, clip)) return clip;
    } else if (listAudioClipNotInCashe.ContainsKey(filename)) {
        // The stored value for a remembered miss is null, so the file and resource searches are
        // skipped.
        return listAudioClipNotInCashe.Item(filename);
    }

    if (modSearch) {
        clip = LoadModClip(loadedFromPath, filename);
    } else {
        // Without a source folder the name itself is the resource path. Otherwise loadedFromPath
        // must end in a separator, because "sounds/" is appended as it is.
        std::string path = loadedFromPath.empty() ? filename : loadedFromPath + "sounds/" + filename;
        for (const std::string& marker : tabSplit()) {
            // rfind places an empty marker at the end of the text, so using one would cut the
            // whole path away.
            if (marker.empty()) continue;
            const auto at = path.rfind(marker);
            // With root "/game/Data", "/game/Data/calls/c1/sounds/hi" becomes "calls/c1/sounds/hi"
            // at the first marker; the other markers then find nothing.
            if (at != std::string::npos) path = path.substr(at + marker.size());
        }
        // Cutting at the full root leaves the separator that followed it: with root "Data",
        // "Data/calls/x" becomes "/calls/x". It is dropped here to make the path relative.
        if (!path.empty() && path.front() == '\\') path.erase(0, 1);
        if (!path.empty() && path.front() == '/') path.erase(0, 1);
        std::replace(path.begin(), path.end(), '\\', '/');
        clip = engine::Resources::LoadAudioClip(path);
        if (!clip) engine::Log::Info("audiClipnotExists filepath2=" + path);
        if (!clip) clip = engine::Resources::LoadAudioClip("calls/" + filename);
        if (!clip) clip = DlcClip(filename);
    }

    if (clip) {
        clip->name = filename;
        // The cached lookup above found no entry for this name, so the key is new here.
        if (cacheClip) loadedClips.Add(filename, clip);
        return clip;
    }
    // A miss in a mod folder is not recorded. The outer call still has to try the packaged
    // resources, and an uncached one would be stopped by the entry.
    if (!modSearch) {
        // Remember the miss so that later uncached requests are answered at once.
        // The table holds misses only, so a cached request for a name already
        // in it is the same missing clip asked for again (a call's first voice
        // line is asked for by the dialogue and by the call's preload, in either
        // order): nothing to report.
        if (!listAudioClipNotInCashe.ContainsKey(filename)) listAudioClipNotInCashe.Add(filename, nullptr);
    }
    return nullptr;
}

// Call "c12" and option "3" ask for "c12_3". The source "dlc" is a marker, not a folder, and goes
// straight to the content packs without touching either table.
AudioClipPtr ResourcesLoader::LoadDialogOptionFrom(const std::string& loadedFromPath, const std::string& callid,
                                                   const std::string& optid) {
    const std::string name = callid + "_" + optid;
    if (loadedFromPath == "dlc") return DlcClip(name);
    return GetAudioClip(name, loadedFromPath, false);
}

AudioClipPtr ResourcesLoader::Load911WhatsYourEmergency() { return engine::Resources::LoadAudioClip("Audio/Whats/911_what"); }

AudioClipPtr ResourcesLoader::Load112WhatsYourEmergency() { return engine::Resources::LoadAudioClip("Audio/Whats/112_what"); }

// Empties the uncached table, so names missed earlier are searched for again. Clips in loadedClips
// stay loaded.
void ResourcesLoader::CleanStatic() {
    for (auto& [name, clip] : listAudioClipNotInCashe)
        if (clip) clip->Unload();
    listAudioClipNotInCashe = {};
}

int ResourcesLoader::CountLoadedClipsOnEndDuty() {
    engine::Log::Error("Not yet implemented problemwitch reference to AudioClip");
    return 0;
}

bool ResourcesLoader::AudioNotFromWWW(std::string& pathwww, const std::string& loadedFromPath,
                                      const std::string& callid, const std::string& optid) {
    // Cleared first, so after the call a non-empty path means that the index lists the file.
    pathwww.clear();
    if (loadedFromPath == "dlc") return false;
    return AudioNotFromWWW2(pathwww, callid + "_" + optid, loadedFromPath, false);
}

bool ResourcesLoader::AudioNotFromWWW2(std::string& pathwww, const std::string& filename,
                                       const std::string& loadedFromPath, bool cacheClip) {
    auto& table = cacheClip ? loadedClips : listAudioClipNotInCashe;
    // Any entry in the chosen table answers true, a remembered miss included, and pathwww is then
    // left as the caller passed it.
    if (table.ContainsKey(filename)) return true;
    if (!engine::IsConfinedName(filename, false, "sound clip name")) return false;
    const std::string path = loadedFromPath + "sounds/" + filename;
    // The index lists files with their extension.
    if (TmpTextResorces::Get().HelpFileExistsExists(path + ".ogg")) {
        pathwww = path + ".ogg";
        return true;
    }
    return false;
}

void ResourcesLoader::Reset() {
    loadedClips = {};
    listAudioClipNotInCashe = {};
}

std::shared_ptr<GetAudioResponse> ResourcesLoader::LoadDialogOptionFromGetAudioResponse(
    const std::string& loadedFromPath, const std::string& callid, const std::string& optid) {
    return std::make_shared<GetAudioResponse>(loadedFromPath, callid, optid);
}

GetAudioResponse::GetAudioResponse(std::string from, std::string call, std::string opt)
    : loadedFromPath(std::move(from)), callid(std::move(call)), optid(std::move(opt)) {
    std::string pathwww;
    // The arguments were moved into the members above, so the query has to read the members.
    audioNotFromWWW = ResourcesLoader::AudioNotFromWWW(pathwww, loadedFromPath, callid, optid);
    if (audioNotFromWWW) engine::Log::Error("not implemented");
}

// The request is made at most once: asked_ is set before loading, so a null result is not tried
// again. A clip already placed in ac is returned without loading.
AudioClipPtr GetAudioResponse::GetAudioClip() {
    if (!ac && !asked_) {
        asked_ = true;
        ac = ResourcesLoader::LoadDialogOptionFrom(loadedFromPath, callid, optid);
    }
    return ac;
}
