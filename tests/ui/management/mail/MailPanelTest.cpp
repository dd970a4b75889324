// The mail tab: rows in the mailbox's order with their texts, marks and
// dates; opening and closing by clicks (one open at a time); the unread and
// read tabs and when a read mail moves between them; deleted mails; the
// next-tip button; reply options and the answer area; the portrait or icon,
// the attachments and the compact rows. The screen's unread-mail,
// new-objective, weather and career-points badges.
#include <gtest/gtest.h>

#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/assets/AssetLibrary.h"
#include "foundation/assets/TmpTextResorces.h"
#include "model/catalogue/GameContent.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/people/PersonDetails.h"
#include "model/story/mail/MailData.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/StoryServices.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailType.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/shell/ManagementBadges.h"
#include "ui/management/mail/ObjectivesPanel.h"
#include "tests/model/story/mail/RecordingStory.h"

namespace {

// Builds a mail type of which only the id and the numbers of contents and options matter; the
// parts themselves are empty. At most three options may be asked for, since a fourth would run
// past the slots array.
std::shared_ptr<MailType> Type(const std::string& id, int contents, int options) {
    auto type = std::make_shared<MailType>();
    type->id = id;
    for (int i = 0; i < contents; ++i) type->content.push_back(std::make_shared<MailContent>());
    std::shared_ptr<MailOption>* slots[] = {&type->option1, &type->option2, &type->option3};
    for (int i = 0; i < options; ++i) *slots[i] = std::make_shared<MailOption>();
    return type;
}

// The packaged data folder, so the asset library finds the packaged pictures.
void UsePackagedData() {
    // An ASSERT that fails in a void helper returns from the helper alone, so the calling test
    // carries on after the failure is recorded.
    ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "/mail_tab_user", CONTROLROOM_DATA_DIR));
    TmpTextResorces::Reset();
}

// Fills the mail tab with known types and mails, then reads the result back from its rows. The
// tests reach the panel as the game does, through the mail update event and button presses.
class MailTab : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        UsePackagedData();
        // The types live in a singleton shared with other tests. They are saved here and put back
        // in TearDown.
        savedTypes = GameContent::instance().allMailTypes;
        auto icon = Type("mail_icon", 1, 0);
        icon->iconId = "weather_icon";
        // The numbers are contents and options. The tip type has two contents, which stand for two
        // tips, and mail_one, mail_two and mail_three have as many reply options as their names
        // say.
        GameContent::instance().allMailTypes = {Type("mail_tipMobile", 2, 0), Type("mail_one", 1, 1),
                                                Type("mail_two", 1, 2), Type("mail_three", 1, 3),
                                                Type("mail_plain", 1, 0), icon};
        tab = MailPanel::Build(*controller->gameObject(), *ui->mailPanel);
        // The screen shown, on the mail tab: its buttons take clicks.
        controller->ShowManagementUI();
        ui->mailPanel->SetActive(true);
    }
    void TearDown() override {
        GameContent::instance().allMailTypes = savedTypes;
        ManagementFixture::TearDown();
        // The paths are reset last, after the base fixture has taken down the screen that was
        // built on the packaged data.
        engine::Paths::Reset();
    }
    // A mail is tied to its type by the id alone, so the id must be one of those registered in
    // SetUp. The duty and month are arbitrary but set, so that a date can be written.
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
        // The parameter has been moved from by now, so the event must pass the game's own list.
        // The game is updated before the event, which lets a listener read either one.
        LevelDataHelper::MailsUpdated.Invoke(game->mails);
    }
    // Rows are matched by mail object and not by id, so two mails of one type can be told apart.
    MailLabel& Row(const std::shared_ptr<MailInstance>& m) {
        for (MailLabel* row : tab->Rows())
            if (row->mail == m) return *row;
        ADD_FAILURE() << "no row for " << m->id;
        // After the recorded failure some valid row has to be returned, because the result is a
        // reference. This needs at least one row, so Row must not be called on an empty list.
        return *tab->Rows().front();
    }
    // Reads each row's own active flag, so the result reflects the filter of the tab and not
    // whether the panel around it is visible.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (MailLabel* row : tab->Rows())
            if (row->activeSelf()) ids.push_back(row->mail->id);
        return ids;
    }
    // Lists the expanded rows whether shown or hidden, so a mail left open on a hidden row would
    // be noticed.
    std::vector<std::string> Open() const {
        std::vector<std::string> ids;
        for (MailLabel* row : tab->Rows())
            if (row->collapseCtrl->IsExpanded()) ids.push_back(row->mail->id);
        return ids;
    }
    // Goes through the button and not the row's action, so it depends on SetUp having shown the
    // screen.
    void Click(const std::shared_ptr<MailInstance>& m) { Row(m).button->Press(); }

    std::vector<std::shared_ptr<MailType>> savedTypes;
    MailPanel* tab = nullptr;
};

