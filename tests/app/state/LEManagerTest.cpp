/*
 * Checks the language manager against a small folder of language files: switching, lookup with
 * English as the fallback, token expansion, formatting, debug display and labels that follow the
 * language. A switch sets the current code at once, but the texts load and the tables are rebuilt
 * on later frames, after which the change event is raised. Most tests therefore switch, wait for
 * that event and then look texts up. The manager's state is static, so the fixture installs its
 * assets and subscription anew for each test.
 */
#include "app/state/LEManager.h"

#include <gtest/gtest.h>

#include <map>

#include "app/state/GameStateServices.h"
#include "app/language/StaticTranslateText.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

namespace {

const std::string kFixtures = std::string(CONTROLROOM_TEST_DIR) + "/fixtures/Languages";

// The fixture folder's texts, with loads that complete only when released.
class HeldAssets : public FolderLanguageAssets {
public:
    HeldAssets() : FolderLanguageAssets(kFixtures) {}
    AsyncTask<std::string> LoadText(const std::string& code) override {
        AsyncTaskSource<std::string> source;
        // A copy of the source is kept while its task goes to the caller, so finishing the copy
        // later finishes the caller's task. The list allows several open requests for one code.
        held[code].push_back(source);
        return source.Task();
    }
    void Complete(const std::string& code) {
        // The real text is read only now. Its result is used at once, so the folder's own load
        // must already be finished when it returns.
        AsyncTask<std::string> text = FolderLanguageAssets::LoadText(code);
        for (auto& source : held[code]) {
            if (text.IsFaulted()) source.SetException(text.FirstError());
            else source.SetResult(std::string(text.Result()));
        }
        // Emptied so that a second call does not finish the same tasks twice.
        held[code].clear();
    }
    std::map<std::string, std::vector<AsyncTaskSource<std::string>>> held;
};

class LEManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kFixtures));
        changes = LEManager::OnLanguageChanged.Subscribe([this] { ++changed; });
    }
    void TearDown() override {
        changes.Disconnect();
        // A test may have installed its own assets; the next one must not inherit them.
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kFixtures));
        EngineFixture::TearDown();
    }
    // Switches and runs frames until the change event has come.
    void SwitchTo(const std::string& code) {
        // Taken before the switch so that only a new event counts. Switching to the code that is
        // already current raises none, so this helper would then fail after its 10 frames. Its
        // ASSERT leaves only the helper, not the calling test.
        const int before = changed;
        LEManager::SetCurrentLocSet(code);
        ASSERT_TRUE(RunUntil([&] { return changed > before; }, 10)) << code;
    }

    int changed = 0;
    engine::Subscription changes;
    engine::LogCapture log;
};

TEST_F(LEManagerTest, BeforeTheFirstSwitchEveryLookupIsEmpty) {
    std::string text = "x";
    EXPECT_FALSE(LEManager::TryGet("text.descriptions.Yes", text));
    // A failed lookup empties the output; the old content does not stay.
    EXPECT_EQ(text, "");
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "");
    EXPECT_FALSE(LEManager::IsInitialized);

    LEManager::ShowMissingKeys = true;
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "!!UNSET KEY: text.descriptions.Yes!!");
    // An empty key is not marked as missing, even with the marking on.
    EXPECT_EQ(LEManager::Get(""), "");
    EXPECT_FALSE(LEManager::GetLocString("", text));
}

TEST_F(LEManagerTest, SwitchCompletesOnALaterFrameAndRaisesTheEventOnce) {
    LEManager::SetCurrentLocSet("en-US");
    // The code changes within the call, ahead of the texts, so between the two it names a language
    // whose texts cannot be looked up yet.
    EXPECT_EQ(LEManager::CurrentLocSet(), "en-US");
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "") << "the tables fill on a later frame";
    EXPECT_EQ(changed, 0);
    RunFrames(3);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(LEManager::IsInitialized);
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Yes");
    EXPECT_EQ(LEManager::Get("text.descriptions.Count"), "12") << "a number is taken by its text form";

    LEManager::SetCurrentLocSet("en-US");
    RunFrames(3);
    EXPECT_EQ(changed, 1) << "the current code neither reloads nor raises";

    SwitchTo("pl-PL");
    EXPECT_EQ(changed, 2);
    RunFrames(3);
    EXPECT_EQ(changed, 2);
}

TEST_F(LEManagerTest, UnknownCodeLeavesTheLanguageAlone) {
    SwitchTo("en-US");
    LEManager::SetCurrentLocSet("it-IT");
    RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no language file for code: it-IT"));
    // With a language already chosen, an unknown code is logged and otherwise ignored. As the very
    // first choice it leads to English instead, as the next test shows.
    EXPECT_EQ(LEManager::CurrentLocSet(), "en-US");
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Yes");
}

