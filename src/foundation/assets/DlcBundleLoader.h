#pragma once
// Content packs: zip archives in one folder, each holding call XML files and
// their voice clips. LoadAssetBundles reads every archive of the folder, one
// per frame, into two tables that only grow; a name already present keeps its
// first entry.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/serialization/NiceDictionary.h"
#include "foundation/updates/SceneSingleton.h"

namespace engine {
class AudioClip;
}

class DlcBundleLoader : public SceneSingleton<DlcBundleLoader> {
public:
    // The archive of this name (without extension) is the build's manifest
    // bundle and holds no content.
    static constexpr const char* kPlatformName = "Linux";

    std::string assetBundleDir;
    NiceDictionary<std::string, std::string> dlcConversations;
    NiceDictionary<std::string, std::shared_ptr<engine::AudioClip>> dlcAudioClips;

    engine::Routine LoadAssetBundles();

protected:
    void InitializeSingleton() override;

private:
    // Adds the entries of one archive; false (error logged) when it cannot be read.
    bool ReadBundle(const std::string& path);
};