// Three mails cover the combinations: important and unread, important and read, and neither
// important nor read. The mark's transparency and the background's show different things,
// importance and the read state.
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
    // The mark is for important mails; an ordinary one hides it even though it is unread.
    EXPECT_FALSE(Row(plain).spriteObject->activeSelf());
    std::vector<std::string> order;
    for (MailLabel* r : tab->Rows()) order.push_back(r->mail->id);
    EXPECT_EQ(order, (std::vector<std::string>{"mail_one", "mail_plain", "mail_two"})) << "the mailbox's order";
}

// At most one mail is open at any time. The label's expansion and the mail's isOpened flag must
// change together, so both are checked after a click.
TEST_F(MailTab, AClickOpensAMailAndClosesTheOthersAClickOnTheOpenOneClosesIt) {
    auto a = Mail("mail_plain"), b = Mail("mail_two");
    Deliver({a, b});
    EXPECT_TRUE(Open().empty());
    Click(a);
    EXPECT_EQ(Open(), std::vector<std::string>{"mail_plain"});
    // Opening is what marks a mail as read; there is no separate step for it.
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
    // The deleted mail is also unread, so it would appear on the unread tab if deletion were not
    // checked.
    gone->deleted = true;
    Deliver({unread, read, gone});
    ManagementController::InfoToggled.Invoke(InfoType::MAIL);
    EXPECT_EQ(tab->filter, MailFilter::UNREAD);
    EXPECT_EQ(Shown(), std::vector<std::string>{"mail_plain"});
    Click(unread);
    EXPECT_EQ(Shown(), std::vector<std::string>{"mail_plain"}) << "stays until the next filter pass";
    // Changing the tab runs the filter, and the mail just read now moves over beside the one read
    // earlier.
    tab->readToggle->ToggleTarget();
    EXPECT_EQ(tab->filter, MailFilter::READ);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"mail_plain", "mail_two"}));
    EXPECT_TRUE(Open().empty()) << "a change of tab closes every mail";
    tab->unreadToggle->ToggleTarget();
    // The click above turned the last unread mail into a read one, so this tab is now empty.
    EXPECT_TRUE(Shown().empty());

    tab->readToggle->ToggleTarget();
    Row(read).deleteBtn->Press();
    EXPECT_TRUE(read->deleted);
    EXPECT_EQ(game->mails.size(), 3u) << "a deleted mail stays in the mailbox";
    // Pressing delete hides the row directly, without waiting for a filter pass. The mail itself
    // is only flagged and not taken out of the list.
    EXPECT_FALSE(Row(read).activeSelf()) << "hidden at once";
    ManagementController::InfoToggled.Invoke(InfoType::MAIL);
    // This mail has been read by now, so its showing also means the tab stayed on READ when it was
    // opened again. The deleted mail is still stored and must be filtered out.
    EXPECT_EQ(Shown(), std::vector<std::string>{"mail_plain"});
}

