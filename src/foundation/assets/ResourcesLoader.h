#pragma once
// Voice and greeting clips by name: a call folder of a mod first, then the
// packaged resources, then the content packs. Names come from call files and
// mods, so a clip name with a separator or ".." is refused (warning logged).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/serialization/NiceDictionary.h"

namespace engine {
class AudioClip;
}

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
class GetAudioResponse;

class ResourcesLoader {
public:
    static inline NiceDictionary<std::string, AudioClipPtr> loadedClips;
    static inline NiceDictionary<std::string, AudioClipPtr> listAudioClipNotInCashe;

    // The mods' call folders by folder name (filled by the mods layer); none
    // until it is set.
    using CustomCallFolder = std::function<std::optional<std::string>(const std::string& folderName)>;
    static void SetCustomCallFolders(CustomCallFolder lookup);
    // The lookup in use (empty without mods); call files are looked up there first.
    static const CustomCallFolder& CustomCallFolders();

    // The markers after which a resource path begins: the packaged data
    // folder's name between "/" and between "\", and its full path.
    static std::array<std::string, 3> tabSplit();

    static AudioClipPtr GetAudioClip(const std::string& filename, const std::string& loadedFromPath, bool cacheClip,
                                     bool modSearch = false);
    static AudioClipPtr LoadDialogOptionFrom(const std::string& loadedFromPath, const std::string& callid,
                                             const std::string& optid);
    // The same clip, asked for when the caller first wants it.
    static std::shared_ptr<GetAudioResponse> LoadDialogOptionFromGetAudioResponse(const std::string& loadedFromPath,
                                                                                  const std::string& callid,
                                                                                  const std::string& optid);
    static AudioClipPtr Load911WhatsYourEmergency();
    static AudioClipPtr Load112WhatsYourEmergency();

    static void CleanStatic();
    static int CountLoadedClip() { return loadedClips.Count(); }
    static int CountLoadedClipsOnEndDuty();
    static void ClearNoCacheClip() {}

    static bool AudioNotFromWWW(std::string& pathwww, const std::string& loadedFromPath, const std::string& callid,
                                const std::string& optid);
    static bool AudioNotFromWWW2(std::string& pathwww, const std::string& filename, const std::string& loadedFromPath,
                                 bool cacheClip);

    // Forgets every clip (tests).
    static void Reset();
};

// A deferred voice-clip request.
class GetAudioResponse {
public:
    GetAudioResponse(std::string loadedFromPath, std::string callid, std::string optid);

    std::string loadedFromPath;
    std::string callid;
    std::string optid;
    AudioClipPtr ac;
    bool audioNotFromWWW = false;
    bool download = false;

    AudioClipPtr GetAudioClip();
    bool IsDone() const { return ac != nullptr || download; }
    void StartDowload(const std::string&) {}

private:
    bool asked_ = false;
};
