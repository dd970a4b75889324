// The sound library over a fake asset loader: missing keys, holds counted per
// key, releases, the loader's failures and the catalogue's prefix listing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "ui/duty/radio/AudioLibrary.h"

namespace {

// Clips by location; every load is a handle that stays valid until released.
class FakeLoader : public IAudioClipLoader {
public:
    // A key mapped to null is still found by FindLocations, but its load brings back no clip. The
    // hold-counting test uses that case first.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    // Ids handed out by LoadClip and not yet released. An empty set means the library has given
    // back everything it took.
    std::set<std::uint64_t> live;
    // Every release in order, repeats included. Releasing an id twice would leave the live set
    // unchanged, but it would make this list longer.
    std::vector<std::uint64_t> released;
    bool failLoads = false;

    AsyncTask<std::vector<std::string>> FindLocations(const std::string& key) override {
        AsyncTaskSource<std::vector<std::string>> s;
        // An unknown key gives an empty list rather than a fault, so the library can treat it as a
        // normal miss. The task is completed before it is returned, which lets the tests read
        // results without running frames.
        s.SetResult(clips.count(key) ? std::vector<std::string>{key} : std::vector<std::string>{});
        return s.Task();
    }
    AsyncTask<AudioClipLoad> LoadClip(const std::string& location) override {
        AsyncTaskSource<AudioClipLoad> s;
        // This check comes before an id is taken, so a failed load adds nothing to the live set
        // and there is nothing to release for it.
        if (failLoads) {
            s.SetException(std::make_exception_ptr(std::runtime_error("disk gone")));
            return s.Task();
        }
        // Each load gets its own id, even for the same location, so two requests for one key
        // appear as two live loads. The clip itself is shared between them.
        AudioClipLoad load{next++, clips[location]};
        live.insert(load.id);
        s.SetResult(load);
        return s.Task();
    }
    bool IsValid(const AudioClipLoad& load) const override { return live.count(load.id) > 0; }
    void Release(const AudioClipLoad& load) override {
        live.erase(load.id);
        released.push_back(load.id);
    }

private:
    std::uint64_t next = 1;
};

// A silent clip registered under a name, as the engine's loader would give it.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    // Registration is global to the engine and outlives this call, so whoever uses Clip has to
    // call ClearRegistered afterwards. AudioLibraryTest does it in TearDown.
    engine::Addressables::Register<engine::AudioClip>(
        name, [] { return engine::AudioClip::LoadFromMemory("RIFF", 4, "probe"); });
    auto handle = engine::Addressables::LoadAssetAsync<engine::AudioClip>(name);
    auto clip = handle.Result();
    // The handle goes back at once, so it does not count as live in a test that counts handles.
    // The returned pointer keeps the clip itself alive.
    engine::Addressables::Release(handle);
    return clip;
}

class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader is shared with the library so that a test can look at the live and released
        // ids after each library call.
        loader = std::make_shared<FakeLoader>();
        library = std::make_unique<AudioLibrary>(loader);
    }
    void TearDown() override { engine::Addressables::ClearRegistered(); }
    std::shared_ptr<FakeLoader> loader;
    std::unique_ptr<AudioLibrary> library;
};