// The tip type has two contents. With one tip mail delivered a second tip remains and the button
// shows; with two delivered none remains. The mail must also be open.
TEST_F(MailTab, TheNextTipButtonShowsInTheOpenTipMailWhileTipsRemain) {
    auto tip = Mail("mail_tipMobile"), other = Mail("mail_plain");
    Deliver({tip, other});
    MailLabel& row = Row(tip);
    EXPECT_FALSE(row.nextTipGO->activeSelf()) << "closed";
    Click(other);
    EXPECT_FALSE(Row(other).nextTipGO->activeSelf()) << "not the tip mail";
    Click(tip);
    EXPECT_TRUE(row.nextTipGO->activeSelf());
    // The height is noted while the button is there, to be compared once the last tip has arrived.
    const float withButton = row.collapseCtrl->maxHeight;
    Click(tip);
    EXPECT_FALSE(row.nextTipGO->activeSelf()) << "closed again";

    // Both tips delivered: none left to send. The list's update opens the
    // opened mail again.
    auto second = Mail("mail_tipMobile");
    // The row reference taken earlier is used again after this delivery, so the test relies on the
    // list keeping the label of a mail that is still in it.
    Deliver({second, tip, other});
    EXPECT_TRUE(row.collapseCtrl->IsExpanded());
    EXPECT_FALSE(row.nextTipGO->activeSelf());
    // Losing the button must give back its height and also the gap that kept it apart, or the open
    // mail would end in an empty strip.
    EXPECT_FLOAT_EQ(row.collapseCtrl->maxHeight, withButton - MailLabel::buttonHeight - MailLabel::OBJECTS_SPACING);
}

// The reply area grows by 40 per further option: 35 for one, 35 + 40 = 75 for two and 75 + 40 =
// 115 for three. With no option it takes no room.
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
            // A label has three buttons whatever the type, and those beyond the type's options are
            // switched off.
            EXPECT_EQ(row.answerButtons[static_cast<std::size_t>(n)]->activeSelf(), n < c.options) << c.id << " " << n;
            if (n < c.options) {
                auto* caption = dynamic_cast<engine::Text*>(row.answerButtons[static_cast<std::size_t>(n)]->Find("Text"));
                ASSERT_TRUE(caption);
                // Buttons are counted from 0 and the text keys from 1, so the first button shows
                // the key ending in option1.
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
    // The used option is stored counting from 1, so the button at index 1 gives 2.
    EXPECT_EQ(m->usedOption, 2);
    EXPECT_FLOAT_EQ(row.AnswersHeight(), 75) << "an answered mail keeps its area";
    // The row is already open when the answer is given, so its current height must follow the new
    // maximum at once. Otherwise it would keep the old height until reopened.
    EXPECT_FLOAT_EQ(row.collapseCtrl->layoutElement.preferredHeight, row.collapseCtrl->maxHeight);
    EXPECT_LT(row.collapseCtrl->maxHeight, open) << "the buttons are gone from the open mail";
}

// Makes a sender whose portrait is a blank 4 by 4 picture. The sprite's name is the part that
// matters, since tests recognise the portrait by it.
std::shared_ptr<PersonDetails> Sender(const std::string& face) {
    auto sender = std::make_shared<PersonDetails>();
    sender->photo = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
    sender->photo->name = face;
    return sender;
}

