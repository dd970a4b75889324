/*
 * Follows a radio message from its id to what is heard and shown. A record lists candidate clip
 * addresses, the clips found among them lead to a text variant, and the library picks the record
 * and passes it to the bar and the audio manager. The first tests build records by hand, the
 * fixture's tests parse small JSON libraries, and the last reads the packaged one. Registered
 * clips and data paths are shared by the whole process, so tests that register clips reset the
 * paths before and clear the registrations after.
 */
#include <gtest/gtest.h>

#include "engine/core/Paths.h"

#include <fstream>
#include <iterator>
#include <set>

#include "app/state/LEManager.h"
#include "calls/audio/AudioManager.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "calls/radio/RadioServices.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/people/Dispatcher.h"
#include "foundation/collections/NullableValue.h"
#include "model/people/PersonDetails.h"
#include <nlohmann/json.hpp>
#include "units/unit/IUnitRadio.h"

namespace {

TEST(RadioMessageAddresses, FollowTheSuffixesTheFolderAndTheClipId) {
    RadioMessage go;
    go.id = "go";
    // An index list replaces the default suffixes: the single entry "3" gives one address ending
    // in _3 instead of five.
    go.audioIndexToUse = {"3"};
    EXPECT_EQ(go.VoiceAddresses(true, 0), std::vector<std::string>{"Assets/Audio/Radio/male/rvoice_go_3.ogg"});

    RadioMessage plain;
    plain.id = "rtb";
    plain.audioClipId = "";  // empty counts as unset
    // Without an index list the suffixes 0 to 4 are listed in order, five addresses in all. The
    // second argument chooses the voice set: 1 turns the folder female into female_02, while 0 and
    // -1 leave the plain folder name.
    const auto all = plain.VoiceAddresses(false, 1);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front(), "Assets/Audio/Radio/female_02/rvoice_rtb_0.ogg");
    EXPECT_EQ(all.back(), "Assets/Audio/Radio/female_02/rvoice_rtb_4.ogg");
    EXPECT_EQ(plain.VoiceAddresses(true, -1).front(), "Assets/Audio/Radio/male/rvoice_rtb_0.ogg");
    // A clip id that is set takes the place of the message id in the file name only; the id itself
    // stays "rtb".
    plain.audioClipId = "rtb_alt";
    EXPECT_EQ(plain.VoiceAddresses(true, 1).front(), "Assets/Audio/Radio/male_02/rvoice_rtb_alt_0.ogg");

    RadioMessageDispatcher help;
    help.id = "opneedhelp";
    // The folder name is a literal 0 followed by the voice number, not a number padded to two
    // digits: 4 gives 04, but 12 gives 012. Clip folders must be named the same way or the look-up
    // misses them.
    for (auto [voice, folder] : {std::pair{4, "radioVoice_dispatcher_04"}, std::pair{12, "radioVoice_dispatcher_012"}}) {
        help.idDispatcher = voice;
        EXPECT_EQ(help.VoiceAddresses(true, 1).front(),
                  std::string("Assets/Audio/Radio/Dispatcher/") + folder + "/rvoice_opneedhelp_0.ogg")
            << "whatever the sex and voice set";
    }
}

// Clips 1 and 2 found give the text variants 0 and 1; clamped to 1..2 both are 1.
TEST(RadioMessageAddresses, FoundClipsGiveTheTextVariants) {
    // Only the clips registered here: no data folder, and so none of the
    // build's spoken clips behind it, left by an earlier test.
    engine::Paths::Reset();
    engine::Addressables::Register<engine::AudioClip>("Assets/Audio/Radio/male/rvoice_go_1.ogg",
                                                      [] { return engine::AudioClip::CreateSilent("1", 1); });
    engine::Addressables::Register<engine::AudioClip>("Assets/Audio/Radio/male/rvoice_go_2.ogg",
                                                      [] { return engine::AudioClip::CreateSilent("2", 1); });
    // The default suffixes end at 4, so this clip is registered but must not be counted; if it
    // were a candidate, three clips would be found below.
    engine::Addressables::Register<engine::AudioClip>("Assets/Audio/Radio/male/rvoice_go_5.ogg",
                                                      [] { return engine::AudioClip::CreateSilent("5", 1); });
    RadioMessage go;
    go.id = "go";
    const auto found = engine::Addressables::Locate<engine::AudioClip>(go.VoiceAddresses(true, 0));
    ASSERT_EQ(found.size(), 2u) << "a clip _5 is never a candidate";
    // The argument is a position among the clips found, not a file suffix: position 0 is the clip
    // ending in _1 and gives variant 0.
    EXPECT_EQ(go.TextVariant(0), 0);
    EXPECT_EQ(go.TextVariant(1), 1);
    // Both bounds belong to the range 1..2: position 0 is raised to 1, and position 1 already lies
    // inside and stays.
    go.SetTrueEditorTryFix(1, 2);
    EXPECT_EQ(go.TextVariant(0), 1);
    EXPECT_EQ(go.TextVariant(1), 1);
    // This test has no fixture to clean up after it, and its clips would otherwise be found by
    // later tests.
    engine::Addressables::ClearRegistered();
}

