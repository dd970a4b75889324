// The credits' run: the 2-second start, one card per author, the voices page,
// the closing text and the one stopped announcement; holding Space, the skip
// button, the overlay that removes itself, and the credits after a game's end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/GameState.h"
#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/credits/Credits.h"
#include "services/credits/CreditsManager.h"

namespace {

namespace fs = std::filesystem;

// Steps the credits frame by frame and checks which page is up at a given moment, what holds or
// ends the run, and that its end is announced once. The pages follow each other by elapsed time;
// the end, reached by time or by the skip button, goes out through the static OnCreditsStopped,
// which drops its subscribers as it fires. Later tests cover the return to the menu, the packaged
// texts and the backers parser. TwoAuthors puts a nameless person between two named ones, so a
// test that uses it also passes through the filter.
AuthorsLibrary TwoAuthors() {
    return AuthorsLibrary::FromJson(R"({"creditPersons": [
        {"personName": "Ada", "positionKey": "CREDITS_TEAM"},
        {"personName": "", "positionKey": "nameless"},
        {"personName": "Grace", "positionKey": "CREDITS_MAP_DATA"}]})");
}

class CreditsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        stops = Credits::OnCreditsStopped.Subscribe([this] { ++stopped; });
    }
    void TearDown() override {
        // The event is static and the subscribed lambda captures this fixture. A test that
        // finishes before the credits stop would otherwise leave a subscriber pointing at a
        // destroyed object.
        Credits::OnCreditsStopped.Clear();
        EngineFixture::TearDown();
    }
    // Adding a half rounds to the nearest frame. A bare cast could lose a frame when the float
    // quotient lands just below a whole number.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }
    // A page without an object counts as not shown, so the question may be asked at any time.
    static bool Shown(const CreditsPage& page) { return page.object && page.object->activeSelf(); }
    // The key keeps its injected state until the opposite is injected, which lets a hold span many
    // frames.
    static void Space(bool down) { engine::Input::InjectKey(engine::Input::KeyFromName("Space"), down); }

    engine::Subscription stops;
    int stopped = 0;
};

TEST_F(CreditsTest, TheCreditsShowEachAuthorThenTheVoicesAndTheClosingTextAndStopOnce) {
    Credits* credits = Credits::Create(TwoAuthors());
    ASSERT_EQ(credits->authorsLibrary.creditPersons.size(), 2u) << "a person without a name is left out";
    EXPECT_TRUE(Credits::show);
    RunSeconds(1.5f);
    EXPECT_FALSE(Shown(credits->authorsDirector)) << "nothing during the first two seconds";

    // The checks fall at 2.5, 5.5, 8.5 and 11.5 seconds from the start, one page further each
    // time: Ada, Grace, the voices, the closing text. The last one, at 15.5 seconds, finds the run
    // over.
    RunSeconds(1.0f);
    ASSERT_TRUE(Shown(credits->authorsDirector));
    EXPECT_EQ(credits->fullNameText->text, "Ada");
    RunSeconds(3.0f);
    EXPECT_EQ(credits->fullNameText->text, "Grace");
    RunSeconds(3.0f);
    EXPECT_FALSE(Shown(credits->authorsDirector));
    EXPECT_TRUE(Shown(credits->voiceoverAuthorsDirector));
    RunSeconds(3.0f);
    EXPECT_TRUE(Shown(credits->additionalTextDirector));
    EXPECT_EQ(stopped, 0);
    RunSeconds(4.0f);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Credits::OnCreditsStopped.SubscriberCount(), 0u) << "each subscription fires once";
}

TEST_F(CreditsTest, WithoutAuthorsTheStartWaitLeadsStraightToTheVoices) {
    Credits* credits = Credits::Create(AuthorsLibrary{});
    // Two frames beyond the two seconds leave room for the change of page after the wait has run
    // out.
    RunSeconds(2.0f + 2 * kStep);
    EXPECT_FALSE(Shown(credits->authorsDirector));
    EXPECT_TRUE(Shown(credits->voiceoverAuthorsDirector));
}

// Held Space keeps the current card however long; released, the run goes on
// where it stopped. A tap during the closing text holds nothing for good.
TEST_F(CreditsTest, HoldingSpaceKeepsThePageAndATapNeverHoldsTheCreditsForGood) {
    Credits* credits = Credits::Create(TwoAuthors());
    RunSeconds(3.0f);
    ASSERT_EQ(credits->fullNameText->text, "Ada");
    Space(true);
    // Twenty seconds is longer than the whole run in the first test, so a hold that merely slowed
    // the pages would show here.
    RunSeconds(20.0f);
    EXPECT_EQ(credits->fullNameText->text, "Ada");
    EXPECT_TRUE(credits->stopped);
    Space(false);
    RunSeconds(2.5f);
    EXPECT_EQ(credits->fullNameText->text, "Grace") << "the card's remaining second, then the next";

    RunSeconds(6.5f);
    ASSERT_TRUE(Shown(credits->additionalTextDirector));
    // Down for two frames and then released: the run must pick up again by itself and reach its
    // stop within the next 4.5 seconds.
    Space(true);
    RunFrames(2);
    Space(false);
    RunSeconds(4.5f);
    EXPECT_EQ(stopped, 1);
}