// Without a sender the type's icon (or the unknown one) stands on the icon
// background; with one, the type's icon still wins over the sender's portrait.
TEST_F(MailTab, TheRowShowsTheTypesIconOnTheBackgroundOrTheSendersPortrait) {
    const struct {
        const char* type;
        bool sender;
        const char* icon;  // null: the sender's portrait
    } kCases[] = {
        {"mail_plain", false, "unknown_icon"},
        {"mail_icon", false, "weather_icon"},
        {"mail_icon", true, "weather_icon"},
        {"mail_plain", true, nullptr},
    };
    // Two of the mails share a type and differ only by the sender, and this happens for both
    // types. Row can still find the right label because it compares objects.
    std::vector<std::shared_ptr<MailInstance>> mails;
    for (const auto& c : kCases) {
        auto m = Mail(c.type);
        m->mailData = std::make_shared<MailData>();
        if (c.sender) m->mailData->sender = Sender("face");
        mails.push_back(m);
    }
    Deliver(mails);
    const auto background = AssetLibrary::Main().mailIconLibrary.GetBackground();
    ASSERT_TRUE(background) << "the packaged icon background";
    for (std::size_t i = 0; i < mails.size(); ++i) {
        const auto& c = kCases[i];
        SCOPED_TRACE(std::string(c.type) + (c.sender ? " with a sender" : " without a sender"));
        MailLabel& row = Row(mails[i]);
        EXPECT_TRUE(row.PersonImage->activeSelf());
        if (c.icon) {
            // The background is compared as the same sprite object, and the icon on top by its
            // name.
            EXPECT_EQ(row.PersonImage->sprite, background);
            ASSERT_TRUE(row.personIcon->activeSelf() && row.personIcon->sprite);
            EXPECT_EQ(row.personIcon->sprite->name, c.icon);
        } else {
            ASSERT_TRUE(row.PersonImage->sprite);
            EXPECT_EQ(row.PersonImage->sprite->name, "face");
            // With a portrait the separate icon must be off, or it would cover the face.
            EXPECT_FALSE(row.personIcon->activeSelf());
        }
    }
}

// Views are made when the mail opens, stacked from the area's top 5 apart; a
// picture that cannot be read (missing, or a name leaving the folder) stays
// empty with no height and logs its name.
TEST_F(MailTab, AnOpenMailsAttachmentsStackFromTheTopAndAnUnreadableOneStaysEmpty) {
    auto m = Mail("mail_plain");
    // The good picture is listed twice around a missing one, so the stacking is also checked after
    // an empty view. The last name climbs out of the folder to a file that does exist, and must
    // still be refused.
    for (const char* file : {"new_vehicle.png", "missing.png", "new_vehicle.png", "../Languages/en-US.json"}) {
        auto attachment = std::make_shared<MailAttachment>();
        attachment->id = file;
        m->attachments.push_back(attachment);
    }
    Deliver({m});
    MailLabel& row = Row(m);
    EXPECT_TRUE(row.attachments.empty()) << "nothing is read before the mail opens";
    // The capture starts before the mail is opened, because that is when the pictures are read and
    // the errors logged.
    engine::LogCapture log;
    row.ButtonAction();
    ASSERT_EQ(row.attachments.size(), 4u);
    const float heights[] = {150, 0, 150, 0};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(row.attachments[i]->Height(), heights[i]) << i;
    EXPECT_EQ(row.attachments[0]->attachmentImage->sizeDelta.x, 240) << "the picture keeps its width";
    // The sum is 315. An empty view has no height but keeps its gap, so four views always have
    // three gaps of 5 between them.
    const float area = 150 + 5 + 0 + 5 + 150 + 5 + 0;
    EXPECT_EQ(row.attachmentElement->layoutElement.preferredHeight, area);
    // Centres from the area's middle: the first view's top at the area's top.
    const float centres[] = {area / 2 - 75, area / 2 - 150 - 5, area / 2 - 150 - 5 - 5 - 75, -area / 2};
    // With half the area at 157.5 the centres are 82.5, 2.5, -77.5 and -157.5. A view with no
    // height has its centre on its own edge, so the last one lies exactly on the bottom of the
    // area.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(row.attachments[i]->anchoredPosition.y, centres[i]) << i;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error while loading attachment file=missing.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error while loading attachment file=../Languages/en-US.json"));
    EXPECT_GE(row.collapseCtrl->maxHeight, area) << "the open height holds the pictures";

    // Delivering no mails at all must remove the rows and not just hide them.
    Deliver({});
    EXPECT_TRUE(tab->Rows().empty());
}

