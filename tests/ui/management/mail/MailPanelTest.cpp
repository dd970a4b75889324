// The mail tab: rows in the mailbox's order with their texts, marks and
// dates; opening and closing by clicks (one open at a time); the unread and
// read tabs and when a read mail moves between them; deleted mails; the
// next-tip button; reply options and the answer area. The screen's unread-mail
// and new-objective badges.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"
#include "model/duty/GameManager.h"
#include "model/story/GenericObjective.h"
#include "model/story/MailType.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/notifications/ManagementBadges.h"
#include "ui/management/objectives/ObjectivesPanel.h"

namespace {

std::shared_ptr<MailType> Type(const std::string& id, int contents, int options) {
    auto type = std::make_shared<MailType>();
    type->id = id;
    for (int i = 0; i < contents; ++i) type->content.push_back(std::make_shared<MailContent>());
    std::shared_ptr<MailOption>* slots[] = {&type->option1, &type->option2, &type->option3};
    for (int i = 0; i < options; ++i) *slots[i] = std::make_shared<MailOption>();
    return type;
}

class MailTab : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        savedTypes = GameContent::instance().allMailTypes;
        GameContent::instance().allMailTypes = {Type("mail_tipMobile", 2, 0), Type("mail_one", 1, 1),
                                                Type("mail_two", 1, 2), Type("mail_three", 1, 3),
                                                Type("mail_plain", 1, 0)};
        tab = MailPanel::Build(*controller->gameObject(), *ui->mailPanel);
        // The screen shown, on the mail tab: its buttons take clicks.
        controller->ShowManagementUI();
        ui->mailPanel->SetActive(true);
    }
    void TearDown() override {
        GameContent::instance().allMailTypes = savedTypes;
        ManagementFixture::TearDown();
    }
    std::shared_ptr<MailInstance> Mail(const std::string& id, bool seen = false) {
        auto m = std::make_shared<MailInstance>();
        m->id = id;
        m->seen = seen;
        m->dutyNr = 4;
        m->monthNr = 7;
        return m;
    }
    // Delivered newest first, as the mailbox keeps them.
    void Deliver(std::vector<std::shared_ptr<MailInstance>> mails) {
        game->mails = std::move(mails);
        LevelDataHelper::MailsUpdated.Invoke(game->mails);
    }
    MailLabel& Row(const std::shared_ptr<MailInstance>& m) {
        for (MailLabel* row : tab->Rows())
            if (row->mail == m) return *row;
        ADD_FAILURE() << "no row for " << m->id;
        return *tab->Rows().front();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (MailLabel* row : tab->Rows())
            if (row->activeSelf()) ids.push_back(row->mail->id);
        return ids;
    }
    std::vector<std::string> Open() const {
        std::vector<std::string> ids;
        for (MailLabel* row : tab->Rows())
            if (row->collapseCtrl->IsExpanded()) ids.push_back(row->mail->id);
        return ids;
    }
    void Click(const std::shared_ptr<MailInstance>& m) { Row(m).button->Press(); }

    std::vector<std::shared_ptr<MailType>> savedTypes;
    MailPanel* tab = nullptr;
};

TEST_F(MailTab, ARowShowsItsMailsTextsDateAndMarks) {
    auto important = Mail("mail_one");
    important->important = true;
    auto read = Mail("mail_plain", true);
    read->important = true;
    auto plain = Mail("mail_two");
    Deliver({important, read, plain});
    MailLabel& row = Row(important);
    EXPECT_EQ(row.subject->text, "mailTypes.mail_one.title");
    EXPECT_EQ(row.from->text, "mailTypes.mail_one.from");
    EXPECT_EQ(row.contentPreview->text, "mailTypes.mail_one.body");
    EXPECT_FALSE(row.monthTxt->text.empty());
    EXPECT_TRUE(row.spriteObject->activeSelf());
    EXPECT_EQ(row.spriteObject->alpha, MailLabel::UNREAD_IMPORTANT_COLOR.a);
    EXPECT_EQ(row.mailBackground->color.a, 1);
    EXPECT_EQ(Row(read).spriteObject->alpha, MailLabel::READ_IMPORTANT_COLOR.a);
    EXPECT_FLOAT_EQ(Row(read).mailBackground->color.a, 0.2f) << "a read mail's row fades";
    EXPECT_FALSE(Row(plain).spriteObject->activeSelf());
    std::vector<std::string> order;
    for (MailLabel* r : tab->Rows()) order.push_back(r->mail->id);
    EXPECT_EQ(order, (std::vector<std::string>{"mail_one", "mail_plain", "mail_two"})) << "the mailbox's order";
}

