#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "calls/radio/VoiceClipCache.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::Addressables;
using engine::AudioClip;
using engine::Resources;

// A data folder holding one report's clip in the default voice and in Polish.
class VoiceClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("controlroom-voices-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* dir : {"data/Audio/Radio/male", "data/Voices/pl-PL/Audio/Radio/male", "user"})
            fs::create_directories(root_ / dir);
        std::ofstream(root_ / "data/Audio/Radio/male/rvoice_go_0.ogg", std::ios::binary) << "OggS";
        std::ofstream(root_ / "data/Voices/pl-PL/Audio/Radio/male/rvoice_go_0.ogg", std::ios::binary) << "OggS";
        ASSERT_TRUE(engine::Paths::Configure((root_ / "user").string(), (root_ / "data").string()));
        before_ = Addressables::LiveHandleCount();
    }
    void TearDown() override {
        EXPECT_EQ(Addressables::LiveHandleCount(), before_) << "every handle the cache gave was released";
        Resources::SetSpokenLanguage({});
        Addressables::ClearRegistered();
        engine::Paths::Reset();
        fs::remove_all(root_);
    }
    // The clip a load gives, its handle released as the audio manager does.
    static std::shared_ptr<AudioClip> Play(VoiceClipCache& cache, const std::string& address) {
        auto handle = cache.Load(address);
        auto clip = handle.Result();
        Addressables::Release(handle);
        return clip;
    }
    fs::path root_;
    int before_ = 0;
};

// A report told again takes the clip it read, touching no file; in another
// language the clip is read again (that language's file stands first), and a
// clip that could not be read is looked for again at the next ask.
TEST_F(VoiceClipCacheTest, KeepsAReadClipPerSpokenLanguageAndNeverAMissingOne) {
    const std::string go = "Assets/Audio/Radio/male/rvoice_go_0.ogg";
    VoiceClipCache cache;
    const auto first = Play(cache, go);
    ASSERT_TRUE(first);
    const long lookups = Resources::LookupCount();
    EXPECT_EQ(Play(cache, go), first);
    EXPECT_EQ(Resources::LookupCount(), lookups) << "a kept clip reads no file";

    Resources::SetSpokenLanguage("pl-PL");
    const auto polish = Play(cache, go);
    ASSERT_TRUE(polish);
    EXPECT_NE(polish, first) << "the Polish clip is not the one kept for the default voice";
    EXPECT_GT(Resources::LookupCount(), lookups);
    Resources::SetSpokenLanguage({});
    EXPECT_EQ(Play(cache, go), first) << "both languages' clips are kept";

    const std::string late = "Assets/Audio/Radio/male/rvoice_rtb_0.ogg";
    EXPECT_FALSE(Play(cache, late));
    std::ofstream(root_ / "data/Audio/Radio/male/rvoice_rtb_0.ogg", std::ios::binary) << "OggS";
    EXPECT_TRUE(Play(cache, late)) << "a failed read is not kept";
    EXPECT_EQ(cache.ClipCount(), 3u);

    cache.Clear();
    EXPECT_EQ(cache.ClipCount(), 0u);
    EXPECT_NE(Play(cache, go), first) << "after the duty's end the clip is read again";
}

// Past its bound the cache lets go of the clip used longest ago, not the one
// read longest ago; look-ups are remembered by key until cleared.
TEST_F(VoiceClipCacheTest, PastItsBoundDropsTheClipUsedLongestAgo) {
    std::map<std::string, int> reads;
    for (const char* name : {"a", "b", "c"})
        Addressables::Register<AudioClip>(name, [&reads, name] {
            ++reads[name];
            return AudioClip::CreateSilent(name, 1);
        });
    VoiceClipCache cache(2);
    for (const char* name : {"a", "b", "a", "c", "a", "b"}) Play(cache, name);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 1}}));
    EXPECT_EQ(cache.ClipCount(), 2u);

    int located = 0;
    const auto locate = [&] {
        ++located;
        return std::vector<std::string>{"a"};
    };
    for (const char* key : {"go|m|0", "go|m|0", "go|f|0"}) cache.Located(key, locate);
    EXPECT_EQ(located, 2) << "one look-up per key";
    cache.Clear();
    cache.Located("go|m|0", locate);
    EXPECT_EQ(located, 3);
}

}  // namespace