// The all tab swaps the list for compact rows of every mail not deleted; a
// compact row opens its mail as the full row does and follows the pointer.
TEST_F(MailTab, TheAllTabListsEveryMailAsACompactRow) {
    // One mail is read, one unread and one deleted. The first two must be listed together here,
    // although the other tabs would keep them apart.
    auto read = Mail("mail_plain", true), unread = Mail("mail_one"), deleted = Mail("mail_two");
    deleted->deleted = true;
    read->mailData = std::make_shared<MailData>();
    read->mailData->sender = Sender("face");
    Deliver({unread, read, deleted});
    tab->allToggle->SetState(true);
    tab->UpdateToggleState();
    // Both lists exist side by side and only one is active. They are held by weak handles, hence
    // the lock before each look.
    ASSERT_TRUE(tab->headlines.listObject.lock()->activeSelf());
    EXPECT_FALSE(tab->listObject.lock()->activeSelf());
    std::vector<MailHeadlineLabel*> rows;
    // Inactive compact rows are left out before counting, since a row for the deleted mail may
    // exist but must not be visible.
    for (MailHeadlineLabel* row : tab->HeadlineRows())
        if (row->activeSelf()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u) << "the deleted mail never shows";
    EXPECT_EQ(rows[0]->mail, unread);
    EXPECT_EQ(rows[1]->mail, read);
    EXPECT_FALSE(rows[0]->PersonImage->activeSelf()) << "no sender, no portrait";
    ASSERT_TRUE(rows[1]->PersonImage->activeSelf());
    EXPECT_EQ(rows[1]->PersonImage->sprite->name, "face");

    rows[0]->OnPointerEnter();
    // The highlight has three levels in this test: 0 for none, 1 under the pointer and 2 for the
    // opened mail.
    EXPECT_EQ(rows[0]->highlightState, 1);
    rows[0]->ButtonAction();
    EXPECT_TRUE(unread->seen && unread->isOpened);
    EXPECT_EQ(rows[0]->highlightState, 2) << "selected outranks the pointer";
    EXPECT_TRUE(rows[0]->collapseCtrl->IsExpanded());
    rows[1]->ButtonAction();
    EXPECT_FALSE(rows[0]->collapseCtrl->IsExpanded()) << "opening one closes the other";
    rows[0]->OnPointerExit();
    // The row was closed by opening the other one, so nothing holds its highlight when the pointer
    // leaves. Had it still been open, the selected level would have outranked this.
    EXPECT_EQ(rows[0]->highlightState, 0);

    tab->allToggle->SetState(false);
    // The toggle's state is set first and the panel then told to read it; this call is what swaps
    // the lists back.
    tab->UpdateToggleState();
    EXPECT_TRUE(tab->listObject.lock()->activeSelf());
}

// Checks pictures against the packaged data on a plain engine fixture, without a management screen
// or a game.
class MailPictures : public engine::testing::EngineFixture {};

TEST_F(MailPictures, EveryIconAndAttachmentThePackagedMailsNameIsPackaged) {
    UsePackagedData();
    const auto types = MailListData::LoadAll();
    ASSERT_FALSE(types.empty());
    const AssetLibrary& assets = AssetLibrary::Main();
    EXPECT_TRUE(assets.mailIconLibrary.GetMailIconById(MailLabel::kUnknownIcon));
    EXPECT_TRUE(assets.mailIconLibrary.GetBackground());
    // The counters guard against an empty pass: if no type named an icon or an attachment, the
    // loop would check nothing and still succeed.
    int icons = 0, attachments = 0;
    for (const auto& type : types) {
        if (!type->iconId.empty()) {
            ++icons;
            EXPECT_TRUE(assets.mailIconLibrary.GetMailIconById(type->iconId)) << type->id << " " << type->iconId;
        }
        for (const auto& attachment : type->attachments) {
            ++attachments;
            Attachment view;
            view.Init(attachment->id);
            // A picture that cannot be read leaves its view with no height, so a height above 0
            // shows that it was loaded.
            EXPECT_GT(view.Height(), 0) << type->id << " " << attachment->id;
        }
    }
    EXPECT_GT(icons, 0);
    EXPECT_GT(attachments, 0);
    for (const char* name : {"salary_default", "salary_dog", "salary_robot"}) EXPECT_TRUE(assets.GetSprite(name)) << name;
    EXPECT_TRUE(assets.HasMailSprite("ve_polcar")) << "vehicle pictures by type id";
    EXPECT_TRUE(assets.HasMailSprite("eq_pistol")) << "equipment icons by icon name";
}