TEST_F(MailTab, AClickOpensAMailAndClosesTheOthersAClickOnTheOpenOneClosesIt) {
    auto a = Mail("mail_plain"), b = Mail("mail_two");
    Deliver({a, b});
    EXPECT_TRUE(Open().empty());
    Click(a);
    EXPECT_EQ(Open(), std::vector<std::string>{"mail_plain"});
    EXPECT_TRUE(a->seen);
    EXPECT_TRUE(a->isOpened);
    Click(b);
    EXPECT_EQ(Open(), std::vector<std::string>{"mail_two"});
    EXPECT_FALSE(a->isOpened);
    Click(b);
    EXPECT_TRUE(Open().empty());
    // Reopening the tab shows every mail closed.
    Click(a);
    ManagementController::InfoToggled.Invoke(InfoType::MAIL);
    EXPECT_TRUE(Open().empty());
}

// The unread tab keeps a mail just read until the next filter pass; the read
// tab shows only read mails; a deleted mail shows under neither.
TEST_F(MailTab, TheTabsSplitUnreadAndReadMailsAndADeletedMailNeverShows) {
    auto unread = Mail("mail_plain"), read = Mail("mail_two", true), gone = Mail("mail_one");
    gone->deleted = true;
    Deliver({unread, read, gone});
    ManagementController::InfoToggled.Invoke(InfoType::MAIL);
    EXPECT_EQ(tab->filter, MailFilter::UNREAD);
    EXPECT_EQ(Shown(), std::vector<std::string>{"mail_plain"});
    Click(unread);
    EXPECT_EQ(Shown(), std::vector<std::string>{"mail_plain"}) << "stays until the next filter pass";
    tab->readToggle->ToggleTarget();
    EXPECT_EQ(tab->filter, MailFilter::READ);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"mail_plain", "mail_two"}));
    EXPECT_TRUE(Open().empty()) << "a change of tab closes every mail";
    tab->unreadToggle->ToggleTarget();
    EXPECT_TRUE(Shown().empty());

    tab->readToggle->ToggleTarget();
    Row(read).deleteBtn->Press();
    EXPECT_TRUE(read->deleted);
    EXPECT_EQ(game->mails.size(), 3u) << "a deleted mail stays in the mailbox";
    EXPECT_FALSE(Row(read).activeSelf()) << "hidden at once";
    ManagementController::InfoToggled.Invoke(InfoType::MAIL);
    EXPECT_EQ(Shown(), std::vector<std::string>{"mail_plain"});
}

TEST_F(MailTab, TheNextTipButtonShowsInTheOpenTipMailWhileTipsRemain) {
    auto tip = Mail("mail_tipMobile"), other = Mail("mail_plain");
    Deliver({tip, other});
    MailLabel& row = Row(tip);
    EXPECT_FALSE(row.nextTipGO->activeSelf()) << "closed";
    Click(other);
    EXPECT_FALSE(Row(other).nextTipGO->activeSelf()) << "not the tip mail";
    Click(tip);
    EXPECT_TRUE(row.nextTipGO->activeSelf());
    const float withButton = row.collapseCtrl->maxHeight;
    Click(tip);
    EXPECT_FALSE(row.nextTipGO->activeSelf()) << "closed again";

    // Both tips delivered: none left to send. The list's update opens the
    // opened mail again.
    auto second = Mail("mail_tipMobile");
    Deliver({second, tip, other});
    EXPECT_TRUE(row.collapseCtrl->IsExpanded());
    EXPECT_FALSE(row.nextTipGO->activeSelf());
    EXPECT_FLOAT_EQ(row.collapseCtrl->maxHeight, withButton - MailLabel::buttonHeight - MailLabel::OBJECTS_SPACING);
}

