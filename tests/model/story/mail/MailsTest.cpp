/*
 * Checks how story mails are built from a mail type, turned into delivered instances, put into the
 * mail box and loaded from XML. The first fixture swaps the story service for a fake, so builders
 * find the types a test has added and delivery calls land in a list of strings. A typical path is
 * a builder returning a mail to send, then the generator adding duty and month to make the
 * instance. The second fixture writes its own data folder and runs the real loader on it, with
 * captured log entries as part of the result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/model/GameStateFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/assets/TmpTextResorces.h"
#include "model/story/mail/MailGenerator.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/Mails.h"
#include "model/people/PersonDetails.h"
#include "model/story/StoryServices.h"
#include "model/people/Dispatcher.h"
#include "model/people/TeamMember.h"
#include "tests/model/TemporaryPaths.h"

namespace {

// The mail catalogue and mail box of the story subsystem, faked.
class FakeStory : public IStoryServices {
public:
    // Returns the first type with the id, or null. The tests for unknown ids rely on that null to
    // see a builder return no mail.
    std::shared_ptr<MailType> GetMailOfType(const std::string& id) const override {
        for (const auto& t : types)
            if (t->id == id) return t;
        return nullptr;
    }
    // Writes to the same list as SendQueuedMails, so a test can compare the order of the two calls
    // as well as their arguments.
    void CheckAfterDutyMails(LevelData&) override { calls.push_back("rules"); }
    void SendQueuedMails(const std::vector<std::shared_ptr<MailInstance>>& delivered, int32_t dutyNr,
                         int32_t monthNr) override {
        calls.push_back("send " + std::to_string(delivered.size()) + " " + std::to_string(dutyNr) + " " +
                        std::to_string(monthNr));
    }
    // Varies with the duty number, so a result shows which number was passed: 4 gives 5, while 5
    // gives 6.
    int32_t DutyStartMonth(const LevelData&, int32_t dutyNumber) const override { return dutyNumber % 12 + 1; }

    std::vector<std::shared_ptr<MailType>> types;
    std::vector<std::string> calls;
};

class MailsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        game->boss = std::make_shared<PersonDetails>();
        game->player = std::make_shared<PersonDetails>();
        game->articleSender = std::make_shared<PersonDetails>();
    }
    void TearDown() override {
        GameStateTest::TearDown();
    }
    // The returned pointer is the object in the catalogue, so a test can go on changing the type
    // after adding it.
    std::shared_ptr<MailType> AddType(const std::string& id) {
        auto t = std::make_shared<MailType>();
        t->id = id;
        story->types.push_back(t);
        return t;
    }
    static std::shared_ptr<MailAttachment> Attachment(const std::string& id) {
        auto a = std::make_shared<MailAttachment>();
        a->id = id;
        return a;
    }
    std::shared_ptr<FakeStory> story = std::make_shared<FakeStory>();
    // Must stay declared after story: its initializer reads story.get(), and members are destroyed
    // in reverse order, so the swap goes before the fake it points to.
    SeamSwap<Seam<IStoryServices>> previous{StorySeams::services, story.get()};
};

TEST_F(MailsTest, WelcomeMailComesFromTheBossOfTheGivenGame) {
    EXPECT_FALSE(Mails::WelcomeMail(*game));  // no "mail_start" type: no mail
    AddType("mail_start")->important = true;
    game->campaignData->isCampaignPlay = true;

    // The start builds the mail before its game is the current one.
    auto newGame = std::make_shared<LevelData>();
    // A boss of its own tells this game apart from the fixture's. The pointer checks below would
    // fail if the builder took the boss from the current game.
    newGame->boss = std::make_shared<PersonDetails>();
    auto welcome = Mails::WelcomeMail(*newGame);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->mail->id, "mail_start");
    EXPECT_EQ(welcome->data->sender, newGame->boss);
    EXPECT_EQ(welcome->data->boss, newGame->boss);
    EXPECT_EQ(welcome->data->campaign, newGame->campaignData);

    auto mail = Mails::mailGen().GenerateMailInstance(welcome, 1, 3);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->id, "mail_start");
    EXPECT_TRUE(mail->important);
    EXPECT_EQ(mail->dutyNr, 1);
    EXPECT_EQ(mail->monthNr, 3);
    EXPECT_EQ(mail->usedOption, 0);
    EXPECT_FALSE(mail->seen || mail->deleted);
    // Compares pointers, so the instance has to share the data of the mail it was made from; an
    // equal copy would not pass.
    EXPECT_EQ(mail->mailData, welcome->data);
}

TEST_F(MailsTest, MailFromIdCarriesOnlyTheCampaignAndTheGamesPersons) {
    AddType("mail_beer");
    EXPECT_FALSE(Mails::MailFromId("mail_unknown", *game));
    auto mail = Mails::MailFromId("mail_beer", *game);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->data->campaign, game->campaignData);
    // The builder by id leaves the sender empty, which also matters to the dead boss rule tested
    // further down.
    EXPECT_FALSE(mail->data->sender);
    EXPECT_EQ(mail->data->player, game->player);
    EXPECT_EQ(mail->data->articleSender, game->articleSender);
    EXPECT_FALSE(mail->inReplyTo);
    EXPECT_FALSE(mail->version);
}

TEST_F(MailsTest, GeneratedMailJoinsTheAttachmentsOfTypeAndVersion) {
    auto type = AddType("mail_tip");
    auto version = std::make_shared<MailContent>();
    version->id = "_grouping";
    version->attachments = {Attachment("v1")};
    auto other = std::make_shared<MailContent>();
    other->id = "_other";
    other->attachments = {Attachment("o1")};
    // The wanted version stands second, so simply taking the first content would yield "o1"
    // instead of "v1".
    type->content = {other, version};
    auto mail = Mails::MailFromId("mail_tip", *game);
    ASSERT_TRUE(mail);

    auto ids = [](const MailInstance& m) {
        std::vector<std::string> out;
        for (const auto& a : m.attachments) out.push_back(a->id);
        return out;
    };
    mail->version = "_grouping";
    EXPECT_EQ(ids(*Mails::mailGen().GenerateMailInstance(mail, 2, 1)), (std::vector<std::string>{"v1"}));
    // Added after the mail was built and still expected in the next instance: attachments are
    // gathered at generation time from the type the mail points to.
    type->attachments = {Attachment("t1")};
    auto withBoth = Mails::mailGen().GenerateMailInstance(mail, 2, 1);
    EXPECT_EQ(ids(*withBoth), (std::vector<std::string>{"t1", "v1"}));
    EXPECT_EQ(withBoth->version, "_grouping");
    // Without a version no content is chosen, so the type's own attachment is left alone in the
    // result.
    mail->version.reset();
    EXPECT_EQ(ids(*Mails::mailGen().GenerateMailInstance(mail, 2, 1)), (std::vector<std::string>{"t1"}));
}

TEST_F(MailsTest, NoMailFromADeadBossAndNoneWithoutAType) {
    AddType("mail_start");
    auto welcome = Mails::WelcomeMail(*game);
    ASSERT_TRUE(welcome);
    // Set after the welcome mail was built, so the refusal has to come from a check made when the
    // instance is generated.
    game->bossDied = true;
    EXPECT_FALSE(Mails::mailGen().GenerateMailInstance(welcome, 4, 1));
    auto other = Mails::MailFromId("mail_start", *game);  // no sender: still delivered
    EXPECT_TRUE(Mails::mailGen().GenerateMailInstance(other, 4, 1));

    engine::LogCapture log;
    EXPECT_FALSE(Mails::mailGen().GenerateMailInstance(nullptr, 1, 1));
    auto typeless = std::make_shared<MailToSend>();
    EXPECT_FALSE(Mails::mailGen().GenerateMailInstance(typeless, 1, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mail Generator mailToSend is null or mailToSend.mail is null"));
}

TEST_F(MailsTest, MemberMailsDrawTheirPersonsFromTheRightMembers) {
    for (const char* id : {"mail_joke", "mail_beer", "mail_beer2", "mail_wife", "mail_fakebomb"}) AddType(id);
    // Adds a member with an appearance object of its own, so senders can be told apart by pointer.
    auto member = [&](ManagementObject::ObjectType type, PeopleEnums::Sex sex, bool human) {
        auto m = std::make_shared<TeamMember>();
        m->type = type;
        m->isHuman = human;
        m->appearance = std::make_shared<PersonDetails>();
        m->appearance->appearance.sex = sex;
        game->members.push_back(m);
        return m;
    };
    using T = ManagementObject::ObjectType;
    using S = PeopleEnums::Sex;
    // Only a woman and a police dog: no beer mail, no joke.
    member(T::POLICE, S::FEMALE, true);
    // Male but not human, so a filter that looked at sex alone would wrongly find a beer partner
    // here. It also leaves the woman as the one human police member, too few for a joke.
    member(T::POLICE, S::MALE, false);
    EXPECT_FALSE(Mails::Beer(*game));
    EXPECT_FALSE(Mails::Joke(*game));

    // He is the single human male at this point, which makes the random draw certain. The beer
    // check has to stay ahead of the second man added below.
    auto man = member(T::FIRE, S::MALE, true);
    auto beer = Mails::BeerRE(*game);
    ASSERT_TRUE(beer);
    EXPECT_EQ(beer->mail->id, "mail_beer2");
    EXPECT_EQ(beer->data->sender, man->appearance);

    // Two human police members: the joke is told by one about the other.
    member(T::POLICE, S::MALE, true);
    // Repeats because the pair is drawn at random. Two independent, even draws from two people
    // would match half the time, so 20 rounds would hide such a mistake about once in a million
    // runs.
    for (int i = 0; i < 20; ++i) {
        auto joke = Mails::Joke(*game);
        ASSERT_TRUE(joke);
        EXPECT_NE(joke->data->sender, joke->data->person1);
    }

    game->campaignData->wife = std::make_shared<PersonDetails>();
    EXPECT_EQ(Mails::WifeSchoolVisitMail(*game)->data->sender, game->campaignData->wife);
    EXPECT_EQ(Mails::FakeBomb()->mail->id, "mail_fakebomb");
    EXPECT_FALSE(Mails::ForCheat("mail_nothing"));
}

// Story modules' mails from a random member or dispatcher: the sender is one
// of those that can write, and no mail comes when there is none.
TEST_F(MailsTest, RandomMemberAndDispatcherMailsTakeTheirSenderFromTheRightPeople) {
    AddType("mail_story");
    // The type exists here, so the null result comes from the lack of people and not from the
    // catalogue.
    EXPECT_FALSE(Mails::MailFromRandomTeamMember("mail_story", *game));
    EXPECT_FALSE(Mails::MailFromRandomDispatcher("mail_story", *game));

    auto woman = std::make_shared<TeamMember>();
    woman->isHuman = true;
    woman->appearance = std::make_shared<PersonDetails>();
    woman->appearance->appearance.sex = PeopleEnums::Sex::FEMALE;
    auto man = std::make_shared<TeamMember>(*woman);
    // Copying the member also copied the shared pointer to the woman's appearance. Without a new
    // object the next line would turn her male as well.
    man->appearance = std::make_shared<PersonDetails>();
    man->appearance->appearance.sex = PeopleEnums::Sex::MALE;
    game->members = {woman, man};
    auto first = std::make_shared<Dispatcher>(), second = std::make_shared<Dispatcher>();
    first->appearance = std::make_shared<PersonDetails>();
    second->appearance = std::make_shared<PersonDetails>();
    // The empty slot in the middle has to be skipped: a draw that landed on it could not supply
    // one of the two expected senders.
    game->dispatchers = {first, nullptr, second};
    bool sawFirst = false, sawSecond = false;
    // With two equally likely dispatchers, the chance that 40 draws miss one of them is 2 in 2^40,
    // so the check after the loop is practically stable.
    for (int i = 0; i < 40; ++i) {
        auto fromMember = Mails::MailFromRandomTeamMember("mail_story", *game);
        ASSERT_TRUE(fromMember);
        EXPECT_EQ(fromMember->data->sender, man->appearance);
        auto fromDispatcher = Mails::MailFromRandomDispatcher("mail_story", *game);
        ASSERT_TRUE(fromDispatcher);
        sawFirst |= fromDispatcher->data->sender == first->appearance;
        sawSecond |= fromDispatcher->data->sender == second->appearance;
    }
    EXPECT_TRUE(sawFirst && sawSecond) << "every hired dispatcher may write";
    EXPECT_FALSE(Mails::MailFromRandomDispatcher("mail_unknown", *game)) << "no mail without its type";
}

TEST_F(MailsTest, SentMailsGoOnTopInListOrderWithOneEvent) {
    auto mail = [](const char* id) {
        auto m = std::make_shared<MailInstance>();
        m->id = id;
        return m;
    };
    auto x = mail("X"), a = mail("A"), b = mail("B");
    game->mails = {x};
    int raised = 0;
    std::vector<std::shared_ptr<MailInstance>> seen;
    auto sub = LevelDataHelper::MailsUpdated.Subscribe([&](const std::vector<std::shared_ptr<MailInstance>>& mails) {
        ++raised;
        seen = mails;
    });
    LevelDataHelper::SendMails({});
    // A list holding nothing but null counts as empty and raises no event.
    LevelDataHelper::SendMails({nullptr});
    EXPECT_EQ(raised, 0);
    LevelDataHelper::SendMails({a, nullptr, b});
    EXPECT_EQ(raised, 1);
    // Each mail is put in front of the previous one: {x} becomes {a, x}, then {b, a, x}. The null
    // between them is dropped.
    EXPECT_EQ(game->mails, (std::vector<std::shared_ptr<MailInstance>>{b, a, x}));
    EXPECT_EQ(seen, game->mails);
}

TEST_F(MailsTest, CheckNewMailsRunsTheRulesThenSendsForTheComingDuty) {
    game->dutyNumber = 4;
    game->mails = {std::make_shared<MailInstance>()};
    LevelDataHelper::CheckNewMails();
    // One mail in the box, duty 4 + 1 = 5, and month 5, which is what the fake returns for duty 4;
    // asking it for duty 5 would have given 6.
    EXPECT_EQ(story->calls, (std::vector<std::string>{"rules", "send 1 5 5"}));
}

class MailFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<TemporaryPaths>("mail-files");
        ASSERT_TRUE(paths->configured);
        root = paths->root;
        std::filesystem::create_directories(root / "data" / "Mails");
        // Reset before and after each test, so that text resources belonging to another data
        // folder do not carry over.
        TmpTextResorces::Reset();
    }
    void TearDown() override {
        TmpTextResorces::Reset();
        paths.reset();
    }
    std::unique_ptr<TemporaryPaths> paths;
    // The temporary stream is destroyed at the end of the statement, so the file is closed before
    // the loader reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "data" / name) << text; }
    std::filesystem::path root;
};

TEST_F(MailFilesTest, EveryMailFileIsReadAndTheFirstDeclarationOfAnIdWins) {
    // List order decides which declaration is first. The broken file stands before b.xml, so
    // finding "mail_tip" proves that a parse error does not end the loading. Paths are listed with
    // backslashes, yet the log check below expects "Mails/broken".
    Write("TmpTextResorces.json", R"({"fileInStreamingAssets": ["Mails\\a.xml", "Mails\\notes.txt",
        "Mails\\broken.xml", "Mails\\b.xml", "Other\\c.xml"]})");
    Write("Mails/a.xml", R"(<mails>
        <mail id="mail_beer" properties="priority = 2; chance = 50">
          <important>true</important>
          <content id="_v1"><attachment id="photo"/></content>
          <content id="_v2"/>
          <option1 actionOnSend="x = 1"/>
        </mail>
        <mail id="mail_bad" properties="noSuchField = 3"/>
      </mails>)");
    // Repeats "mail_beer" with priority 1; the check for 2 below shows that the later declaration
    // neither replaces nor merges into the first.
    Write("Mails/b.xml", R"(<mails><mail id="mail_beer"><priority>1</priority></mail><mail id="mail_tip"/></mails>)");
    Write("Mails/broken.xml", "<mails><mail id=");
    Write("Mails/notes.txt", "<mails><mail id=\"mail_txt\"/></mails>");
    Write("Other/c.xml", "<mails><mail id=\"mail_other\"/></mails>");

    engine::LogCapture log;
    auto types = MailListData::LoadAll();
    std::vector<std::string> ids;
    for (const auto& t : types) ids.push_back(t->id);
    // "mail_bad" is absent because an unknown field in the properties drops the whole mail and
    // logs an error.
    EXPECT_EQ(ids, (std::vector<std::string>{"mail_beer", "mail_tip"}));
    const MailType& beer = *types.at(0);
    EXPECT_FLOAT_EQ(beer.priority, 2);  // set by its properties, from the first file
    EXPECT_FLOAT_EQ(beer.chance, 50);
    EXPECT_TRUE(beer.important);
    ASSERT_EQ(beer.content.size(), 2u);
    EXPECT_EQ(beer.content[0]->attachments.at(0)->id, "photo");
    ASSERT_TRUE(beer.option1);
    EXPECT_EQ(beer.option1->actionOnSend, "x = 1");
    EXPECT_FALSE(beer.option2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Duplicate declaration of mail 'mail_beer'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mails/broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mail_bad"));
}

TEST_F(MailFilesTest, PackagedMailFilesLoadCleanlyWithTheWelcomeMail) {
    // Points the data path at the packaged files while the user folder stays in the temporary
    // root. The reset has to follow, since the one in SetUp ran under the old paths.
    ASSERT_TRUE(engine::Paths::Configure((root / "user").string(), CONTROLROOM_DATA_DIR));
    TmpTextResorces::Reset();
    engine::LogCapture log;
    auto types = MailListData::LoadAll();
    // Duplicate ids, unknown properties and malformed XML each log an entry, as the test above
    // shows, so a count of zero rules them out for the packaged files.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    auto start = std::find_if(types.begin(), types.end(), [](const auto& t) { return t->id == Mails::WELCOME_MAIL_ID; });
    ASSERT_NE(start, types.end());
    EXPECT_FLOAT_EQ((*start)->priority, MailType::MISSION_PRIORITY);
}

}  // namespace
