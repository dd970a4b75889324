/*
 * Holds a timeline back until its sound is in place: OnEnable stops the director, and the Load
 * routine fills the audio clips and starts playback again. The loading step is a replaceable
 * function, so Load copes with an unset one as well as with a null clip.
 */
#include "services/media/AudioClipLoader.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "services/timeline/Timeline.h"
#include "services/timeline/Tracks.h"

SeamFn<std::shared_ptr<engine::AudioClip>(const std::string&, std::string&)> AudioClipLoader::load{
    "AudioClipLoader::load", [](const std::string& file, std::string& error) {
        std::shared_ptr<engine::AudioClip> clip = engine::Resources::LoadAudioClip(file);
        if (!clip) error = "no packaged " + file;
        return clip;
    }};

void AudioClipLoader::OnEnable() {
    if (director) director->Stop();
    StartRoutine(Load());
}

engine::Routine AudioClipLoader::Load() {
    if (!director) co_return;
    std::shared_ptr<TimelineAsset> timeline = director->playableAsset;
    std::string error;
    std::shared_ptr<engine::AudioClip> clip = load ? load(kFile, error) : nullptr;
    if (!clip) engine::Log::Warning("The last duty's sound is not loaded: " + error);
    if (timeline)
        for (const auto& track : timeline->tracks) {
            if (!track->IsAudioTrack()) continue;
            // A null clip is assigned too, which clears a sound left by an earlier run. Entries
            // whose asset is missing or of another type are passed over.
            for (TrackAsset::Clip& entry : track->clips)
                if (auto* audio = dynamic_cast<AudioPlayableAsset*>(entry.asset.get())) audio->clip = clip;
        }
    director->Evaluate();
    director->RebuildGraph();
    director->Play();
    if (clip) engine::Log::Info(std::string("The last duty's sound plays: ") + kFile);
    co_return;
}