TEST_F(CreditsTest, ASkipEndsTheOverlayOnceAndLaterStopsFindNobody) {
    Credits* credits = CreditsManager::Get().ShowCredits(true);
    // The overlay destroys itself below, after which the raw pointer must not be used. The handle
    // can still be asked and then gives null.
    engine::Handle<Credits> overlay(credits);
    RunFrames(1);
    ASSERT_TRUE(Credits::show);
    EXPECT_TRUE(credits->videoHolder->activeSelf()) << "the background video was asked for";
    EXPECT_EQ(credits->skipButtonText->text, LEManager::Get("text.descriptions.SKIP_CREDITS"));
    // This shared copy keeps the button alive after the overlay has gone, so that it can be
    // pressed a second time.
    std::shared_ptr<engine::Button> skip = credits->skipButton;
    skip->Press();
    EXPECT_EQ(stopped, 1);
    RunFrames(1);
    EXPECT_FALSE(Credits::show) << "the overlay removed itself";
    EXPECT_FALSE(overlay.Get());
    // The first stop used up the subscription, so neither this press nor the direct call after it
    // raises the count.
    skip->Press();
    Credits::InvokeOnCreditsStopped();
    EXPECT_EQ(stopped, 1);
}

// After a game's end the credits wait for the main menu's scene; that return
// offers no suggested city, and the option is saved before they appear.
TEST_F(CreditsTest, AfterAGameTheCreditsAppearOverTheMenuOnceItHasLoaded) {
    const fs::path user = fs::temp_directory_path() / ("credits_" + std::to_string(::getpid()));
    fs::remove_all(user);
    fs::create_directories(user);
    ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
    // The environment is shared by the whole process; this copy is put back at the end.
    const ConfigEnvironment saved = Config::Environment();
    Config::Environment().userDataFolder = [folder = user.string()] { return folder; };
    // The changed folder takes effect for the loaded settings through a reload.
    Config::instance().Reload();
    // Set to false by hand, so that the true found later must come from the credits' return to the
    // menu.
    Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp = false;

    // Scenes with empty builders: what counts is that a load finishes under the right name,
    // without the real menu being built.
    engine::SceneManager::RegisterScene("CreditsTestLoading", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(MainMenuState::MAIN_MENU_SCENE, [](engine::Scene&) {});
    SummaryCredits summary;
    EXPECT_TRUE(summary.Exists());
    // This call only arms the credits. The loading scene that comes first must not set them off.
    summary.ShowCreditsOnMenuLoaded();
    engine::SceneManager::LoadScene("CreditsTestLoading");
    RunFrames(2);
    EXPECT_FALSE(Credits::show) << "not over the loading screen";
    engine::SceneManager::LoadScene(MainMenuState::MAIN_MENU_SCENE);
    RunFrames(2);
    EXPECT_TRUE(Credits::show);
    EXPECT_TRUE(Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp);
    // Reading the file itself shows that the option was saved and not just changed in memory.
    std::ifstream file(user / "Config" / "playerConfig.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"dontShowSuggestedCityPopUp\": true"), std::string::npos) << text;

    // Once only: the next menu load shows nothing more.
    Credits::InvokeOnCreditsStopped();
    // Gives the overlay a frame to remove itself, so that a true flag after the next load could
    // only mean new credits.
    RunFrames(1);
    engine::SceneManager::LoadScene(MainMenuState::MAIN_MENU_SCENE);
    RunFrames(2);
    EXPECT_FALSE(Credits::show);

    // The old environment goes back before the reload, so that the settings no longer come from
    // the folder deleted below.
    Config::Environment() = saved;
    Config::instance().Reload();
    engine::Paths::Reset();
    fs::remove_all(user);
}

// The packaged people, and every text the credits show, have English texts.
TEST(PackagedCredits, EveryAuthorAndTextTheCreditsShowIsPackaged) {
    // An ifstream does not throw by default, so a missing file comes back as empty text and shows
    // up in the checks that follow.
    auto read = [](const std::string& path) {
        std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/" + path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    const AuthorsLibrary authors = AuthorsLibrary::FromJson(read("Credits/Authors.json"));
    ASSERT_FALSE(authors.creditPersons.empty());
    const nlohmann::json english = nlohmann::json::parse(read("Languages/en-US.json"));
    std::vector<std::string> keys = {"SKIP_CREDITS", "CREDITS_VOICES", "CREDITS_VOICES_NONE", "CREDITS_CLOSING"};
    // An author's position is a text key, not a text, so each one needs an entry in the language
    // file too.
    for (const CreditPerson& person : authors.creditPersons) keys.push_back(person.positionKey);
    for (const std::string& key : keys)
        EXPECT_TRUE(english.contains("text.descriptions." + key)) << key << " has no English text";
    EXPECT_NE(english["text.descriptions.CREDITS_CLOSING"].get<std::string>().find("OpenStreetMap contributors"),
              std::string::npos)
        << "the map data's attribution";
}

}  // namespace

// The backers file of the authoring tool: names split at commas without the
// empty pieces, in file order; an empty file gives none and a missing one throws.
TEST(CreditsBackers, LinesSplitAtCommasKeepOnlyTheNames) {
    const fs::path folder = fs::temp_directory_path() / ("credits_backers_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // In the third case the line break separates names just as the comma does, the empty pieces
    // around "two" and the blank line vanish, and "three" counts although no line break follows
    // it.
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"Ada Wells,,Tom Reyes,\n", {"Ada Wells", "Tom Reyes"}},
        {"", {}},
        {"one\n,two,\n\nthree", {"one", "two", "three"}},
    };
    for (const auto& c : cases) {
        const fs::path file = folder / Credits::kBackersFile;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // ReadBackers opens the file. Opening it anew also empties it of the previous case.
        std::ofstream(file) << c.text;
        EXPECT_EQ(Credits::ReadBackers(file.string()), c.names) << c.text;
    }
    EXPECT_THROW(Credits::ReadBackers((folder / "missing.txt").string()), std::runtime_error);
    fs::remove_all(folder);
}