// An opened mail's picture is unseen in its first shown frame (the row lays
// itself out then) and shown from the next.
TEST_F(MailPictures, AnAttachmentsPictureStaysUnseenInItsFirstShownFrame) {
    UsePackagedData();
    std::string file;
    // Any packaged attachment will do. The loop does not stop at the first, so the last type that
    // has one supplies the name.
    for (const auto& type : MailListData::LoadAll())
        if (!type->attachments.empty()) file = type->attachments.front()->id;
    ASSERT_FALSE(file.empty());
    auto canvas = engine::UiSystem::Main().CreateCanvas("MailPicturesCanvas", 10);
    auto view = canvas->AddChild<Attachment>();
    view->Init(file);
    // The picture is active from the start and is hidden only by its transparency, so it already
    // takes part in the layout during the frame in which it cannot be seen.
    ASSERT_TRUE(view->attachmentImage->activeSelf());
    engine::UiSystem::Main().Update(1.0f / 60);
    EXPECT_EQ(view->attachmentImage->color.a, 0) << "the first shown frame";
    engine::UiSystem::Main().Update(1.0f / 60);
    EXPECT_EQ(view->attachmentImage->color.a, 1);
    // The canvas belongs to the shared UI system and would otherwise stay there after the test.
    engine::UiSystem::Main().RemoveCanvas(canvas.get());
}

// A row's subject is one bold line: every packaged title, in each packaged
// language, fits its box (a complaint's title ran out of it in a played game).
TEST_F(MailTab, EveryPackagedTitleFitsARowsSubjectLine) {
    auto m = Mail("mail_one");
    Deliver({m});
    RunFrames(1);
    // The real label is used as the measuring tool: titles are put into it one after another and
    // measured with its own font and style.
    engine::Text& subject = *Row(m).subject;
    const float box = subject.sizeDelta.x;  // a fixed box: the row does not stretch it
    ASSERT_GT(box, 0.0f);
    for (const char* language : {"en-US", "pl-PL"}) {
        std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/" + language + ".json");
        ASSERT_TRUE(in) << language;
        const nlohmann::json texts = nlohmann::json::parse(in);
        for (const auto& [key, value] : texts.items()) {
            // Picks keys of the form mailTypes.<id>.title. The length test stands before size() -
            // 6, since that subtraction would wrap around for a shorter key.
            if (key.rfind("mailTypes.", 0) != 0 || key.size() < 6 || key.compare(key.size() - 6, 6, ".title") != 0)
                continue;
            const std::string title = value.get<std::string>();
            if (title.find("{{") != std::string::npos) continue;  // filled from the game: judged in play
            subject.SetText(title);
            EXPECT_LE(subject.layout().width, box) << language << " " << key << ": \"" << title << "\"";
        }
    }
}