// The order of the records matters to the tests. Of the two "go" records only the first has the
// tooltip switch, which shows which one was taken. For "opneedhelp" voice 2 stands first and is
// the fallback, voice 4 stands last so that pop_back removes it, and voice 3 has no record.
const char* kLibrary = R"({
 "radioMessages": [{"id": "go", "useTooltip": true, "useRadioBar": true}, {"id": "go", "useVoice": true}],
 "messageDispatcherIDMale": [1], "messageDispatcherIDFemale": [4],
 "dispatcherRadioMessages": [
   {"id": "opneedhelp", "idDispatcher": 2, "useVoice": true, "useRadioBar": true},
   {"id": "opneedhelp", "idDispatcher": 4, "useVoice": true, "useRadioBar": true}]})";

// Keeps each report as "name/id", so one comparison checks the message's name, its id and the
// number of reports; the object and the last string are dropped.
class RecordingBar : public IRadioBar {
public:
    void NewReport(const RadioMessage& message, const std::string& messageName, engine::Handle<engine::GameObject>,
                   const std::string&) override {
        reports.push_back(messageName + "/" + message.id);
    }
    std::vector<std::string> reports;
};

class RadioLibraryTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Only the clips a test registers: the build's spoken clips in a data
        // folder an earlier test left would be drawn among them.
        engine::Paths::Reset();
    }
    // The clips go while the engine fixture is still up, before its own teardown.
    void TearDown() override {
        engine::Addressables::ClearRegistered();
        EngineFixture::TearDown();
    }
    // Tests point this static at a bar on their own stack, which dies with the test body; the
    // value from before is kept here so that it does not stay pointing there.
    SeamSwap<decltype(RadioServices::bar)> keptBar_{RadioServices::bar};
    // Callers dereference the returned pointer within the call, so the dispatcher lives only until
    // that statement ends. A reference to it must not be used in later frames.
    static std::shared_ptr<Dispatcher> FemaleDispatcher(int voice) {
        auto d = std::make_shared<Dispatcher>();
        d->appearance = std::make_shared<PersonDetails>();
        d->appearance->appearance.sex = PeopleEnums::Sex::FEMALE;
        d->idVoice = MakeNullable<NullableInt>(voice);
        return d;
    }
    // Captures for the length of a test, so a check may be met by any line logged since the test
    // began, not just by the latest call.
    engine::LogCapture log;
};

TEST_F(RadioLibraryTest, LooksUpTheFirstRecordAndFallsBackToAnotherDispatcherVoice) {
    auto library = RadioMessageLibrary::FromJson(kLibrary);
    ASSERT_TRUE(library);
    ASSERT_NE(library->GetMessage("go"), nullptr);
    EXPECT_TRUE(library->GetMessage("go")->useTooltip) << "the first record of an id";
    EXPECT_EQ(library->GetMessage("nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rm==null RadioMessage GetMessage id=nope"));
    EXPECT_EQ(library->GetDispatcherMessage("opneedhelp", 4)->idDispatcher, 4);
    // Voice 3 has no record, so the call logs an error and still answers with the record of voice
    // 2.
    EXPECT_EQ(library->GetDispatcherMessage("opneedhelp", 3)->idDispatcher, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rm==null RadioMessage GetMessage id=opneedhelpdispatcher.IdVoice =3"));
}

// A female dispatcher of voice 4 is voiced from her own folder; the record
// shows in the bar even without a clip; a voice-2-only library plays voice 2.
TEST_F(RadioLibraryTest, DispatcherSpeaksInItsVoiceFolder) {
    RecordingBar bar;
    RadioServices::bar = &bar;
    auto audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->deviceMuted = [] { return false; };
    RunFrames(1);
    audio->UnMute(AudioManager::MuteReason::MANAGEMENT_UI);
    // Each folder gets exactly one of the candidate clips, under different suffixes, so the name
    // of the clip played tells which folder was searched.
    engine::Addressables::Register<engine::AudioClip>(
        "Assets/Audio/Radio/Dispatcher/radioVoice_dispatcher_04/rvoice_opneedhelp_1.ogg",
        [] { return engine::AudioClip::CreateSilent("voice4", 2); });
    engine::Addressables::Register<engine::AudioClip>(
        "Assets/Audio/Radio/Dispatcher/radioVoice_dispatcher_02/rvoice_opneedhelp_0.ogg",
        [] { return engine::AudioClip::CreateSilent("voice2", 2); });
    auto library = RadioMessageLibrary::FromJson(kLibrary);
    library->TellInRadioMessageDispatcher("opneedhelp", *FemaleDispatcher(4));
    // Checked before any frame runs: the bar is told within the call, while the clip is looked at
    // two frames later. The name carries no variant number here.
    EXPECT_EQ(bar.reports, std::vector<std::string>{"rvoice_opneedhelp/opneedhelp"});
    RunFrames(2);
    ASSERT_TRUE(audio->rvoice.clip);
    EXPECT_EQ(audio->rvoice.clip->name, "voice4");
    EXPECT_TRUE(log.Contains("id=opneedhelpdispatcher.IdVoice=4"));

    // Takes away the record of voice 4. The same dispatcher then falls back to the record of voice
    // 2 and is heard from that record's folder, not from the folder of the dispatcher's own voice.
    library->dispatcherRadioMessages.pop_back();
    RunFrames(60);
    library->TellInRadioMessageDispatcher("opneedhelp", *FemaleDispatcher(4));
    RunFrames(3);
    EXPECT_EQ(audio->rvoice.clip->name, "voice2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rm==null RadioMessage GetMessage id=opneedhelpdispatcher.IdVoice =4"));
}

