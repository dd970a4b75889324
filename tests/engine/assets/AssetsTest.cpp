/*
 * Checks that asset names cannot climb out of their folder, and that text, clips, pictures and
 * render targets are found by path, address or label. The fixture builds a small tree of real
 * files under the temp folder and points Paths at it, so a lookup runs from a name through the
 * data folder, then the overlay, to a file on disk. Paths, the spoken language, the registered
 * addresses and the live handle count are shared by the whole process. Tests therefore undo what
 * they set and compare handle counts with the value at their own start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SafePath.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// One name with the folder rule it is tried under. The confined flag gives the expected return
// value and also whether a warning must stay away.
struct NameCase {
    const char* name;
    bool allowSubfolders;
    bool confined;
};

TEST(SafePathTest, RefusesNamesThatLeaveTheirFolder) {
    // Some names appear with subfolders both allowed and not, because climbing out is refused
    // either way. "Calls/../../x" goes down one folder and up two, so it ends outside. Backslashes
    // count as separators and "C:" as a drive on every platform, while the trailing slash of
    // "Calls/" is accepted.
    const NameCase cases[] = {
        {"voice_1", false, true},
        {"voice..1", false, true},  // dots inside a name are harmless
        {"Calls/Fire/voice", true, true},
        {"../../x.ogg", false, false},
        {"../../x.ogg", true, false},
        {"Calls/../../x", true, false},
        {"Calls\\..\\x", true, false},
        {"..", true, false},
        {"/etc/passwd", true, false},
        {"\\server\\share", true, false},
        {"C:evil", true, false},
        {"sub/voice", false, false},
        {"sub\\voice", false, false},
        {"", true, false},
        {"Calls/", true, true},
    };
    for (const auto& c : cases) {
        // A new capture for every row, so a warning from an earlier refusal cannot answer for a
        // later one.
        LogCapture log;
        EXPECT_EQ(IsConfinedName(c.name, c.allowSubfolders, "test name"), c.confined) << c.name;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Refused test name"), !c.confined) << c.name;
    }
    // The length is passed because construction from a plain C string would stop at the NUL and
    // test only "a".
    std::string withNul("a\0b", 3);
    EXPECT_FALSE(IsConfinedName(withNul, true, "test name"));
    // value_or turns a refusal into an empty string, which fails the comparison instead of reading
    // an empty optional.
    EXPECT_EQ(ConfinedPath("/data", "a/b", true, "x").value_or(""), "/data/a/b");
    EXPECT_FALSE(ConfinedPath("/data", "../b", true, "x").has_value());
}

// Gives each test a data folder, a user folder and a secret.txt beside them. Because that outside
// file really exists, a lookup that escaped would succeed, so a refusal cannot be confused with a
// missing file.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process reuse the same path, which is why the folder is removed before it is built.
        root_ = fs::temp_directory_path() / ("controlroom-assets-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data" / "Audio");
        fs::create_directories(root_ / "user");
        // Only four bytes, with no sound to decode, yet the tests expect a clip from this file.
        Write(root_ / "data" / "Audio" / "beep.ogg", "OggS");
        Write(root_ / "data" / "notes.txt", "hello");
        Write(root_ / "secret.txt", "outside");
        // Width and height differ so that swapping them would show in the sprite's rectangle.
        Texture2D picture(4, 2);
        picture.SetPixel(0, 0, Color32{255, 0, 0, 255});
        ASSERT_TRUE(picture.SaveToPng((root_ / "data" / "card.png").string()));
        ASSERT_TRUE(Paths::Configure((root_ / "user").string(), (root_ / "data").string()));
    }
    void TearDown() override {
        // A registered factory may capture a test's local variables by reference, as the counter
        // in RegisteredAssetsAnswerTheirAddress is, so it must not outlive the test.
        Addressables::ClearRegistered();
        Paths::Reset();
        fs::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the content is on disk when this
    // returns. The parent folder must already exist, since a stream that fails to open writes
    // nothing and reports nothing.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path root_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndStaysInTheDataFolder) {
    EXPECT_EQ(Resources::LoadText("notes").value_or(""), "hello");
    auto clip = Resources::LoadAudioClip("Audio/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_FALSE(Resources::LoadAudioClip("Audio/missing"));

    // Capturing starts after the lookup of the missing clip, so the count covers just the two
    // refused paths.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("../secret").has_value());
    // The absolute path leads to the existing secret.txt once an extension is added, so only the
    // confinement rule can make this fail.
    EXPECT_FALSE(Resources::LoadText((root_ / "secret").string()).has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// The build's overlay (the texts' voices) stands behind the data folder: what
// only it has is found, by path and by address; a file of the data folder
// wins; a path leaving the folder is refused there too; the overlay is given
// only to the source tree's data folder.
TEST_F(ResourcesTest, TheBuildsOverlayAnswersWhatTheDataFolderLacks) {
    fs::create_directories(root_ / "overlay" / "Audio" / "Radio");
    Write(root_ / "overlay" / "Audio" / "Radio" / "rvoice_go_0.ogg", "OggS made");
    // The same path exists in both folders with different content, which lets the lookup of
    // Audio/beep show which folder wins.
    Write(root_ / "overlay" / "Audio" / "beep.ogg", "OggS made");
    Write(root_ / "overlay" / "secret.txt", "outside");
    EXPECT_TRUE(Paths::DataOverlayDir().empty()) << "a data folder of its own has no overlay";
    // The miss before the overlay is set proves that the later hit comes from the overlay.
    EXPECT_FALSE(Resources::Find("Audio/Radio/rvoice_go_0", {".ogg"}).has_value());
    Paths::SetDataOverlayDir((root_ / "overlay").string());

    // No .wav exists here, so the search has to go on to the second extension.
    EXPECT_EQ(Resources::Find("Audio/Radio/rvoice_go_0", {".wav", ".ogg"}).value_or(""),
              (root_ / "overlay" / "Audio" / "Radio" / "rvoice_go_0.ogg").string());
    EXPECT_EQ(Resources::Find("Audio/beep", {".ogg"}).value_or(""), (root_ / "data" / "Audio" / "beep.ogg").string());
    // The answer holds the addresses as they were asked, not file paths, and leaves out the one
    // without a file.
    EXPECT_EQ(Addressables::Locate<AudioClip>({"Assets/Audio/Radio/rvoice_go_0.ogg", "Assets/Audio/Radio/rvoice_go_1.ogg"}),
              ResourceLocations{"Assets/Audio/Radio/rvoice_go_0.ogg"});
    LogCapture log;
    // This path would reach the real secret.txt from the data folder and from the overlay alike,
    // yet one refusal gives one warning.
    EXPECT_FALSE(Resources::LoadText("../overlay/secret").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    ASSERT_TRUE(Paths::Configure((root_ / "user").string(), (root_ / "data").string()));
    EXPECT_TRUE(Paths::DataOverlayDir().empty()) << "configuring again forgets it";
}

// A WAV of 8000 Hz mono 16-bit silence lasting `seconds`: its length tells
// which file a load took.
std::string Wav(int seconds) {
    // 8000 samples a second of 2 bytes each make 16000 bytes, so 2 seconds take 32000. The rate,
    // byte rate and sample size written below must agree with this figure.
    const std::uint32_t data = 16000u * static_cast<std::uint32_t>(seconds);
    std::string b = "RIFF";
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff); };
    const auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff); };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data header, then the samples. One second gives 16036.
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    b += std::string(data, '\0');
    return b;
}

// A game in another language hears the clips made in it: the same path under
// Voices/<code> wins, in the data folder or the overlay; a clip it lacks is
// the one at its own path, and with no language set nothing changes.
TEST_F(ResourcesTest, ASpokenLanguagesClipStandsBeforeTheClipAtItsOwnPath) {
    // TearDown does not clear the spoken language, so this destructor does, even when the test
    // body is left early.
    struct Reset {
        ~Reset() { Resources::SetSpokenLanguage({}); }
    } reset;
    for (const char* dir : {"data/Tutorial", "data/Voices/pl-PL/Tutorial", "overlay/Audio", "overlay/Voices/pl-PL/Audio"})
        fs::create_directories(root_ / dir);
    // Lengths mark the origin: 1 second for a clip at its own path, 2 for the Polish one in the
    // data folder, 3 for the Polish one in the overlay. only.wav has no Polish twin and must fall
    // back.
    Write(root_ / "data" / "Tutorial" / "step.wav", Wav(1));
    Write(root_ / "data" / "Voices" / "pl-PL" / "Tutorial" / "step.wav", Wav(2));
    Write(root_ / "overlay" / "Audio" / "call.wav", Wav(1));
    Write(root_ / "overlay" / "Voices" / "pl-PL" / "Audio" / "call.wav", Wav(3));
    Write(root_ / "overlay" / "Audio" / "only.wav", Wav(1));
    Paths::SetDataOverlayDir((root_ / "overlay").string());
    const auto seconds = [](const char* path) {
        auto clip = Resources::LoadAudioClip(path);
        // A failed load gives -1, which matches no expected length, so the test reports it without
        // reading a null clip.
        return clip ? clip->length() : -1.0f;
    };
    EXPECT_FLOAT_EQ(seconds("Tutorial/step"), 1);
    EXPECT_FLOAT_EQ(seconds("Audio/call"), 1);
    // The same paths are loaded before and after the switch, so a clip kept from the first load
    // would show up as 1 second.
    Resources::SetSpokenLanguage("pl-PL");
    EXPECT_FLOAT_EQ(seconds("Tutorial/step"), 2);
    EXPECT_FLOAT_EQ(seconds("Audio/call"), 3);
    EXPECT_FLOAT_EQ(seconds("Audio/only"), 1);
    EXPECT_EQ(Resources::LoadAudioClip("Audio/call")->name, "call");
}

TEST_F(ResourcesTest, HandlesHoldAssetsUntilReleased) {
    const int before = Addressables::LiveHandleCount();
    auto sprite = Addressables::LoadAssetAsync<Sprite>("card");
    ASSERT_TRUE(sprite.IsDone());
    EXPECT_EQ(sprite.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_TRUE(sprite.Result());
    EXPECT_EQ(sprite.Result()->rect.width, 4);
    EXPECT_EQ(sprite.Result()->rect.height, 2);
    EXPECT_EQ(Addressables::LiveHandleCount(), before + 1);

    // A failed load still holds a handle until it is released.
    auto missing = Addressables::LoadAssetAsync<Texture2D>("nothing/here");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_FALSE(missing.Result());
    EXPECT_EQ(Addressables::LiveHandleCount(), before + 2);

    // The copy shares one handle with the original. Releasing through either ends both, and the
    // second release must not lower the count again: it goes from before + 2 to before + 1, stays
    // there, then drops to before with the missing one.
    auto copy = sprite;
    // A weak pointer watches the sprite without owning it; a shared one would keep it alive and
    // hide whether the release freed it.
    std::weak_ptr<Sprite> held = sprite.Result();
    Addressables::Release(sprite);
    Addressables::Release(copy);  // already released through the first copy
    Addressables::Release(missing);
    EXPECT_FALSE(sprite.IsValid());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_FALSE(copy.Result());
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(Addressables::LiveHandleCount(), before);
}

TEST_F(ResourcesTest, RegisteredAssetsAnswerTheirAddress) {
    int made = 0;
    Addressables::Register<Texture2D>("card", [&] {
        ++made;
        return std::make_shared<Texture2D>(8, 8);
    });
    auto h = Addressables::LoadAssetAsync<Texture2D>("card");
    ASSERT_TRUE(h.Result());
    // The size tells the sources apart: the registered texture is 8 wide, card.png in the data
    // folder 4.
    EXPECT_EQ(h.Result()->width(), 8);
    EXPECT_EQ(made, 1);
    Addressables::Release(h);
}

TEST_F(ResourcesTest, RenderTexturesComeOnlyFromRegistration) {
    // A picture file at the address is not a render target.
    auto none = Addressables::LoadAssetAsync<RenderTexture>("card");
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
    auto target = std::make_shared<RenderTexture>(64, 32);
    std::weak_ptr<RenderTexture> weak = target;
    // The factory holds the target weakly, so registration does not own it. Once the target is
    // gone the factory returns null and the load fails.
    Addressables::Register<RenderTexture>("card", [weak] { return weak.lock(); });
    auto h = Addressables::LoadAssetAsync<RenderTexture>("card");
    EXPECT_EQ(h.Result(), target);
    Addressables::Release(h);
    Addressables::Release(none);
    // The handle h has to be released first, because its result would otherwise keep the target
    // alive.
    target.reset();
    auto gone = Addressables::LoadAssetAsync<RenderTexture>("card");
    EXPECT_EQ(gone.Status(), AsyncOperationStatus::Failed) << "a dropped target is not kept alive by its address";
    Addressables::Release(gone);
}

// Several addresses at once give their union of one kind, each once and in
// the order asked; a label gives the assets the table names; both answer at
// the end of the frame and hold a handle until released, and a handle
// released before its answer gets none.
TEST_F(ResourcesTest, LocationLookUpsAnswerAtTheFrameEndAndAreReleased) {
    Write(root_ / "data" / "Audio" / "rain.wav", "RIFF");
    // Each row is a label, a tab and an address, and a line starting with # is skipped. Repeating
    // a label adds another asset to it.
    Write(root_ / "data" / "AssetLabels.txt", "# labels\nRain\tAudio/rain.wav\nRain\tAudio/beep.ogg\nPicture\tcard.png\n");
    Addressables::ReloadLabels();
    Addressables::Register<AudioClip>("Made/voice", [] { return AudioClip::CreateSilent("voice", 1); });
    const int before = Addressables::LiveHandleCount();

    // Five addresses shrink to two: card.png is not a clip, none.ogg does not exist, and the
    // second beep.ogg is a duplicate.
    auto many = Addressables::LoadResourceLocationsAsync<AudioClip>(
        {"Assets/Audio/beep.ogg", "Made/voice", "card.png", "Assets/Audio/none.ogg", "Assets/Audio/beep.ogg"});
    auto label = Addressables::LoadResourceLocationsAsync<AudioClip>("Rain");
    auto pictures = Addressables::LoadResourceLocationsAsync<AudioClip>("Picture");
    auto dropped = Addressables::LoadResourceLocationsAsync<AudioClip>("Rain");
    bool droppedAnswered = false;
    dropped.OnCompleted([&] { droppedAnswered = true; });
    Addressables::Release(dropped);
    EXPECT_FALSE(many.IsDone()) << "answered on a later frame";
    // Four lookups were started and one was released, and the unanswered ones already count as
    // live.
    EXPECT_EQ(Addressables::LiveHandleCount(), before + 3);

    Engine::Frame();
    ASSERT_TRUE(many.IsDone());
    EXPECT_EQ(*many.Result(), (ResourceLocations{"Assets/Audio/beep.ogg", "Made/voice"}));
    ASSERT_TRUE(label.IsDone());
    EXPECT_EQ(*label.Result(), (ResourceLocations{"Audio/rain.wav", "Audio/beep.ogg"}));
    EXPECT_EQ(pictures.Status(), AsyncOperationStatus::Failed) << "a label with no asset of the kind";
    EXPECT_FALSE(droppedAnswered);

    auto clip = Addressables::LoadAssetAsync<AudioClip>("Assets/Audio/beep.ogg");
    EXPECT_TRUE(clip.Result()) << "an Assets/ address loads the data folder's file";
    // Pointers are used so that Release works on the variables themselves and not on copies.
    for (auto* h : {&many, &label, &pictures}) Addressables::Release(*h);
    Addressables::Release(clip);
    EXPECT_EQ(Addressables::LiveHandleCount(), before);
    Addressables::ReloadLabels();
}

}  // namespace
