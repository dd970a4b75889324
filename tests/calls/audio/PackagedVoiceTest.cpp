// The build's voices of the packaged texts, found by the game's own lookups
// where it looks for recorded clips: every line of every packaged call (with
// the call's background and preloaded clip, and no miss logged), every unit
// radio message in each radio voice and every dispatcher message in its
// voice, every tutorial step, and the two greetings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "calls/conversation/Conversation.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "foundation/assets/TmpTextResorces.h"
#include "incidents/catalogue/IncidentType.h"
#include "tests/calls/CallsTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = CONTROLROOM_DATA_DIR;

class PackagedVoiceTest : public CallsTest {
protected:
    fs::path userDir;
    void SetUp() override {
        CallsTest::SetUp();
        // Its own folder: the same test may run in two processes at once.
        userDir = fs::temp_directory_path() / ("packaged_voice_user_" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::Paths::Configure(userDir.string(), kData));
        TmpTextResorces::Reset();
        ResourcesLoader::Reset();
        std::ifstream in(kData + "/Languages/en-US.json");
        english = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(english.is_object());
        log.Clear();
    }
    void TearDown() override {
        fs::remove_all(userDir);
        ResourcesLoader::Reset();
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        CallsTest::TearDown();
    }
    nlohmann::json english;
};

TEST_F(PackagedVoiceTest, EveryCallLineIsSpokenWhereTheCallWindowLooks) {
    ASSERT_FALSE(engine::Paths::DataOverlayDir().empty()) << "the build's overlay of the source data";
    int lines = 0;
    for (const char* dir : {"Calls", "Calls_911"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(kData) / dir)) {
            if (!entry.is_directory()) continue;
            const std::string id = entry.path().filename().string();
            const std::string folder = kData + "/" + dir + "/" + id + "/";
            SCOPED_TRACE(id);
            // Loading the call keeps its "c" clip in the cache.
            ASSERT_EQ(scheduler->TryToLoadConversation(id, folder, false), "");
            std::shared_ptr<Conversation> graph = ICallIncidentBuilder::BuildConversationNow(
                *scheduler->allConversations.at(id), QuorvaneExpressions::EMPTY_FUNC_LIB());
            ASSERT_TRUE(graph);
            for (const auto& [lineId, line] : graph->conversationElements) {
                // A line that is only a button label ("{Back}") is never said.
                if (line->getConvText().find_first_not_of(' ') == std::string::npos) continue;
                auto clip = ResourcesLoader::LoadDialogOptionFrom(folder, id, lineId);
                ASSERT_TRUE(clip) << "line " << lineId;
                // The header gives the true length, which the typing follows.
                EXPECT_GT(clip->length(), 0.3f) << "line " << lineId;
                EXPECT_LT(clip->length(), 30.0f) << "line " << lineId;
                ++lines;
            }
            EXPECT_TRUE(ResourcesLoader::GetAudioClip(id + "_0", folder, true)) << "the background at pick-up";
        }
    }
    EXPECT_GT(lines, 900);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "audiClipnotExists"));
    EXPECT_TRUE(ResourcesLoader::Load911WhatsYourEmergency());
    EXPECT_TRUE(ResourcesLoader::Load112WhatsYourEmergency());
}

TEST_F(PackagedVoiceTest, EveryRadioMessageIsSpokenInEachVoiceWithTheTextShownForIt) {
    std::ifstream file(kData + "/Config/RadioMessageLibrary.json");
    auto library = RadioMessageLibrary::FromJson(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(library);
    ASSERT_FALSE(library->radioMessages.empty());
    for (const auto& message : library->radioMessages) {
        SCOPED_TRACE(message->id);
        EXPECT_TRUE(message->useVoice);
        for (bool male : {true, false})
            for (int voiceSet : {0, 1}) {
                const auto found = engine::Addressables::Locate<engine::AudioClip>(message->VoiceAddresses(male, voiceSet));
                ASSERT_FALSE(found.empty()) << (male ? "male" : "female") << " set " << voiceSet;
                // A unit names the report by the chosen clip's place in the list.
                for (std::size_t n = 0; n < found.size(); ++n)
                    EXPECT_TRUE(english.contains("text.radio.rvoice_" + message->id + "_" +
                                                 std::to_string(message->TextVariant(static_cast<int>(n))) + "_short"))
                        << found[n];
                auto handle = engine::Addressables::LoadAssetAsync<engine::AudioClip>(found.front());
                EXPECT_TRUE(handle.Result()) << found.front();
                engine::Addressables::Release(handle);
            }
    }
    for (const auto& message : library->dispatcherRadioMessages) {
        SCOPED_TRACE(message->id + " voice " + std::to_string(message->idDispatcher));
        EXPECT_TRUE(message->useVoice);
        EXPECT_FALSE(engine::Addressables::Locate<engine::AudioClip>(message->VoiceAddresses(true, 0)).empty());
    }
}

TEST_F(PackagedVoiceTest, EveryTutorialStepIsSpokenUnderItsClipName) {
    const std::string prefix = "text.descriptionsMobie.";
    int steps = 0;
    for (const auto& [key, text] : english.items()) {
        if (key.rfind(prefix, 0) != 0) continue;
        const std::string clip = key.substr(prefix.size());
        EXPECT_TRUE(ResourcesLoader::GetAudioClip(clip, engine::Paths::DataDir() + "/Tutorial/", false)) << clip;
        ++steps;
    }
    EXPECT_GT(steps, 10);
}

}  // namespace
