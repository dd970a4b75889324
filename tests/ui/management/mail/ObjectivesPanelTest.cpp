// The objectives tab: a card per objective that is not hidden, its state's
// look, the duties left and the progress bar's clamping; the filter tabs;
// opening the tab marks the cards' objectives seen and lists them newest first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/mail/ObjectivesPanel.h"

namespace {
using S = ObjectiveCompletionState;

// Checks what the objectives tab draws by handing it objectives and reading the card widgets back.
// SetUp builds the tab and subscribes to its shown event; the tests then feed it directly through
// UpdateThisList or through the game's objectives-changed and info-toggled events. Shown gives the
// ids of the visible cards in display order, Card finds the card of one objective, and announced
// keeps the list last sent by the event.
class ObjectivesTab : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        tab = ObjectivesPanel::Build(*controller->gameObject(), *ui->objectivesPanel);
        shown = ObjectivesPanel::OnObjectivePanelShown.Subscribe(
            [this](const std::vector<std::shared_ptr<GenericObjective>>& listed) { announced = listed; });
    }
    void TearDown() override {
        // The callback captures this fixture, so its subscription is dropped before the base
        // fixture is torn down.
        shown = {};
        ManagementFixture::TearDown();
    }
    // An objective whose progress script measures `current` against a goal of 100.
    static std::shared_ptr<GenericObjective> Objective(const std::string& id, S state, float current = 0) {
        auto o = std::make_shared<GenericObjective>();
        o->id = id;
        o->completionState = state;
        // The script is just the number as text, such as "4.000000" for 4, so with a goal of 100
        // the value is also the percentage.
        o->progressCheckFunction = std::to_string(current);
        o->targetValue = 100;
        o->dutiesToComplete = "5";
        return o;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        if (auto root = tab->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* card = dynamic_cast<ObjectiveLabel*>(root->GetChild(i)); card && card->activeSelf() && card->Element)
                    ids.push_back(card->Element->id);
        return ids;
    }
    ObjectiveLabel& Card(const std::shared_ptr<GenericObjective>& o) {
        ObjectiveLabel* card = tab->RowOf(o);
        EXPECT_TRUE(card);
        return *card;
    }
    ObjectivesPanel* tab = nullptr;
    engine::Subscription shown;
    std::vector<std::shared_ptr<GenericObjective>> announced;
};