TEST_F(AudioLibraryTest, AMissingKeyCompletesWithNoneAndHoldsNothing) {
    // The capture has to exist before the request, since the message is logged while GetAsync
    // runs.
    engine::LogCapture log;
    AsyncTask<std::shared_ptr<engine::AudioClip>> task = library->GetAsync("voice_x1");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_TRUE(log.Contains("Audio library don't contain voice_x1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "a missing variant is normal: the player tries another";
    EXPECT_FALSE(library->IsHeld("voice_x1"));
    EXPECT_TRUE(loader->live.empty());
}

TEST_F(AudioLibraryTest, HoldsAreCountedSoOnePlaybacksReleaseKeepsTheClipForTheOther) {
    loader->clips["voice_a1"] = nullptr;  // the fake's clip: any object, the library only passes it on
    // The location is found and loaded, yet the clip is null, so this is a different path from a
    // missing key: a load was made and has to be given back.
    auto first = library->GetAsync("voice_a1");
    auto second = library->GetAsync("voice_a1");
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    // A load that brings back no clip is handed back at once and holds nothing.
    EXPECT_EQ(library->Holds("voice_a1"), 0);
    EXPECT_TRUE(loader->live.empty());

    loader->clips["voice_b1"] = Clip("probe_b");
    auto a = library->GetAsync("voice_b1");
    auto b = library->GetAsync("voice_b1");
    ASSERT_TRUE(a.Result() && b.Result());
    // Each request adds one hold and makes its own load, so two requests give 2 holds and 2 live
    // ids.
    EXPECT_EQ(library->Holds("voice_b1"), 2);
    // The first release only lowers the count from 2 to 1. No load is given back until the count
    // reaches 0, and then both go together.
    library->UnloadAudioClip("voice_b1");
    EXPECT_EQ(library->Holds("voice_b1"), 1);
    EXPECT_EQ(loader->live.size(), 2u) << "the other playback still uses the clip";
    library->UnloadAudioClip("voice_b1");
    EXPECT_FALSE(library->IsHeld("voice_b1"));
    EXPECT_TRUE(loader->live.empty()) << "both loads are handed back with the last hold";
}

TEST_F(AudioLibraryTest, ReleasingTwiceOrAnUnknownKeyDoesNothing) {
    loader->clips["radio_1"] = Clip("probe_r");
    auto task = library->GetAsync("radio_1");
    ASSERT_TRUE(task.Result());
    library->UnloadAudioClip("radio_1");
    // Taken after the one release that counts, so any growth from here on would come from the two
    // calls that must do nothing.
    const std::size_t releases = loader->released.size();
    library->UnloadAudioClip("radio_1");
    library->UnloadAudioClip("never_loaded");
    EXPECT_EQ(loader->released.size(), releases);
    // A later load of the key holds it afresh.
    ASSERT_TRUE(library->GetAsync("radio_1").Result());
    // The count is 1 again, which shows that the surplus release did not push it below zero: a
    // count of -1 would have made this 0.
    EXPECT_EQ(library->Holds("radio_1"), 1);
}

TEST_F(AudioLibraryTest, ALoaderFailureCompletesTheResultWithIt) {
    // The clip is registered so that the lookup succeeds and the failure comes from the load step
    // alone.
    loader->clips["voice_c1"] = Clip("probe_c");
    loader->failLoads = true;
    auto task = library->GetAsync("voice_c1");
    ASSERT_TRUE(task.IsCompleted());
    // The failure travels inside the task: GetAsync itself does not throw, and the loader's
    // exception comes out only when the result is read.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_FALSE(library->IsHeld("voice_c1"));
}

TEST_F(AudioLibraryTest, GetAllListsTheCatalogueEntriesUnderAPrefixInOrder) {
    // The entries stand in the order b, x, a. Getting clip_b before clip_a shows that the result
    // follows the catalogue and is not sorted by name.
    library->listAudio = {
        {"Audio/Radio/chatter/b", {"clip_b"}}, {"Audio/Voices/x", {"clip_x"}}, {"Audio/Radio/chatter/a", {"clip_a"}}};
    std::vector<std::string> addresses;
    for (const engine::AssetReference& r : library->GetAll("Audio/Radio/chatter")) addresses.push_back(r.address);
    EXPECT_THAT(addresses, testing::ElementsAre("clip_b", "clip_a"));
    // Started after the first listing, so the warning can only come from the prefix that matches
    // nothing.
    engine::LogCapture log;
    EXPECT_TRUE(library->GetAll("Audio/Music").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "getAll return 0 sounds"));
}

TEST(AddressablesAudioClipLoader, FindsRegisteredClipsAndReleasesItsHandles) {
    Clip("Audio/Probe/ring");
    // Counted after Clip has released its own handle, and compared as a difference, so handles
    // left by other code do not matter.
    const int handlesBefore = engine::Addressables::LiveHandleCount();
    // No loader is passed in, so the library loads through engine::Addressables, and the handle
    // count shows when it holds a clip.
    AudioLibrary library;
    auto task = library.GetAsync("Audio/Probe/ring");
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.Result());
    EXPECT_EQ(engine::Addressables::LiveHandleCount(), handlesBefore + 1);
    library.UnloadAudioClip("Audio/Probe/ring");
    EXPECT_EQ(engine::Addressables::LiveHandleCount(), handlesBefore);
    EXPECT_EQ(library.GetAsync("Audio/Probe/none").Result(), nullptr);
    // This test has no fixture, so it removes its registration itself.
    engine::Addressables::ClearRegistered();
}

}  // namespace