// A dispatcher record that is not spoken shows in the bar and looks for no
// clip (without recorded voices each message would log two errors).
TEST_F(RadioLibraryTest, UnspokenDispatcherRecordLooksForNoVoice) {
    RecordingBar bar;
    RadioServices::bar = &bar;
    // The record leaves out useVoice, which reads as off, so only the bar switch is on.
    auto library = RadioMessageLibrary::FromJson(R"({"messageDispatcherIDMale": [1], "messageDispatcherIDFemale": [4],
        "dispatcherRadioMessages": [{"id": "opneedhelp", "idDispatcher": 4, "useRadioBar": true}]})");
    library->TellInRadioMessageDispatcher("opneedhelp", *FemaleDispatcher(4));
    RunFrames(3);
    EXPECT_EQ(bar.reports, std::vector<std::string>{"rvoice_opneedhelp/opneedhelp"});
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "no clip looked for";
}

// The packaged library: a record for every id the units and dispatchers ask
// for, the staying ids and only they stay, the texts of every record exist.
TEST(PackagedRadioLibrary, NamesEveryIdWithItsSwitchesAndTexts) {
    std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/Config/RadioMessageLibrary.json");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto library = RadioMessageLibrary::FromJson(text);
    ASSERT_TRUE(library);
    std::ifstream en(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json texts = nlohmann::json::parse(en);
    const std::set<std::string> staying = {"polreq",     "waiting_backup", "officerdown", "medreq",
                                           "fire",       "medtranreq",     "poltransreq"};
    const std::set<std::string> dispatcherIds = {"unit_lost", "opneedhelp", "escape", "fire_cont"};
    for (const std::string& id : IUnitRadio::MessageIds()) {
        // These ids have their records in the dispatchers' list, found by id and voice, and their
        // text keys carry no variant number, so the checks of this loop do not fit them.
        if (dispatcherIds.count(id)) continue;
        const RadioMessage* m = library->GetMessage(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->toolTipStay, staying.count(id) == 1) << id;
        EXPECT_TRUE(m->useVoice) << id << ": the build speaks every message";
        // The _1 in the key is the variant that TextVariant(0) must give below; if one changes
        // without the other, the bubble would ask for a text that is not there.
        EXPECT_TRUE(texts.contains("text.radio.rvoice_" + id + "_1_short")) << id;
        // The one clip a message has is its first text variant.
        EXPECT_EQ(m->TextVariant(0), 1) << id;
    }
    EXPECT_TRUE(library->GetMessage("go")->useTooltip && library->GetMessage("go")->useRadioBar);
    ASSERT_FALSE(library->messageDispatcherIDMale.empty());
    ASSERT_FALSE(library->messageDispatcherIDFemale.empty());
    // Both lists are joined because a dispatcher of either sex can say any of these messages, so
    // each id needs a record for each listed voice.
    std::vector<int> voices = library->messageDispatcherIDMale;
    voices.insert(voices.end(), library->messageDispatcherIDFemale.begin(), library->messageDispatcherIDFemale.end());
    for (const std::string& id : dispatcherIds) {
        EXPECT_TRUE(texts.contains("text.radio.rvoice_" + id + "_short")) << id;
        for (int voice : voices) {
            const RadioMessageDispatcher* m = library->GetDispatcherMessage(id, voice);
            ASSERT_NE(m, nullptr) << id;
            // A record that is found proves little by itself, since the look-up falls back to
            // another voice; the matching voice number shows that this voice has its own.
            EXPECT_EQ(m->idDispatcher, voice) << id;
            if (id == "unit_lost" || id == "escape") {
                EXPECT_FALSE(m->useTooltip) << id << " is said without a district";
            }
        }
    }
    EXPECT_TRUE(texts.contains("text.descriptions.NO NEW MESSAGES"));
}

}  // namespace
