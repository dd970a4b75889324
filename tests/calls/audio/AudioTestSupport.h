/*
 * Gives audio tests a manager whose outside inputs they control: named sounds come from a table,
 * the device's silent mode from a flag and random numbers from a queue. SetUp installs the table
 * and notes the live handle count, then StartManager builds the manager and runs its first frame.
 * Clips, known keys and chatter belong in place before the step that reads them.
 */
#pragma once
// A gameplay-scene audio manager on a fresh engine, its clips registered in
// code, and named sounds from a table of keys.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/audio/AudioMixer.h"
#include "calls/audio/AudioManager.h"
#include "calls/audio/NamedSounds.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"

// Named sounds: the keys it knows, with counted holds and the keys asked.
class TableSounds : public INamedSounds {
public:
    std::set<std::string> known;
    std::vector<std::string> asked;
    std::map<std::string, int> holds;
    std::vector<engine::AssetReference> chatter;

    // The task is already complete when it is returned. A known key adds one hold that
    // UnloadAudioClip must take back; an unknown key answers null and adds none.
    AsyncTask<std::shared_ptr<engine::AudioClip>> GetAsync(const std::string& key) override {
        asked.push_back(key);
        AsyncTaskSource<std::shared_ptr<engine::AudioClip>> source;
        if (known.count(key)) {
            ++holds[key];
            source.SetResult(engine::AudioClip::CreateSilent(key, 1.0f));
        } else {
            source.SetResult(nullptr);
        }
        return source.Task();
    }
    void UnloadAudioClip(const std::string& key) override { --holds[key]; }
    std::vector<engine::AssetReference> GetAll(const std::string& prefix) const override {
        std::vector<engine::AssetReference> out;
        for (const auto& r : chatter)
            if (r.address.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }
    // A net sum over the keys: two holds and one release leave 1, and a release without a hold
    // counts as -1.
    int HeldTotal() const {
        int n = 0;
        for (const auto& [k, v] : holds) n += v;
        return n;
    }
};

class AudioTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioMixer::Reset();
        AudioServices::namedSounds = &sounds;
        engine::Addressables::ClearLabels();
        // Taken before the test loads anything, as the baseline for leak checks.
        startHandles = engine::Addressables::LiveHandleCount();
    }
    void TearDown() override {
        AudioMixer::Reset();
        engine::Addressables::ClearRegistered();
        engine::Addressables::ReloadLabels();
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(AudioServices::namedSounds)> keptNamedSounds_{AudioServices::namedSounds};
    // A started manager whose device is never silent unless told.
    AudioManager* StartManager() {
        auto object = engine::GameObject::Create("AudioManager");
        manager = object->AddComponent<AudioManager>();
        manager->deviceMuted = [this] { return deviceSilent; };
        // Set before the first frame runs. An empty queue answers the upper bound; a queued number
        // is used once and clamped, so 9 in a range of 1 to 3 gives 3.
        manager->randomRange = [this](int low, int high) {
            return draws.empty() ? high : std::min(high, std::max(low, NextDraw()));
        };
        RunFrames(1);
        return manager;
    }
    int NextDraw() {
        const int d = draws.front();
        draws.erase(draws.begin());
        return d;
    }
    static void RegisterClip(const std::string& address, float seconds) {
        // The factory keeps its own copy of the address, because it may run after the caller's
        // string is gone.
        engine::Addressables::Register<engine::AudioClip>(
            address, [address, seconds] { return engine::AudioClip::CreateSilent(address, seconds); });
    }
    static engine::AsyncOperationHandle<engine::AudioClip> Load(const std::string& address) {
        return engine::Addressables::LoadAssetAsync<engine::AudioClip>(address);
    }
    // Rounds to the nearest whole frame: a span of 2.6 steps runs 3 frames, one of 2.4 runs 2.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    TableSounds sounds;
    AudioManager* manager = nullptr;
    bool deviceSilent = false;
    std::vector<int> draws;
    int startHandles = 0;
    engine::LogCapture log;
};
