// What follows the language shown, as the game installs it: the clips spoken
// and the words the layout check judges.
#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "app/language/SpokenLanguage.h"
#include "app/language/UntranslatedWords.h"
#include "engine/assets/Resources.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/LayoutCheck.h"

namespace {

// The tests read their own small language files, so their words do not depend on the game's texts.
const std::string kFixtures = std::string(CONTROLROOM_TEST_DIR) + "/fixtures/Languages";

class LanguageFollowersTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(kFixtures));
        changes = LEManager::OnLanguageChanged.Subscribe([this] { ++changed; });
        SpokenLanguage::Install();
        UntranslatedWords::Install();
    }
    void TearDown() override {
        // The callback captures this fixture, while the event is static and outlives it.
        changes.Disconnect();
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        engine::Resources::SetSpokenLanguage({});
        engine::SetUntranslatedWords({});
        EngineFixture::TearDown();
    }
    // The change arrives in a later frame, so frames are run until the counter rises. A failed
    // ASSERT leaves only this helper, not the calling test.
    void SwitchTo(const std::string& code) {
        const int before = changed;
        LEManager::SetCurrentLocSet(code);
        ASSERT_TRUE(RunUntil([&] { return changed > before; }, 10)) << code;
    }
    int changed = 0;
    engine::Subscription changes;
};

// English is the neutral state: both followers go back to empty, so no spoken language is set and
// no word is reported. In Polish the first word found only in the English texts is returned.
TEST_F(LanguageFollowersTest, APolishGameSpeaksPolishAndJudgesEnglishWordsUntilEnglishComesBack) {
    SwitchTo("pl-PL");
    EXPECT_EQ(engine::Resources::SpokenLanguage(), "pl-PL");
    EXPECT_EQ(engine::UntranslatedWordIn("Only in English"), "Only");
    EXPECT_EQ(engine::UntranslatedWordIn("Twoje pieniądze"), "");
    SwitchTo("en-US");
    EXPECT_EQ(engine::Resources::SpokenLanguage(), "");
    EXPECT_EQ(engine::UntranslatedWordIn("Only in English"), "");
}

}  // namespace
