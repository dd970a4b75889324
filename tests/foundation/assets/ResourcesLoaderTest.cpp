/*
 * Checks where audio clips come from and what is remembered between requests, using small files
 * written to a temporary folder. A request tries the mod folder of the call, the packaged call
 * folder, the shared calls resources and last the content packs; the packaged lookup counter shows
 * how far it got. Beside it stand the index, which answers from its lists whether packaged files
 * exist, and the pack loader, which reads zips into tables by base name. Paths, caches and the
 * index are static, so SetUp and TearDown reset them around each fixture test.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "foundation/assets/ResourcesLoader.h"
#include "foundation/assets/TmpTextResorces.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Creates missing parent folders first, since ofstream does not. Binary mode keeps the bytes as
// given.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A zip content pack with the given entries (name → bytes).
void WritePack(const fs::path& p, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* z = zip_open(p.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves only this helper, so the calling test goes on without the pack.
    ASSERT_TRUE(z);
    for (const auto& [name, bytes] : entries) {
        // The last argument 1 of zip_source_buffer makes libzip release the buffer with free, so
        // it has to come from malloc and must not be freed here. The bytes are needed until
        // zip_close writes the archive, long after this loop turn has ended.
        char* copy = static_cast<char*>(malloc(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), copy);
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Packaged data, a user folder with one call mod, and a content-pack folder.
class ResourcesLoaderTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps tests in parallel processes apart; the remove_all after it clears
        // what an aborted run with the same id left.
        root_ = fs::temp_directory_path() / ("controlroom-resources-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        data_ = root_ / "data";
        Write(data_ / "Calls" / "Fire" / "sounds" / "fire1_a.ogg", "packaged fire1_a");
        Write(data_ / "Calls" / "Fire" / "sounds" / "fire1_b.ogg", "packaged fire1_b");
        Write(data_ / "calls" / "shared_greeting.ogg", "packaged greeting");
        Write(data_ / "Audio" / "Whats" / "911_what.ogg", "911");
        Write(data_ / "Audio" / "Whats" / "112_what.ogg", "112");
        // The path data_/calls/../../secret.ogg would lead to this file, so the test of refused
        // names has a real target.
        Write(root_ / "secret.ogg", "outside the data folder");
        Write(root_ / "user" / "CustomCalls" / "Fire" / "sounds" / "fire1_a.ogg", "mod fire1_a");
        ASSERT_TRUE(engine::Paths::Configure((root_ / "user").string(), data_.string()));
        mods_ = {{"Fire", (root_ / "user" / "CustomCalls" / "Fire").string()}};
        // The lambda reads mods_ at the time of each request, so a test can change the installed
        // mods midway. It captures this, so TearDown has to take it out again before the fixture
        // is gone.
        ResourcesLoader::SetCustomCallFolders([this](const std::string& name) -> std::optional<std::string> {
            auto it = mods_.find(name);
            if (it == mods_.end()) return std::nullopt;
            return it->second;
        });
        ResourcesLoader::Reset();
        TmpTextResorces::Reset();
    }
    void TearDown() override {
        ResourcesLoader::SetCustomCallFolders(nullptr);
        ResourcesLoader::Reset();
        TmpTextResorces::Reset();
        EngineFixture::TearDown();
        engine::Paths::Reset();
        fs::remove_all(root_);
    }
    // The trailing slash matters because paths are made by appending, as in CallFolder() +
    // "sounds/fire1_a.ogg".
    std::string CallFolder() const { return (data_ / "Calls" / "Fire").string() + "/"; }

    DlcBundleLoader* MakeDlc(const fs::path& dir) {
        auto go = engine::GameObject::Create("dlc");
        auto* dlc = go->AddComponent<DlcBundleLoader>();
        dlc->assetBundleDir = dir.string();
        return dlc;
    }
    // Drives the loading routine directly, without frames, until Step reports that it has ended.
    void RunToEnd(DlcBundleLoader* dlc) {
        engine::Routine r = dlc->LoadAssetBundles();
        while (r.Step()) {
        }
    }

    fs::path root_, data_;
    std::map<std::string, std::string> mods_;
};

// Headless clips are silent, so the lookup count of the packaged resources
// tells which source answered.
TEST_F(ResourcesLoaderTest, LooksInTheModFolderThenThePackagesThenTheContentPacks) {
    // The mod's call folder has fire1_a: the packaged one is not looked up.
    const long before = engine::Resources::LookupCount();
    // The last argument asks for the clip to be cached; false keeps the cache out of the order
    // under test.
    auto modClip = ResourcesLoader::GetAudioClip("fire1_a", CallFolder(), false);
    ASSERT_TRUE(modClip);
    EXPECT_EQ(modClip->name, "fire1_a");
    EXPECT_EQ(engine::Resources::LookupCount(), before);

    // No mod copy of fire1_b: the packaged call folder answers.
    EXPECT_TRUE(ResourcesLoader::GetAudioClip("fire1_b", CallFolder(), false));
    EXPECT_GT(engine::Resources::LookupCount(), before);

    // Then the shared "calls/" resources.
    EXPECT_TRUE(ResourcesLoader::GetAudioClip("shared_greeting", CallFolder(), false));

    // Then the content packs.
    fs::create_directories(root_ / "packs");
    WritePack(root_ / "packs" / "pack.zip", {{"sounds/pack_only.ogg", "pack clip"}});
    DlcBundleLoader* dlc = MakeDlc(root_ / "packs");
    RunToEnd(dlc);
    auto packClip = ResourcesLoader::GetAudioClip("pack_only", CallFolder(), true);
    ASSERT_TRUE(packClip);
    EXPECT_EQ(packClip, dlc->dlcAudioClips.Item("pack_only"));

    // Found nowhere: none.
    EXPECT_FALSE(ResourcesLoader::GetAudioClip("nowhere", CallFolder(), false));
}

TEST_F(ResourcesLoaderTest, CachedAndRememberedRequestsTouchNoFile) {
    auto first = ResourcesLoader::GetAudioClip("fire1_b", CallFolder(), true);
    ASSERT_TRUE(first);
    EXPECT_EQ(ResourcesLoader::CountLoadedClip(), 1);
    // With the mod entry and the packaged call files gone, only the cache can still answer, and it
    // has to return the very same clip object.
    mods_.clear();
    const long lookups = engine::Resources::LookupCount();
    fs::remove_all(data_ / "Calls");
    EXPECT_EQ(ResourcesLoader::GetAudioClip("fire1_b", CallFolder(), true), first);
    EXPECT_EQ(engine::Resources::LookupCount(), lookups);

    // An uncached miss is remembered; the next uncached request is answered at once.
    EXPECT_FALSE(ResourcesLoader::GetAudioClip("missing", CallFolder(), false));
    const long afterMiss = engine::Resources::LookupCount();
    EXPECT_FALSE(ResourcesLoader::GetAudioClip("missing", CallFolder(), false));
    EXPECT_EQ(engine::Resources::LookupCount(), afterMiss);
    // The same missing clip asked for with caching (the call's preload after
    // its dialogue asked) is still none, and no error in normal play.
    LogCapture log;
    EXPECT_FALSE(ResourcesLoader::GetAudioClip("missing", CallFolder(), true));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    ResourcesLoader::CleanStatic();
    // CleanStatic forgets the recorded misses but keeps the one loaded clip.
    EXPECT_EQ(ResourcesLoader::listAudioClipNotInCashe.Count(), 0);
    EXPECT_EQ(ResourcesLoader::CountLoadedClip(), 1);
}

TEST_F(ResourcesLoaderTest, DialogOptionsByCallAndOption) {
    EXPECT_TRUE(ResourcesLoader::LoadDialogOptionFrom(CallFolder(), "fire1", "b"));
    EXPECT_TRUE(ResourcesLoader::Load911WhatsYourEmergency());
    EXPECT_TRUE(ResourcesLoader::Load112WhatsYourEmergency());

    // "dlc" without a content-pack loader gives none and searches nothing.
    const long lookups = engine::Resources::LookupCount();
    EXPECT_FALSE(ResourcesLoader::LoadDialogOptionFrom("dlc", "fire1", "b"));
    EXPECT_EQ(engine::Resources::LookupCount(), lookups);

    // IsDone turns true only once GetAudioClip has been called.
    GetAudioResponse response(CallFolder(), "fire1", "b");
    EXPECT_FALSE(response.IsDone());
    EXPECT_TRUE(response.GetAudioClip());
    EXPECT_TRUE(response.IsDone());

    // The factory's response asks for nothing until its clip is wanted.
    const long before = engine::Resources::LookupCount();
    std::shared_ptr<GetAudioResponse> deferred =
        ResourcesLoader::LoadDialogOptionFromGetAudioResponse(CallFolder(), "fire1", "b");
    EXPECT_EQ(engine::Resources::LookupCount(), before);
    EXPECT_EQ(deferred->callid, "fire1");
    EXPECT_EQ(deferred->optid, "b");
    EXPECT_TRUE(deferred->GetAudioClip());
    EXPECT_TRUE(deferred->IsDone());
}

TEST_F(ResourcesLoaderTest, NamesFromOutsideCannotLeaveTheirFolder) {
    // Path parts are refused whichever way they lead: upwards, absolute or, as in sub/fire1_b,
    // merely down into a subfolder. The unchanged counter shows that the refusal comes before a
    // packaged lookup.
    const std::string names[] = {"../../secret", "../../x.ogg", "/etc/passwd", "sub/fire1_b"};
    for (const auto& name : names) {
        LogCapture log;
        const long lookups = engine::Resources::LookupCount();
        EXPECT_FALSE(ResourcesLoader::GetAudioClip(name, CallFolder(), false)) << name;
        EXPECT_EQ(engine::Resources::LookupCount(), lookups) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused")) << name;
    }
    // A call id or option id that smuggles a path in.
    LogCapture log;
    // The two ids are joined into one clip name, so the same check covers them.
    EXPECT_FALSE(ResourcesLoader::LoadDialogOptionFrom(CallFolder(), "../../../secret", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused"));
}

TEST_F(ResourcesLoaderTest, IndexMatchesSlashPathsAgainstBackslashEntries) {
    TmpTextResorces index;
    // Entries use backslashes, written double because JSON escapes them; the raw string leaves
    // both for the parser.
    ASSERT_TRUE(index.FromJson(R"({
        "fileInStreamingAssets": ["Calls\\Fire\\Fire.xml", "Calls\\Fire\\sounds\\fire1_a.ogg", "Mails\\m1.json"],
        "listDirectorysInStreamingAssets": ["Calls", "Calls\\Fire", "Mails"],
        "allCallsIdsAllCallsIds": ["Fire"],
        "listIncidentTypes": [["fire", "IncidentTypes\\fire.json"]]
    })"));
    const std::string full = data_.string() + "/Calls/Fire/Fire.xml";
    // An absolute path is matched by its part below the data folder.
    EXPECT_TRUE(index.HelpFileExistsExists(full));
    EXPECT_TRUE(index.HelpFileExistsExists("Calls/Fire/Fire.xml"));
    EXPECT_FALSE(index.HelpFileExistsExists("Calls/Fire"));
    // The data folder must match as a whole folder name: with x appended to it, the prefix no
    // longer counts.
    EXPECT_FALSE(index.HelpFileExistsExists(data_.string() + "x/Calls/Fire/Fire.xml"));
    EXPECT_TRUE(index.HelpDirectoryExists(data_.string() + "/Calls/Fire"));
    EXPECT_FALSE(index.HelpDirectoryExists("Calls/Fir"));
    // Files in subfolders are included, and the results keep the backslash form relative to the
    // data folder.
    EXPECT_EQ(index.HelpGetFiles(data_.string() + "/Calls/Fire/"),
              (std::vector<std::string>{"Calls\\Fire\\Fire.xml", "Calls\\Fire\\sounds\\fire1_a.ogg"}));
    ASSERT_EQ(index.listIncidentTypes.size(), 1u);
    EXPECT_EQ(index.listIncidentTypes[0].second, "IncidentTypes\\fire.json");

    LogCapture log;
    EXPECT_FALSE(index.FromJson("[1, 2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TmpTextResorces"));
}

TEST_F(ResourcesLoaderTest, LocalVoicesAreKnownThroughTheIndex) {
    // Written before the first question to the index, which loads on demand; the Reset in SetUp
    // made sure that no earlier one is held.
    Write(data_ / "TmpTextResorces.json", R"({"fileInStreamingAssets": ["Calls\\Fire\\sounds\\fire1_a.ogg"]})");
    // The output argument starts with junk to show that the call overwrites it: with the full path
    // on a hit, and with an empty text for "dlc".
    std::string pathwww = "stale";
    EXPECT_TRUE(ResourcesLoader::AudioNotFromWWW(pathwww, CallFolder(), "fire1", "a"));
    EXPECT_EQ(pathwww, CallFolder() + "sounds/fire1_a.ogg");
    EXPECT_FALSE(ResourcesLoader::AudioNotFromWWW(pathwww, CallFolder(), "fire1", "z"));
    EXPECT_FALSE(ResourcesLoader::AudioNotFromWWW(pathwww, "dlc", "fire1", "a"));
    EXPECT_EQ(pathwww, "");
    EXPECT_TRUE(TmpTextResorces::wasInit);
}

// The index the build wrote for the real packaged data.
TEST(TmpTextResorcesBuiltIndexTest, ListsThePackagedData) {
    const fs::path user = fs::temp_directory_path() / ("controlroom-index-user-" + std::to_string(::getpid()));
    ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    // Drops an index another test may have loaded from its own folder, so that Get reads the one
    // in the packaged data.
    TmpTextResorces::Reset();
    TmpTextResorces& index = TmpTextResorces::Get();
    EXPECT_TRUE(index.HelpFileExistsExists(std::string(CONTROLROOM_DATA_DIR) + "/Video/INTRO.mp4"));
    EXPECT_TRUE(index.HelpDirectoryExists("osm"));
    EXPECT_FALSE(index.HelpFileExistsExists("TmpTextResorces.json"));  // it does not list itself
    TmpTextResorces::Reset();
    fs::remove_all(user);
}

TEST_F(ResourcesLoaderTest, ContentPacksAddCallsAndClipsByBaseName) {
    const fs::path packs = root_ / "packs";
    fs::create_directories(packs);
    // Base names become the keys, so calls/dlc_call.xml is stored as dlc_call. Text, meta and
    // manifest entries are passed over, and an entry whose path climbs out is refused with a
    // warning.
    WritePack(packs / "a_first.zip", {{"calls/dlc_call.xml", "<call id='first'/>"},
                                      {"sounds/dlc_call_1.ogg", "clip"},
                                      {"readme.txt", "ignored"},
                                      {"calls/dlc_call.xml.meta", "ignored"},
                                      {"pack.manifest", "ignored"},
                                      {"../../evil.xml", "<call/>"}});
    // Repeats dlc_call on purpose: the pack read first wins and the repeat is logged as an error,
    // while "other" from the same pack is still added.
    WritePack(packs / "b_second.zip", {{"dlc_call.xml", "<call id='second'/>"}, {"other.xml", "<call/>"}});
    // Valid archives that must be skipped because of their file names alone: a pack called Linux
    // and those ending in .meta or .manifest.
    WritePack(packs / "Linux", {{"platform_manifest.xml", "<x/>"}});
    WritePack(packs / "c.meta", {{"meta_call.xml", "<x/>"}});
    WritePack(packs / "d.manifest", {{"manifest_call.xml", "<x/>"}});
    // A broken pack is logged by name and does not undo what the others gave.
    Write(packs / "e_broken.zip", "not a zip");

    LogCapture log;
    DlcBundleLoader* dlc = MakeDlc(packs);
    RunToEnd(dlc);
    EXPECT_EQ(dlc->dlcConversations.Count(), 2);
    EXPECT_EQ(dlc->dlcConversations.Item("dlc_call"), "<call id='first'/>");
    EXPECT_TRUE(dlc->dlcConversations.ContainsKey("other"));
    EXPECT_FALSE(dlc->dlcConversations.ContainsKey("evil"));
    EXPECT_FALSE(dlc->dlcConversations.ContainsKey("platform_manifest"));
    EXPECT_FALSE(dlc->dlcConversations.ContainsKey("meta_call"));
    EXPECT_FALSE(dlc->dlcConversations.ContainsKey("manifest_call"));
    EXPECT_EQ(dlc->dlcAudioClips.Count(), 1);
    EXPECT_EQ(dlc->dlcAudioClips.Item("dlc_call_1")->name, "dlc_call_1");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ADDED DLC CONVERSATION id: dlc_call"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Key/ID already exists error: 'dlc_call'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused content-pack entry"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "e_broken.zip"));

    // The "dlc" voice of a call comes from the packs.
    EXPECT_EQ(ResourcesLoader::LoadDialogOptionFrom("dlc", "dlc_call", "1"), dlc->dlcAudioClips.Item("dlc_call_1"));
}

TEST_F(ResourcesLoaderTest, AMissingPackFolderLoadsNothing) {
    // One unset folder and one that does not exist; both have to end the routine with the error
    // and leave the table empty.
    for (const fs::path& dir : {fs::path(), root_ / "no-such-folder"}) {
        LogCapture log;
        DlcBundleLoader* dlc = MakeDlc(dir);
        RunToEnd(dlc);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AssetBundle doesn't exists!"));
        EXPECT_EQ(dlc->dlcConversations.Count(), 0);
        engine::Object::Destroy(dlc->gameObject());
        RunFrames(1);
    }
}

}  // namespace