TEST_F(ObjectivesTab, ACardShowsItsObjectivesStateDutiesLeftAndClampedProgress) {
    // The bar and its text clamp differently: progress 4 draws the bar at 10 but writes 4%, and -5
    // draws 10 but writes 0%. Where barShown is false, bar and percent are not compared.
    struct Case {
        const char* name;
        S state;
        float current;
        bool hasBar;
        const char* status;
        bool barShown;
        float bar;
        const char* percent;
        bool ribbonSuccess, ribbonFailure, dutiesShown;
    } kCases[] = {
        {"a little progress draws the least bar", S::IN_PROGRESS, 4, true, "text.descriptions.InProgress", true, 10, "4%",
         false, false, true},
        {"past the goal stops at the full bar", S::IN_PROGRESS, 130, true, "text.descriptions.InProgress", true, 100,
         "100%", false, false, true},
        {"below nothing writes 0%", S::IN_PROGRESS, -5, true, "text.descriptions.InProgress", true, 10, "0%", false, false,
         true},
        {"no bar while in progress", S::IN_PROGRESS, 50, false, "text.descriptions.InProgress", false, 50, "50%", false,
         false, true},
        {"completed: full bar and the success ribbon", S::COMPLETED, 20, true, "text.descriptions.Success", true, 100,
         "100%", true, false, false},
        {"failed: never a bar", S::FAILED, 20, true, "text.descriptions.MissionFailed", false, 0, "", false, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto objective = Objective(c.name, c.state, c.current);
        objective->hasProgressBar = c.hasBar;
        // Each case on a card used before by an objective of another state.
        auto before = Objective("before", c.state == S::COMPLETED ? S::FAILED : S::COMPLETED);
        // The earlier objective is completed, or failed when the case itself is completed, so a
        // ribbon or tick left over from it would show up in the checks below.
        tab->UpdateThisList({before});
        tab->UpdateThisList({objective});
        ObjectiveLabel& card = Card(objective);
        // The case name doubles as the objective's id, and the title and description keys are
        // built from that id.
        EXPECT_EQ(card.titleText->text, std::string("text.names.") + c.name);
        EXPECT_EQ(card.objectiveText->text, std::string("text.descriptions.") + c.name);
        EXPECT_EQ(card.statusText->text, c.status);
        EXPECT_EQ(card.progressBar->activeSelf(), c.barShown);
        if (c.barShown) {
            EXPECT_FLOAT_EQ(card.progressBar->value(), c.bar);
            EXPECT_EQ(card.progressText->text, c.percent);
        }
        EXPECT_EQ(card.ribbonSuccess->activeSelf(), c.ribbonSuccess);
        EXPECT_EQ(card.ribbonFailure->activeSelf(), c.ribbonFailure);
        EXPECT_EQ(card.checkmarkTicked->activeSelf(), c.ribbonSuccess);
        EXPECT_EQ(card.dutiesLeftText->activeSelf(), c.dutiesShown);
    }
}

TEST_F(ObjectivesTab, DutiesLeftCountFromTheStartingDutyAndNoDeadlineShowsNone) {
    auto objective = Objective("o", S::IN_PROGRESS);
    objective->startedOnDutyNumber = 3;
    objective->dutiesToComplete = "5";
    // Started on duty 3 with 5 duties to complete, the objective runs out at duty 8: on duty 5
    // there are 3 + 5 - 5 = 3 left, on duty 8 none.
    for (auto [duty, left] : {std::pair{5, 3}, std::pair{8, 0}}) {
        game->dutyNumber = duty;
        EXPECT_EQ(ObjectiveLabel::DutiesLeft(*objective), left) << "duty " << duty;
    }
    // The loop left the game on duty 8, so this also checks that a count of zero is still shown;
    // only the no-deadline value hides the text.
    tab->UpdateThisList({objective});
    EXPECT_TRUE(Card(objective).dutiesLeftText->activeSelf());
    objective->dutiesToComplete = std::to_string(GenericObjective::kNoDeadline);
    tab->UpdateThisList({objective});
    EXPECT_FALSE(Card(objective).dutiesLeftText->activeSelf());
}

// Opening lists the game's objectives newest first, marks them seen and
// announces them, and shows the in-progress tab; a change of the objectives
// meanwhile lists them in the given order. Hidden objectives get no card.
TEST_F(ObjectivesTab, OpeningMarksTheCardsSeenAndShowsTheInProgressTab) {
    auto first = Objective("first", S::IN_PROGRESS);
    auto done = Objective("done", S::COMPLETED);
    auto failed = Objective("failed", S::FAILED);
    auto hidden = Objective("hidden", S::IN_PROGRESS);
    hidden->isHidden = true;
    auto latest = Objective("latest", S::IN_PROGRESS);
    game->allObjectives = {first, done, failed, hidden, latest};

    // The tab has not been opened yet, so this lists the cards without marking anything seen.
    LevelDataHelper::GameObjectivesChanged.Invoke(game->allObjectives);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"first", "done", "failed", "latest"})) << "the given order, all tab";
    EXPECT_FALSE(first->seen);

    // Opening reverses the game's order, leaves out the hidden objective and switches the filter
    // from all to in progress.
    ManagementController::InfoToggled.Invoke(InfoType::OBJECTIVES);
    EXPECT_EQ(tab->filter, ObjectivesPanel::IN_PROGRESS);
    EXPECT_TRUE(tab->uncompletedToggle->IsToggled());
    EXPECT_FALSE(tab->allToggle->IsToggled());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"latest", "first"})) << "newest first, in progress only";
    for (const auto& o : {first, done, failed, latest}) EXPECT_TRUE(o->seen) << o->id << ": hidden by the tab, still listed";
    EXPECT_FALSE(hidden->seen);
    // The event carries the whole list, including the completed and failed objectives that the
    // current filter hides. The pointers are compared, so these must be the same objects, not
    // copies.
    EXPECT_EQ(announced, (std::vector<std::shared_ptr<GenericObjective>>{latest, failed, done, first}));

    struct Case {
        // A pointer to member lets each case name the toggle to press on the panel.
        std::unique_ptr<UiToggler> ObjectivesPanel::*tab;
        std::vector<std::string> shown;
    } kCases[] = {{&ObjectivesPanel::completedToggle, {"done"}},
                  {&ObjectivesPanel::allToggle, {"latest", "failed", "done", "first"}},
                  {&ObjectivesPanel::uncompletedToggle, {"latest", "first"}}};
    // The tab starts on in progress, and the cases are ordered so that each press selects a filter
    // other than the current one.
    for (const Case& c : kCases) {
        (tab->*c.tab)->ToggleTarget();
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST(ObjectivesTexts, EveryKeyTheTabShowsHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    // Stops here if the file cannot be opened, since parsing an unreadable stream would throw
    // instead.
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    for (const char* key : {"text.descriptions.InProgress", "text.descriptions.DutiesLeft", "text.descriptions.Success",
                            "text.descriptions.MissionFailed", "text.descriptions.All", "text.descriptions.Completed"}) {
        // Must be an ASSERT: the json is const, and indexing a const object with an absent key is
        // undefined behaviour.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
    // The duties-left text needs the {0} placeholder, or there would be no place in it for the
    // number.
    EXPECT_NE(texts["text.descriptions.DutiesLeft"].get<std::string>().find("{0}"), std::string::npos);
}

}  // namespace
