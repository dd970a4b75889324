/*
 * SoundsUnMuted picks one of the audio manager's sources by index, sets its mute flag and plays it
 * if it has a clip. It writes to the source directly, past the manager's mute reasons, so a later
 * Mute or UnMute there can override it.
 */
#include "calls/audio/AudioCommands.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/state/GameState.h"
#include "calls/audio/AudioManager.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {

void SoundsUnMuted(int32_t index, bool mute, float volume) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) throw std::runtime_error("no audio manager in this scene");
    // The position in this list is the command's index: 0 is background, 3 is rvoice and 5 is
    // managementAudioSource. Reordering it changes what the command's users get.
    const std::vector<std::pair<const char*, engine::AudioSource*>> sources = {
        {"background", &audio->background},        {"backgroundEvent", &audio->backgroundEvent},
        {"callAudio", &audio->callAudio},          {"rvoice", &audio->rvoice},
        {"chatterAudioSource", &audio->chatterAudioSource}, {"managementAudioSource", &audio->managementAudioSource}};
    if (index < 0 || index >= static_cast<int32_t>(sources.size()))
        throw std::out_of_range(fmt::format("no audio source {0}: the audio manager has {1}", index, sources.size()));
    auto [name, source] = sources[static_cast<std::size_t>(index)];
    source->SetMute(mute);
    Log::Info(name);
    // The mute flag has already been applied here; only volume and playback are skipped.
    if (!source->clip) {
        Log::Warning(fmt::format("audiosource[{0}].clip == null", index));
        return;
    }
    source->SetVolume(volume);
    source->Play();
}

}  // namespace

void AudioCommands::Register() {
    engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE)
        .Add(engine::SetAccess::Developer,
             engine::ConsoleFunctionOf("SoundsUnMuted", &SoundsUnMuted, {"index", "mute", "volume"}));
}