TEST_F(LEManagerTest, UnknownFirstLanguageFallsBackToEnglish) {
    // A device language we don't ship (the first switch of a fresh start)
    // must still give readable labels.
    LEManager::SetCurrentLocSet("it-IT");
    RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no language file for code: it-IT"));
    EXPECT_EQ(LEManager::CurrentLocSet(), "en-US");
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Yes");
}

TEST_F(LEManagerTest, LookupsFallBackToEnglish) {
    SwitchTo("pl-PL");
    struct Case {
        const char* key;
        const char* text;
        bool missingLogged;  // an error: English lacks the text too
        bool englishShown;   // a note, once: the Polish table lacks it
    };
    // Get tries Polish, then English. An empty Polish text counts as a gap, so No comes from
    // English. A key that is present but empty in English is logged as an error, while a key found
    // nowhere gives an empty text without one.
    const Case cases[] = {
        {"text.descriptions.Yes", "Tak", false, false},
        {"text.descriptions.No", "No", false, true},  // empty in Polish
        {"text.descriptions.OnlyEnglish", "Only in English", false, true},
        {"text.descriptions.EmptyEverywhere", "", true, false},
        {"text.descriptions.Nowhere", "", false, false},
        {"__COMMENT__", "", false, false},
        {"__SOURCE__", "", false, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the log checks see this lookup alone.
        log.Clear();
        EXPECT_EQ(LEManager::Get(c.key), c.text) << c.key;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, std::string("missing key=") + c.key), c.missingLogged) << c.key;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "missing keyCount"), c.missingLogged) << c.key;
        const std::string note = std::string("missing key=") + c.key + " in pl-PL: English shown";
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, note), c.englishShown) << c.key;
        // A partial translation is no fault: its gaps are said once, not at every lookup.
        log.Clear();
        LEManager::Get(c.key);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, note)) << c.key;
        std::string text;
        // TryGet is stricter than Get: OnlyEnglish has a text through Get and still gives false
        // here.
        EXPECT_EQ(LEManager::TryGet(c.key, text), std::string(c.key) == "text.descriptions.Yes" ||
                                                      std::string(c.key) == "text.descriptions.No")
            << c.key;
    }

    SwitchTo("en-US");
    log.Clear();
    EXPECT_EQ(LEManager::Get("text.descriptions.EmptyEverywhere"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing key=text.descriptions.EmptyEverywhere"));
    std::string text;
    EXPECT_FALSE(LEManager::TryGet("__COMMENT__", text));
}

TEST_F(LEManagerTest, SwitchingBackNeverDropsEnglish) {
    SwitchTo("en-US");
    SwitchTo("pl-PL");
    SwitchTo("en-US");
    EXPECT_EQ(LEManager::Get("text.descriptions.OnlyEnglish"), "Only in English");
    // English is the fallback for the other languages, so it stays loaded when it stops being
    // current. Others are unloaded: after en, pl, en only the first file is still loaded.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Unloaded language en-US"));
    const auto& files = LEManager::GetLanguageFiles();
    EXPECT_TRUE(files[0]->isLoaded);
    EXPECT_FALSE(files[1]->isLoaded) << "pl-PL is unloaded when it stops being current";

    SwitchTo("pl-PL");
    SwitchTo("de-DE");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unloaded language pl-PL"));
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Ja");
    EXPECT_EQ(LEManager::Get("text.descriptions.OnlyEnglish"), "Only in English");
}

TEST_F(LEManagerTest, LookupsMadeWhileTheAssetsLoadSeeEmptyTables) {
    auto assets = std::make_shared<HeldAssets>();
    LEManager::UseAssets(assets);
    // Subscribed again after the assets are replaced, in the same order as in SetUp.
    changes = LEManager::OnLanguageChanged.Subscribe([this] { ++changed; });
    // This switch needs two texts, Polish and the English fallback, and the test releases them one
    // at a time.
    LEManager::SetCurrentLocSet("pl-PL");
    RunFrames(5);
    EXPECT_EQ(changed, 0);
    assets->Complete("pl-PL");
    RunFrames(5);
    EXPECT_EQ(changed, 0) << "the rebuild waits for English too";
    // Polish has arrived, but a table without its fallback is not shown, so the lookup is still
    // empty.
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "");
    assets->Complete("en-US");
    RunFrames(2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(LEManager::Get("text.descriptions.OnlyEnglish"), "Only in English");
}

TEST_F(LEManagerTest, AFailedLoadIsLoggedAndRaisesNoChange) {
    // This code is in the language list, so it passes the check for unknown codes and fails only
    // when its file is loaded.
    LEManager::SetCurrentLocSet("xx-XX");
    RunFrames(3);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Loading language failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not load loc file from fixtures/Languages/xx-XX.json"));
    EXPECT_FALSE(LEManager::GetLanguageFiles()[3]->isLoaded);
    // A failed load must not block the next switch.
    SwitchTo("en-US");
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Yes");
}

TEST_F(LEManagerTest, OverlappingSwitchesRaiseOnlyForTheLast) {
    LEManager::SetCurrentLocSet("pl-PL");
    // The second switch comes before any frame has run, so the first is overtaken: one event, and
    // German texts.
    LEManager::SetCurrentLocSet("de-DE");
    RunFrames(5);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(LEManager::Get("text.descriptions.Yes"), "Ja");
}

TEST_F(LEManagerTest, SpckTokensExpandAndSelfReferenceTerminates) {
    SwitchTo("en-US");
    // The raw text holds spck_money, which is replaced by the text money. The {0} stays, because
    // Get does no formatting.
    EXPECT_EQ(LEManager::Get("text.descriptions.Balance"), "Your money: {0}");
    EXPECT_EQ(LEManager::EvalSpck("spck_money"), "money");
    // The hyphen ends the first token, so only spck_money is replaced.
    std::string text = "a spck_money-spck_ b";
    LEManager::ReplaceSpck(text);
    EXPECT_EQ(text, "a money-spck_ b") << "a bare \"spck_\" is no token";

    // These texts lead back to themselves through their tokens. Expansion must stop at some depth,
    // which shows as a short result, a token left unexpanded and a single error rather than one
    // for each level.
    for (const char* key : {"text.descriptions.spck_loop", "text.descriptions.spck_ping"}) {
        log.Clear();
        const std::string looped = LEManager::Get(key);
        EXPECT_LT(looped.size(), 200u) << key;
        EXPECT_NE(looped.find("spck_"), std::string::npos) << "the innermost token stays as written";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << key;
    }
    SwitchTo("pl-PL");
    EXPECT_EQ(LEManager::Get("text.descriptions.Balance"), "Twoje pieniądze: {0}");
}

TEST_F(LEManagerTest, GetFormatFillsPlaceholdersOrKeepsTheRawText) {
    SwitchTo("en-US");
    struct Case {
        const char* key;
        std::string text;
        bool failed;
    };
    // The five calls run while this table is built, so the log already holds all their errors
    // before the first check.
    const Case cases[] = {
        {"text.descriptions.Pair", LEManager::GetFormat("text.descriptions.Pair", 3, "four"), false},
        {"text.descriptions.Pair", LEManager::GetFormat("text.descriptions.Pair", 3), true},
        {"text.descriptions.Broken", LEManager::GetFormat("text.descriptions.Broken", 1), true},
        {"text.descriptions.Printf", LEManager::GetFormat("text.descriptions.Printf", 7), false},
        {"text.descriptions.Balance", LEManager::GetFormat("text.descriptions.Balance", 10), false},
    };
    EXPECT_EQ(cases[0].text, "3 and four");
    // With one argument for two placeholders nothing is filled in; the whole raw text comes back,
    // not a half-filled one.
    EXPECT_EQ(cases[1].text, "{0} and {1}");
    EXPECT_EQ(cases[2].text, "{0");
    EXPECT_EQ(cases[3].text, "%s%s%n 7") << "printf directives are plain text";
    EXPECT_EQ(cases[4].text, "Your spck_money: 10") << "no token expansion";
    // Counted over all five calls, of which two fail.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Invalid numbers of params, was passed to string.Format - Key text.descriptions.Pair"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Invalid numbers of params, was passed to string.Format - Key text.descriptions.Broken"));
    LEManager::ShowMissingKeys = true;
    // A key without a text takes the same marking as in Get, not a format error.
    EXPECT_EQ(LEManager::GetFormat("text.descriptions.Nowhere", 1), "!!UNSET KEY: text.descriptions.Nowhere!!");
}

TEST_F(LEManagerTest, DebugSwitchesShapeTheLookup) {
    SwitchTo("en-US");
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"show key", [] { LEManager::debugShowKey = true; }, "text.descriptions.Yes", "text.descriptions.Yes"},
        {"short key", [] { LEManager::debugShowShortKey = true; }, "text.descriptions.Yes", ".Yes"},
        {"short key without dot", [] { LEManager::debugShowShortKey = true; }, "Yes", "Yes"},
        {"red", [] { LEManager::debugTextRed = true; }, "text.descriptions.Yes", "<color=red>Yes</color>"},
        {"yellow name", [] { LEManager::nameToYelow = "No"; }, "text.descriptions.No", "<color=yellow>No</color>"},
        {"yellow key", [] { LEManager::keyToYelow = "text.descriptions.No"; }, "text.descriptions.No",
         "<color=yellow>No</color>"},
        {"yellow other key", [] { LEManager::keyToYelow = "text.descriptions.No"; }, "text.descriptions.Yes", "Yes"},
    };
    for (const Case& c : cases) {
        // The switches are static and would add up from row to row, so each row starts with all of
        // them off.
        LEManager::debugShowKey = LEManager::debugShowShortKey = LEManager::debugTextRed = false;
        LEManager::keyToYelow.clear();
        LEManager::nameToYelow.clear();
        c.set();
        EXPECT_EQ(LEManager::Get(c.key), c.text) << c.name;
    }
}