// Reads the language file directly and needs neither the engine nor a screen. It covers labels
// whose keys the code names itself, not those built from a mail's id.
TEST(MailTexts, EveryKeyTheTabShowsHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    for (const char* key : {"text.descriptions.dutyNumber", "text.descriptions.Unread", "text.descriptions.Read",
                            "text.descriptions.NextTip", "text.descriptions.All",
                            "text.descriptions.CareerPointsSpecial3"}) {
        // The presence check has to stop the test, because reading a missing key from a constant
        // json object is undefined.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
    // The duty number is filled in at this placeholder; without it the text would show no number.
    EXPECT_NE(texts["text.descriptions.dutyNumber"].get<std::string>().find("{0}"), std::string::npos);
}

// Puts the badges on the screen's buttons and drives them with the events of the game data. A
// GameManager holding the same game is there before any badge is built.
class Badges : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
    }
    // Called by the tests and not by SetUp, so that a test can prepare the game first and check
    // what the badges show at the start.
    ManagementBadges* Build() {
        return ManagementBadges::Build(*controller->gameObject(), *controller->mailPanelButton,
                                       *controller->objectivesPanelButton);
    }
    // Two flags decide whether a mail counts, so the helper sets these and nothing else.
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

// The first count comes from the game as it stands when the badge is built, the later ones from
// the list that the event carries. Of the two starting mails one is seen, which leaves 1.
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
        // At a count of zero the badge is hidden instead of showing "0". The text is therefore
        // checked only when a number is expected.
        EXPECT_EQ(badges->messages.Shown(), c.count != nullptr) << c.what;
        if (c.count) {
            EXPECT_EQ(badges->messages.text->text, c.count) << c.what;
        }
    }
    engine::LogCapture log;
    // A null entry must neither stop the count nor be counted: one real unread mail remains. The
    // log names its position in the list, here 0.
    LevelDataHelper::MailsUpdated.Invoke({nullptr, Mail(false, false)});
    EXPECT_EQ(badges->messages.text->text, "1") << "an empty entry is skipped";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MessageCounter UpdateCounter mails[0] == null"));
}

TEST_F(Badges, TheObjectivesBadgeCountsUnseenVisibleObjectivesAndHidesOnceTheTabShowsThem) {
    // Four objectives give 2: one is dropped for being hidden and one for being seen.
    game->allObjectives = {Objective(false, false), Objective(false, true), Objective(false, false),
                           Objective(true, false)};
    ManagementBadges* badges = Build();
    EXPECT_TRUE(badges->objectives.Shown());
    EXPECT_EQ(badges->objectives.text->text, "2");
    // The badge must take the list from the event. The game's own list is unchanged and still
    // holds two that would count.
    LevelDataHelper::GameObjectivesChanged.Invoke({Objective(true, false), Objective(false, true)});
    EXPECT_FALSE(badges->objectives.Shown()) << "all seen or hidden";
    LevelDataHelper::GameObjectivesChanged.Invoke({Objective(false, false)});
    EXPECT_TRUE(badges->objectives.Shown());

    // The objectives tab opening marks its cards seen and announces them.
    ObjectivesPanel::Build(*controller->gameObject(), *ui->objectivesPanel);
    // The badge is visible just before this, so its hiding has to come from the tab: opening it
    // marks the objectives seen, and the announced change reaches the badge.
    ManagementController::InfoToggled.Invoke(InfoType::OBJECTIVES);
    EXPECT_FALSE(badges->objectives.Shown());
}

}  // namespace