TEST_F(MailTab, RepliesShowAButtonEachAndTheirAreaKeepsItsHeightOnceAnswered) {
    const struct {
        const char* id;
        int options;
        float area;
    } kCases[] = {{"mail_plain", 0, 0}, {"mail_one", 1, 35}, {"mail_two", 2, 75}, {"mail_three", 3, 115}};
    for (const auto& c : kCases) {
        auto m = Mail(c.id);
        Deliver({m});
        MailLabel& row = Row(m);
        EXPECT_FLOAT_EQ(row.AnswersHeight(), c.area) << c.id;
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(row.answerButtons[static_cast<std::size_t>(n)]->activeSelf(), n < c.options) << c.id << " " << n;
            if (n < c.options) {
                auto* caption = dynamic_cast<engine::Text*>(row.answerButtons[static_cast<std::size_t>(n)]->Find("Text"));
                ASSERT_TRUE(caption);
                EXPECT_EQ(caption->text, std::string("mailTypes.") + c.id + ".option" + std::to_string(n + 1));
            }
        }
    }
    auto m = Mail("mail_two");
    Deliver({m});
    Click(m);
    MailLabel& row = Row(m);
    const float open = row.collapseCtrl->maxHeight;
    row.answerButtons[1]->Press();
    EXPECT_EQ(m->usedOption, 2);
    EXPECT_FLOAT_EQ(row.AnswersHeight(), 75) << "an answered mail keeps its area";
    EXPECT_FLOAT_EQ(row.collapseCtrl->layoutElement.preferredHeight, row.collapseCtrl->maxHeight);
    EXPECT_LT(row.collapseCtrl->maxHeight, open) << "the buttons are gone from the open mail";
}

TEST(MailTexts, EveryKeyTheTabShowsHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    for (const char* key : {"text.descriptions.dutyNumber", "text.descriptions.Unread", "text.descriptions.Read",
                            "text.descriptions.NextTip"}) {
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
    EXPECT_NE(texts["text.descriptions.dutyNumber"].get<std::string>().find("{0}"), std::string::npos);
}

class Badges : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
    }
    ManagementBadges* Build() {
        return ManagementBadges::Build(*controller->gameObject(), *controller->mailPanelButton,
                                       *controller->objectivesPanelButton);
    }
    static std::shared_ptr<MailInstance> Mail(bool seen, bool deleted) {
        auto m = std::make_shared<MailInstance>();
        m->seen = seen;
        m->deleted = deleted;
        return m;
    }
    static std::shared_ptr<GenericObjective> Objective(bool seen, bool hidden) {
        auto o = std::make_shared<GenericObjective>();
        o->seen = seen;
        o->isHidden = hidden;
        return o;
    }
};

TEST_F(Badges, TheMailBadgeCountsMailsNeitherSeenNorDeleted) {
    game->mails = {Mail(false, false), Mail(true, false)};
    ManagementBadges* badges = Build();
    EXPECT_TRUE(badges->messages.Shown()) << "the loaded game's mails at the start";
    EXPECT_EQ(badges->messages.text->text, "1");
    const struct {
        const char* what;
        std::vector<std::shared_ptr<MailInstance>> mails;
        const char* count;  // null: hidden
    } kCases[] = {
        {"only seen or deleted", {Mail(true, false), Mail(false, true), Mail(true, true)}, nullptr},
        {"no mails", {}, nullptr},
        {"two unread, one deleted", {Mail(false, false), Mail(false, true), Mail(false, false)}, "2"},
    };
    for (const auto& c : kCases) {
        LevelDataHelper::MailsUpdated.Invoke(c.mails);
        EXPECT_EQ(badges->messages.Shown(), c.count != nullptr) << c.what;
        if (c.count) {
            EXPECT_EQ(badges->messages.text->text, c.count) << c.what;
        }
    }
    engine::LogCapture log;
    LevelDataHelper::MailsUpdated.Invoke({nullptr, Mail(false, false)});
    EXPECT_EQ(badges->messages.text->text, "1") << "an empty entry is skipped";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MessageCounter UpdateCounter mails[0] == null"));
}

TEST_F(Badges, TheObjectivesBadgeCountsUnseenVisibleObjectivesAndHidesOnceTheTabShowsThem) {
    game->allObjectives = {Objective(false, false), Objective(false, true), Objective(false, false),
                           Objective(true, false)};
    ManagementBadges* badges = Build();
    EXPECT_TRUE(badges->objectives.Shown());
    EXPECT_EQ(badges->objectives.text->text, "2");
    LevelDataHelper::GameObjectivesChanged.Invoke({Objective(true, false), Objective(false, true)});
    EXPECT_FALSE(badges->objectives.Shown()) << "all seen or hidden";
    LevelDataHelper::GameObjectivesChanged.Invoke({Objective(false, false)});
    EXPECT_TRUE(badges->objectives.Shown());

    // The objectives tab opening marks its cards seen and announces them.
    ObjectivesPanel::Build(*controller->gameObject(), *ui->objectivesPanel);
    ManagementController::InfoToggled.Invoke(InfoType::OBJECTIVES);
    EXPECT_FALSE(badges->objectives.Shown());
}

}  // namespace