TEST_F(LEManagerTest, OneShotCallbacksRunAtTheNextChangeWithASubscriber) {
    int calls = 0;
    LEManager::Get("text.descriptions.Yes", [&] { ++calls; });
    // Without the fixture's subscription the change still happens but finds no listener, and the
    // callback must wait for a later one.
    changes.Disconnect();
    LEManager::SetCurrentLocSet("en-US");
    RunFrames(3);
    EXPECT_EQ(calls, 0) << "no subscriber: the callback stays pending";
    EXPECT_EQ(LEManager::PendingLocalCallbacks(), 1u);

    changes = LEManager::OnLanguageChanged.Subscribe([this] { ++changed; });
    // The subscription had to be restored first, since SwitchTo waits for the counter that it
    // raises.
    SwitchTo("pl-PL");
    EXPECT_EQ(calls, 1);
    SwitchTo("en-US");
    // The callback was used up by the previous change and is not called for this one.
    EXPECT_EQ(calls, 1);
}

// A label made before any language has loaded (the loading screen's and the
// escape menu's buttons) gets its text when the first one loads, even with no
// other subscriber, and follows every later switch.
TEST_F(LEManagerTest, LocalizedLabelsFillAtTheFirstLoadAndFollowEverySwitch) {
    changes.Disconnect();
    auto label = std::make_shared<engine::Text>();
    auto gone = std::make_shared<engine::Text>();
    GameStateServices::Localize(label, "text.descriptions.Yes");
    GameStateServices::Localize(gone, "text.descriptions.No");
    EXPECT_EQ(label->text, "");
    // Dropped before the first load, so the update has to cope with a label that the test no
    // longer holds.
    gone.reset();
    LEManager::SetCurrentLocSet("en-US");
    RunFrames(3);
    EXPECT_EQ(label->text, "Yes");
    changes = LEManager::OnLanguageChanged.Subscribe([this] { ++changed; });
    SwitchTo("pl-PL");
    EXPECT_EQ(label->text, "Tak");
    SwitchTo("en-US");
    EXPECT_EQ(label->text, "Yes");
}