namespace {

// Makes a series with one odd step for each quantity, at different places. A check that looked
// only at the first step or at an average would miss it. The highest index used is 9, so the
// series needs at least ten samples.
std::shared_ptr<WeatherForecast> Forecast(float temperature, float rain, float wind) {
    auto forecast = std::make_shared<WeatherForecast>();
    // One step of the series carries the value; the others are mild.
    forecast->temperature.assign(WeatherForecast::kSamples, 12);
    forecast->precipitation.assign(WeatherForecast::kSamples, 0);
    forecast->windSpeed.assign(WeatherForecast::kSamples, 3);
    forecast->temperature[5] = temperature;
    forecast->precipitation[7] = rain;
    forecast->windSpeed[9] = wind;
    return forecast;
}

// The mark follows the developer configuration's thresholds; the two mails
// their own fixed limits, each once on every forecast.
TEST_F(Badges, TheWeatherMarkShowsExtremeForecastsAndEveryForecastQueuesItsMails) {
    auto story = std::make_shared<RecordingStory>();
    // The recorder is installed as a raw pointer. It is declared before the swap and so destroyed
    // after it, which keeps the pointer valid for as long as it is installed.
    SeamSwap installed(StorySeams::services, story.get());
    ManagementBadges* badges = ManagementBadges::Build(*controller->gameObject(), *controller->mailPanelButton,
                                                       *controller->objectivesPanelButton,
                                                       controller->weatherPanelButton.get(), nullptr);
    EXPECT_FALSE(badges->weather.Shown()) << "no forecast yet";
    // Mark and mails are judged separately. At 30 degrees both appear, while 29.9 gives neither.
    // Rain of 8 raises the mark alone, and 10 also brings a mail. Cold and wind raise the mark
    // without any mail. The last case shows that two mails can come from one forecast, heat before
    // rain.
    const struct {
        const char* what;
        float temperature, rain, wind;
        bool shown;
        std::vector<std::string> mails;
    } kCases[] = {
        {"mild", 20, 2, 5, false, {}},
        {"exactly hot", 30, 0, 0, true, {"mail_weatherheat"}},
        {"29.9 and nothing else", 29.9f, 0, 0, false, {}},
        {"cold", -10, 0, 0, true, {}},
        {"windy", 12, 0, 15, true, {}},
        {"rain 8: the mark, no mail", 12, 8, 0, true, {}},
        {"heat and rain", 30, 10, 0, true, {"mail_weatherheat", "mail_weatherrain"}},
    };
    for (const auto& c : kCases) {
        // Emptied for each case, so the queued ids belong to this forecast alone and a mail
        // repeated from an earlier case is still noticed.
        story->queued.clear();
        LevelDataHelper::WeatherForecastChanged.Invoke(Forecast(c.temperature, c.rain, c.wind));
        EXPECT_EQ(badges->weather.Shown(), c.shown) << c.what;
        EXPECT_EQ(story->QueuedIds(), c.mails) << c.what;
    }
    // The last case left the mark on, so this also checks that a forecast going away takes the
    // mark with it.
    LevelDataHelper::WeatherForecastChanged.Invoke(nullptr);
    EXPECT_FALSE(badges->weather.Shown()) << "no forecast, no mark";
}

// Free play only, whatever the points.
TEST_F(Badges, TheCareerPointsShowInFreePlayOnly) {
    game->careerPoints = 12;
    // The weather button is left out here and the management group passed instead, so this build
    // has a place for the career points but none for the weather mark.
    ManagementBadges* badges = ManagementBadges::Build(*controller->gameObject(), *controller->mailPanelButton,
                                                       *controller->objectivesPanelButton, nullptr,
                                                       ui->managementGroup.get());
    EXPECT_TRUE(badges->careerPoints.Shown()) << "a free game's points at the start";
    EXPECT_FALSE(badges->careerPoints.careerPointsText->text.empty());
    // The first argument tells campaign play from a free game, and it hides the points although
    // there are 40 of them.
    LevelDataHelper::CareerPointsUpdated.Invoke(true, 40);
    EXPECT_FALSE(badges->careerPoints.Shown()) << "campaign play";
    EXPECT_FALSE(badges->careerPoints.careerPointsText->activeSelf());
    // The event now says that it is no campaign, so the game's own scenario flag must be what
    // keeps the badge hidden.
    game->isScenario = true;
    LevelDataHelper::CareerPointsUpdated.Invoke(false, 41);
    EXPECT_FALSE(badges->careerPoints.Shown()) << "a scenario";
    game->isScenario = false;
    // The points are added through the helper instead of a raised event, which shows that the
    // helper announces the change itself and that a hidden badge comes back.
    LevelDataHelper::AddCareerPoints(5);
    EXPECT_TRUE(badges->careerPoints.Shown());
}

}  // namespace
