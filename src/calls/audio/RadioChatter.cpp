/*
 * Plays randomly drawn clips one at a time: the loop in UpdateRadioChatter frees the last clip,
 * awaits PlayRandomChatter to load and start the next, then waits. Both routines keep their own
 * copy of alive_, because they can resume after the destructor has run and must then touch no
 * member.
 */
#include "calls/audio/RadioChatter.h"

#include <random>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "calls/audio/NamedSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace {
int DefaultRandomIndex(int n) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}
}  // namespace

RadioChatter::RadioChatter(engine::AudioSource& source) : chatterAudioSource(source), randomIndex(DefaultRandomIndex) {
    chatterReferences = AudioServices::NamedSounds().GetAll(audioPath);
}

RadioChatter::~RadioChatter() {
    *alive_ = false;
    UnloadClip();
}

engine::Routine RadioChatter::UpdateRadioChatter() {
    std::shared_ptr<bool> alive = alive_;
    // Off means off: the loop only idles (as read, the switch only delayed it a frame).
    const bool on = DevSection<GameConfig>().radioChatter;
    co_yield nullptr;
    while (*alive) {
        if (!on || chatterReferences.empty() || chatterAudioSource.mute() || chatterAudioSource.isPlaying()) {
            co_yield nullptr;
            continue;
        }
        UnloadClip();
        co_yield PlayRandomChatter();
        if (!*alive) co_return;
        // A 12 s clip gives a 24 s wait counted from its start. When the load failed and no clip
        // is set the wait is 0, so a new draw follows soon.
        const float length = chatterAudioSource.clip ? chatterAudioSource.clip->length() : 0.0f;
        co_yield engine::WaitForSecondsRealtime(2 * length);
        co_yield nullptr;
    }
}

engine::Routine RadioChatter::PlayRandomChatter() {
    const int n = static_cast<int>(chatterReferences.size());
    if (n == 0) co_return;
    int index = randomIndex(n);
    chat1 = index;
    // With 5 clips the last one comes again with a chance of 1 in 25, as both draws must hit it.
    if (index == chat2) index = randomIndex(n);  // the second draw stands even if it repeats
    chat2 = index;
    engine::AsyncOperationHandle<engine::AudioClip> handle =
        chatterReferences[static_cast<std::size_t>(index)].LoadAssetAsync<engine::AudioClip>();
    std::shared_ptr<bool> alive = alive_;
    while (handle.IsValid() && !handle.IsDone()) co_yield nullptr;
    // The destructor cannot reach this local handle, so the routine releases it itself.
    if (!*alive) {
        engine::Addressables::Release(handle);
        co_return;
    }
    if (!handle.Result()) {
        engine::Addressables::Release(handle);
        co_return;
    }
    clipHandle_ = handle;
    chatterAudioSource.clip = handle.Result();
    chatterAudioSource.Play();
}

void RadioChatter::UnloadClip() {
    if (!chatterAudioSource.clip && !clipHandle_.IsValid()) return;
    // Taken off the source before the release, so the source does not go on holding a clip whose
    // handle is gone.
    if (chatterAudioSource.clip == clipHandle_.Result()) chatterAudioSource.clip.reset();
    engine::Addressables::Release(clipHandle_);
}

void RadioChatter::ToggleMute() { chatterAudioSource.SetMute(!chatterAudioSource.mute()); }