TEST_F(LEManagerTest, LanguageFilesAndNames) {
    EXPECT_EQ(LEManager::GetFileIndex("pl-PL"), 1);
    // An unknown code gives 0, which is also the index of English, so the result alone cannot tell
    // the two apart.
    EXPECT_EQ(LEManager::GetFileIndex("it-IT"), 0);
    // The code is the file name without folder and extension. The file need not exist for the
    // object to be made.
    LanguageFile file("/somewhere/ko-KO.txt");
    EXPECT_EQ(file.code, "ko-KO");
    EXPECT_TRUE(file.isCurrentlySupported);
    EXPECT_EQ(file.name, "ko-KO") << "no text and no file: the code";
    EXPECT_FALSE(LanguageFile("/somewhere/it-IT.txt").isCurrentlySupported);
}

TEST_F(LEManagerTest, StaticTranslateTextFollowsTheLanguage) {
    SwitchTo("en-US");
    auto go = engine::GameObject::Create("Label");
    // The component takes the short key Yes and makes its own text object; the one below writes
    // into the object it is given.
    auto* label = go.Get()->AddComponent<StaticTranslateText>("Yes");
    auto given = std::make_shared<engine::Text>();
    go.Get()->AddComponent<StaticTranslateText>("No", given);
    EXPECT_EQ(label->translateText->text, "Yes");
    EXPECT_EQ(given->text, "No");
    SwitchTo("pl-PL");
    EXPECT_EQ(label->translateText->text, "Tak");
    // Polish has an empty text for this key, so the English one stays visible.
    EXPECT_EQ(given->text, "No");

    engine::Object::Destroy(go);
    RunFrames(1);
    // Read one frame after the destruction, when both components must have unsubscribed; the
    // switch that follows would reach any listener left behind.
    const std::size_t subscribers = LEManager::OnLanguageChanged.SubscriberCount();
    SwitchTo("en-US");
    EXPECT_EQ(subscribers, 1u) << "only the test's own subscription is left";
}

}  // namespace
