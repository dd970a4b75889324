/*
 * Exercises mails from queueing to reading: candidates wait in a shared box, a send chooses among
 * them by priority, chance and versions, and the generator turns the chosen ones into mails of the
 * game state. The main fixture puts its own catalogue behind the story seam and its own texts
 * behind the translator, so a test decides which mails exist. The after-duty tests add statistics
 * and team members, run the check and inspect the queue. The tests on packaged mails need a
 * temporary path setup and a fresh text index before they load the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/model/GameStateFixture.h"
#include "app/config/DevSection.h"
#include "app/config/MailConfig.h"
#include "app/config/CareerConfig.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/assets/AssetLibrary.h"
#include "foundation/expressions/ExprNodes.h"
#include "foundation/assets/TmpTextResorces.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/ModelText.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/EquipmentType.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/Statistics.h"
#include "model/game/ProgressData.h"
#include "model/story/mail/AfterDutyMails.h"
#include "model/story/mail/MailBox.h"
#include "model/story/mail/MailFuncLibrary.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailStoryServices.h"
#include "model/story/mail/Mails.h"
#include "tests/model/TemporaryPaths.h"

namespace {

// The real mail box and rules over a catalogue of the test's own types.
class CatalogueStory : public MailStoryServices {
public:
    std::shared_ptr<MailType> GetMailOfType(const std::string& id) const override {
        // The first type with the id wins, and an unknown id gives a null pointer.
        for (const auto& t : types)
            if (t->id == id) return t;
        return nullptr;
    }
    // Public so that a test can add, remove or replace types between two sends.
    std::vector<std::shared_ptr<MailType>> types;
};

// The mail box, the translator, the mail configuration and the story seam are shared by the whole
// process. This fixture sets them for one test and puts them back, so that no test sees what
// another left behind.
class MailBoxTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        MailBox::Reset();
        // A key without a text comes back unchanged. The lambda holds this fixture's address, so
        // TearDown must remove it before the fixture is destroyed.
        ModelText::SetTranslator([this](const std::string& key) {
            auto found = texts.find(key);
            return found != texts.end() ? found->second : key;
        });
        game->boss = Person("Walter Boss");
        game->player = Person("Pat Player");
        // A copy of the section as it was before the test; TearDown writes it back, so a test may
        // change the live one freely.
        config = DevSection<MailConfig>();
    }
    void TearDown() override {
        DevSection<MailConfig>() = config;
        ModelText::SetTranslator(nullptr);
        MailBox::Reset();
        GameStateTest::TearDown();
    }
    // Adds a type that passes by default, with a chance of 100. Each entry in versions becomes one
    // content with that id, and an empty list makes a mail without versions. The returned pointer
    // is the one in the catalogue, so later changes such as career or repeat take effect there.
    std::shared_ptr<MailType> AddType(const std::string& id, float priority, float chance = 100,
                                      std::vector<std::string> versions = {}) {
        auto t = std::make_shared<MailType>();
        t->id = id;
        t->priority = priority;
        t->chance = chance;
        for (const auto& v : versions) {
            auto c = std::make_shared<MailContent>();
            c->id = v;
            t->content.push_back(c);
        }
        story->types.push_back(t);
        return t;
    }
    static std::shared_ptr<PersonDetails> Person(const std::string& fullName) {
        auto p = std::make_shared<PersonDetails>();
        p->fullName = fullName;
        // The short name is the part before the first blank, "Walter" for "Walter Boss". Without a
        // blank, find gives npos and substr takes the whole name.
        p->name = fullName.substr(0, fullName.find(' '));
        return p;
    }
    // The catalogue becomes the packaged mail files, read under a root of the
    // test's own while the returned paths live.
    std::unique_ptr<TemporaryPaths> UsePackagedMails(const std::string& root) {
        auto paths = std::make_unique<TemporaryPaths>(root, CONTROLROOM_DATA_DIR);
        // An unconfigured root leaves the catalogue as it was, which is empty in the tests that
        // call this. They therefore assert first that types were loaded.
        if (!paths->configured) return paths;
        // The data index is read once under the root in force: an earlier
        // test's root would leave it listing no packaged mail file.
        TmpTextResorces::Reset();
        story->types = MailListData::LoadAll();
        return paths;
    }
    void Queue(const std::string& id) { LevelDataHelper::AddMail(Mails::ForCheat(id)); }
    void Send() { StoryServices().SendQueuedMails(game->mails, game->dutyNumber + 1, 1); }
    // The ids are sorted, so expected lists must be in alphabetical order and say nothing about
    // the order of delivery.
    std::vector<std::string> DeliveredIds() const {
        std::vector<std::string> ids;
        for (const auto& m : game->mails) ids.push_back(m->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Declared before previous because members are destroyed in reverse: the seam lets go of this
    // object before it is freed.
    std::shared_ptr<CatalogueStory> story = std::make_shared<CatalogueStory>();
    SeamSwap<Seam<IStoryServices>> previous{StorySeams::services, story.get()};
    std::map<std::string, std::string> texts;
    MailConfig config;
};

// The passes by priority: mission mails without limit, then the tip, then at
// most three gameplay mails, decoration only when nothing else went.
TEST_F(MailBoxTest, MissionMailsGoWithoutLimitAndCrowdOutTheGameplayMails) {
    for (const char* id : {"m1", "m2", "m3", "m4"}) AddType(id, MailBox::MISSION_PRIORITY);
    AddType("g1", MailBox::GAMEPLAY_PRIORITY);
    AddType("mail_tipMobile", MailBox::GAMEPLAY_PRIORITY, 100, {"_a"});
    AddType("mail_fakebomb", MailBox::DECORATION_PRIORITY);
    for (const char* id : {"m1", "m2", "m3", "m4", "g1"}) Queue(id);
    engine::LogCapture log;
    Send();
    EXPECT_EQ(DeliveredIds(), (std::vector<std::string>{"m1", "m2", "m3", "m4"}));
    // The number in the message is what is left of the three gameplay places after the mission
    // pass: 3 - 4 = -1.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rejected mail g1 - too many mails -1"));
    EXPECT_TRUE(MailBox::Current().Queue().empty()) << "what was not chosen is dropped";
    // Four mails arrive, but the player is told once per delivery.
    ASSERT_EQ(services->toasts.size(), 1u);
}

TEST_F(MailBoxTest, WithoutMissionMailsTheTipJoinsTheGameplayMailsAndDecorationWaitsForAnEmptyResult) {
    for (const char* id : {"g1", "g2", "g3"}) AddType(id, MailBox::GAMEPLAY_PRIORITY);
    AddType("mail_tipMobile", MailBox::GAMEPLAY_PRIORITY, 100, {"_a"});
    AddType("mail_fakebomb", MailBox::DECORATION_PRIORITY);
    // g2 and g3 are known types but not queued, so they stay out. The tip is not queued either:
    // the send adds it by itself.
    Queue("g1");
    Send();
    EXPECT_EQ(DeliveredIds(), (std::vector<std::string>{"g1", "mail_tipMobile"}));

    // Nothing passes: the fill queues the fake-bomb mail and one decoration mail goes.
    game->mails.clear();
    // erase needs a valid position, so the tip type must still be in the catalogue here. With it
    // gone and g4 at chance 0, neither the tip pass nor the gameplay pass has anything to deliver.
    story->types.erase(std::find_if(story->types.begin(), story->types.end(),
                                    [](const auto& t) { return t->id == "mail_tipMobile"; }));
    AddType("g4", MailBox::GAMEPLAY_PRIORITY, 0);
    Queue("g4");
    Send();
    EXPECT_EQ(DeliveredIds(), (std::vector<std::string>{"mail_fakebomb"}));
}

// The decoration fill adds the British crowd's mail only where the city's
// first district lies in Great Britain (a Monegasque city with a British
// district further down does not count).
TEST_F(MailBoxTest, TheDecorationFillAddsTheBritishMailOnlyInBritishCities) {
    // Nothing is queued in this test; the fill has to bring the candidate itself. mail_fakebomb is
    // missing from the catalogue, so this mail has no rival.
    AddType("mail_fire_it_crowd", MailBox::DECORATION_PRIORITY);
    for (const auto& [codes, sent] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"GB", "FR"}, true}, {{"MC", "GB"}, false}, {{}, false}}) {
        SCOPED_TRACE(codes.empty() ? std::string("no districts") : codes.front());
        game->mails.clear();
        // A new object for each case, so districts of the previous case do not stay in front of
        // the new ones.
        game->districtsData = std::make_shared<DistrictsData>();
        for (const std::string& code : codes) {
            auto district = std::make_shared<DistrictBounds>();
            district->isoCode = code;
            game->districtsData->areas.push_back(district);
        }
        Send();
        EXPECT_EQ(DeliveredIds(), sent ? std::vector<std::string>{"mail_fire_it_crowd"} : std::vector<std::string>{});
    }
}

TEST_F(MailBoxTest, BlockedRandomMailsPassOnlyAtFullChanceAndCareerMailsOnlyInCampaignPlay) {
    AddType("sure", MailBox::MISSION_PRIORITY, 100);
    // Just below 100, to show that a high chance is not enough while random mails are blocked.
    AddType("almost", MailBox::MISSION_PRIORITY, 99.5f);
    AddType("career", MailBox::MISSION_PRIORITY)->career = true;
    game->blockRandomMails = true;
    engine::LogCapture log;
    for (const char* id : {"sure", "almost", "career"}) Queue(id);
    Send();
    EXPECT_EQ(DeliveredIds(), (std::vector<std::string>{"sure"}));
    EXPECT_FALSE(log.Contains("Rejected mail almost")) << "the blocked skip is silent";
    // The career type has the default chance of 100, so the block on random mails is not what
    // stops it. The message names the career rule as the reason.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rejected mail career - career block"));
}

// A non-repeatable mail comes once per version, least delivered first, then
// never again; deleted mails still count. A repeatable one keeps rotating.
TEST_F(MailBoxTest, VersionsGoLeastDeliveredFirstAndDeletedMailsStillCount) {
    AddType("once", MailBox::MISSION_PRIORITY, 100, {"_a", "_b", "_c"});
    AddType("again", MailBox::MISSION_PRIORITY, 100, {"_x", "_y"})->repeat = true;
    std::vector<std::string> onceVersions, againVersions;
    // Four sends go against three versions of "once" and two of "again". The fourth send has no
    // version of "once" left, while "again" comes to two deliveries of each version.
    for (int send = 0; send < 4; ++send) {
        Queue("once");
        Queue("again");
        const std::size_t before = game->mails.size();
        Send();
        // New mails stand at the front, so the first size - before entries are those of this send.
        // On the last send the size goes from 6 to 7, and one entry is read.
        for (std::size_t i = 0; i < game->mails.size() - before; ++i) {
            const auto& m = game->mails[i];
            (m->id == "once" ? onceVersions : againVersions).push_back(m->version);
            m->deleted = true;
        }
    }
    std::sort(onceVersions.begin(), onceVersions.end());
    EXPECT_EQ(onceVersions, (std::vector<std::string>{"_a", "_b", "_c"}));
    EXPECT_EQ(std::count(againVersions.begin(), againVersions.end(), "_x"), 2);
    EXPECT_EQ(std::count(againVersions.begin(), againVersions.end(), "_y"), 2);
}

TEST_F(MailBoxTest, TheGroupingTipWaitsForTheMultiSelectTipAndTipsOnDemandStopWhenAllWent) {
    // The grouping tip is listed first, so the list order alone would send it first.
    AddType("mail_tipMobile", MailBox::GAMEPLAY_PRIORITY, 100, {"_grouping", "_multiselect"});
    // The third call finds both versions already sent and adds nothing. As new mails go to the
    // front, back() is the first tip and front() the second.
    for (int i = 0; i < 3; ++i) LevelDataHelper::SendNewTip();
    ASSERT_EQ(game->mails.size(), 2u);
    EXPECT_EQ(game->mails.back()->version, "_multiselect");
    EXPECT_EQ(game->mails.front()->version, "_grouping");
    EXPECT_TRUE(LevelDataHelper::AllTipsSend());
}

TEST_F(MailBoxTest, GearUnlockMailsWaitForTheConfiguredDutyAndListTheNewGear) {
    AddType("mail_gear_unlocked_single", MailBox::GAMEPLAY_PRIORITY);
    AddType("mail_gear_unlocked", MailBox::GAMEPLAY_PRIORITY);
    auto gear = std::make_shared<GearType>();
    game->dutyNumber = 1;
    MailBox::Current().SendGearMails({gear});
    EXPECT_TRUE(MailBox::Current().Queue().empty()) << "duty 1 is not past the threshold";
    game->dutyNumber = 2;
    MailBox::Current().SendGearMails({gear});
    // One piece of gear takes the single form and two take the list form. The same object given
    // twice counts as two, as duplicates are not merged.
    MailBox::Current().SendGearMails({gear, gear});
    ASSERT_EQ(MailBox::Current().Queue().size(), 2u);
    EXPECT_EQ(MailBox::Current().Queue()[0]->mail->id, "mail_gear_unlocked_single");
    EXPECT_EQ(MailBox::Current().Queue()[1]->mail->id, "mail_gear_unlocked");
    EXPECT_EQ(MailBox::Current().Queue()[1]->data->gearTypes.size(), 2u);
}

// Placeholders are evaluated at delivery and only their values kept: the
// text shown is the current language's, filled with the saved values.
TEST_F(MailBoxTest, PlaceholderValuesAreSavedAtDeliveryAndShownInTheLanguageOfTheMoment) {
    AddType("mail_hello", MailBox::MISSION_PRIORITY);
    texts["mailTypes.mail_hello.from"] = "{{$boss.fullName}}";
    // The middle placeholder cannot be evaluated. Its own text is then kept between exclamation
    // marks as its value, so the values after it keep their positions, and the mail is still made.
    texts["mailTypes.mail_hello.body"] = "Dear {{$player.fullName}}, {{$nothing.here}} {{NameInitials($boss.fullName)}}";
    engine::LogCapture log;
    auto mail = Mails::mailGen().GenerateMailInstance(Mails::ForCheat("mail_hello"), 3, 4);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->mailData->sender, game->boss) << "\"$boss\" in the from text makes the boss the sender";
    EXPECT_EQ(mail->fromProperties, (std::vector<std::string>{"Walter Boss"}));
    EXPECT_EQ(mail->bodyProperties,
              (std::vector<std::string>{"Pat Player", "!!{{$nothing.here}}!!", "W. B."}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid expression: {{$nothing.here}} in mail mail_hello"));

    // The change comes after delivery and must not show: the text below still says "Pat Player".
    game->player->fullName = "Someone Else";
    // Values are matched by position and not by the name in the braces: x takes the first, y the
    // second and z the third. The fourth placeholder has no value left, so it is logged and
    // replaced by nothing, which leaves the blank at the end of the expected text.
    texts["mailTypes.mail_hello.body"] = "Hallo {{x}}! {{y}} {{z}} {{missing}}";
    engine::LogCapture shown;
    EXPECT_EQ(Mails::mailGen().GetMailSection("mail_hello", "body", mail->bodyProperties, ""),
              "Hallo Pat Player! !!{{$nothing.here}}!! W. B. ");
    EXPECT_TRUE(shown.Contains(engine::LogLevel::Error, "No replacement for expr {{missing}}"));
}

TEST_F(MailBoxTest, SenderTokensChooseTheSenderUnlessTheDataNamesOne) {
    AddType("mail_team", MailBox::GAMEPLAY_PRIORITY);
    texts["mailTypes.mail_team.from"] = "{{$randomTeamMember.fullName}}";
    auto mail = Mails::ForCheat("mail_team");
    Mails::mailGen().SetSender(*mail);
    ASSERT_TRUE(mail->data->sender) << "a generated man writes when the team has no man";
    // Sender and random team member are the same object, so the name in the text and the sender of
    // the mail cannot differ.
    EXPECT_EQ(mail->data->sender, mail->data->randomTeamMember);
    EXPECT_EQ(mail->data->sender->appearance.sex, PeopleEnums::Sex::MALE);

    auto named = Mails::ForCheat("mail_team");
    named->data->sender = game->player;
    Mails::mailGen().SetSender(*named);
    EXPECT_EQ(named->data->sender, game->player);
    // With a sender already given, the token is not resolved at all and no team member is drawn.
    EXPECT_FALSE(named->data->randomTeamMember);

    // No mail from the boss once the boss has died; others still come.
    AddType("mail_boss", MailBox::GAMEPLAY_PRIORITY);
    texts["mailTypes.mail_boss.from"] = "{{$boss.fullName}}";
    game->bossDied = true;
    EXPECT_FALSE(Mails::mailGen().GenerateMailInstance(Mails::ForCheat("mail_boss"), 1, 1));
    EXPECT_TRUE(Mails::mailGen().GenerateMailInstance(Mails::ForCheat("mail_team"), 1, 1));
}

TEST_F(MailBoxTest, AReplyOptionQueuesTheAnswerWithTheMailsDataAndALinkToIt) {
    AddType("mail_question", MailBox::GAMEPLAY_PRIORITY);
    AddType("mail_answer", MailBox::GAMEPLAY_PRIORITY);
    auto question = Mails::mailGen().GenerateMailInstance(Mails::ForCheat("mail_question"), 1, 1);
    ASSERT_TRUE(question);
    MailOption option;
    // The action does not say which mail it answers. ExecActionOnSend has to supply the question,
    // so that the reply can take over its data and link back to it.
    option.actionOnSend = "SendReply('mail_answer')";
    // Packaged mails answer this way: at the default verification a reply is
    // no error.
    const FuncCallVerificationLevel before = FuncCall::VerificationLevel;
    FuncCall::VerificationLevel = FuncCallVerificationLevel::ERROR;
    engine::LogCapture log;
    Mails::mailGen().ExecActionOnSend(question, option);
    // The level is static and thus shared with other tests. It is put back right after the call,
    // before the ASSERT below could leave the test early.
    FuncCall::VerificationLevel = before;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "SendReply"));
    ASSERT_EQ(MailBox::Current().Queue().size(), 1u);
    const MailToSend& answer = *MailBox::Current().Queue().front();
    EXPECT_EQ(answer.mail->id, "mail_answer");
    EXPECT_EQ(answer.inReplyTo, question);
    // The same data object is shared by question and answer, not a copy of it.
    EXPECT_EQ(answer.data, question->mailData);
}

TEST(MailFuncLibrary, AddressesAndInitialsOfNames) {
    const MailFuncLibrary lib;
    const std::string at = "@" + MailFuncLibrary::OFFICIAL_DOMAIN;
    struct Case {
        std::string name, address, initials;
    };
    // The address takes the first letter of each name but the last and then the whole last name:
    // "Anna Maria Kowalska" gives a + m + kowalska. The initials use just the first and the last
    // name, so Maria is left out. A single name stays whole in the address and gives one initial.
    // Repeated blanks count as one, and a name of blanks is treated like an empty one, with no
    // domain added.
    for (const Case& c : std::vector<Case>{
             {"John Smith", "jsmith" + at, "J. S."},
             {"Anna Maria Kowalska", "amkowalska" + at, "A. K."},
             {"madonna", "madonna" + at, "M."},
             {"  John   Smith ", "jsmith" + at, "J. S."},
             {"", "[unknown sender]", ""},
             {"   ", "[unknown sender]", ""},
         }) {
        EXPECT_EQ(lib.MailAddress(c.name), c.address) << c.name;
        EXPECT_EQ(lib.NameInitials(c.name), c.initials) << c.name;
    }
    EXPECT_EQ(lib.MailAddressPriv("John Smith"), "jsmith@" + MailFuncLibrary::PRIVATE_DOMAIN);
    EXPECT_EQ(lib.MailAddressFull("John Smith"), "<John Smith> jsmith" + at);
}

// The mail sheet's pictures go inline before a vehicle's or a gear's lines;
// without a picture of that name the lines start bare.
TEST(MailFuncLibrary, DescriptionsPlaceTheSheetsPictureInlineWhenItHasOne) {
    AssetLibrary& assets = AssetLibrary::Main();
    // The library is shared, so its sprites are kept here and put back on the last line. The
    // checks between are EXPECTs, which do not leave the test early.
    const auto saved = assets.mailSprites;
    auto sprite = [](const char* name) {
        auto s = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
        s->name = name;
        return s;
    };
    assets.mailSprites = {sprite("ve_pictured"), sprite("eq_pictured")};
    const MailFuncLibrary lib;
    auto vehicle = [](const char* type) {
        auto v = std::make_shared<VehicleInstance>();
        v->ofTypeId = type;
        return v;
    };
    const std::string pictured = lib.GetDescriptionOfSingleVehicle(vehicle("ve_pictured"));
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // that the text begins with this string.
    EXPECT_EQ(pictured.rfind("<margin=1em><size=300%><sprite name=\"ve_pictured\"></size></margin>\n\n\n", 0), 0u)
        << pictured;
    EXPECT_EQ(lib.GetDescriptionOfSingleVehicle(vehicle("ve_bare")).rfind("\n\n\n", 0), 0u);
    // Several vehicles are the single descriptions one after another, in the given order and with
    // nothing between them.
    EXPECT_EQ(lib.GetDescriptionOfVehicle({vehicle("ve_bare"), vehicle("ve_pictured")}),
              lib.GetDescriptionOfSingleVehicle(vehicle("ve_bare")) + pictured);

    auto gear = std::make_shared<GearType>();
    gear->Id = "ge_pictured";
    // The picture is looked up by IconName; the Id deliberately has no sprite of its own.
    gear->IconName = "eq_pictured";
    EXPECT_EQ(lib.GetDescriptionOfSingleGear(gear).rfind(
                  "<margin=2em><size=300%><sprite name=\"eq_pictured\"></size></margin>\n\n", 0),
              0u);
    gear->IconName = "eq_bare";
    EXPECT_EQ(lib.GetDescriptionOfSingleGear(gear).rfind("\n\n", 0), 0u);
    EXPECT_EQ(lib.GetDescriptionOfSingleGear(gear).find("<sprite"), std::string::npos);
    assets.mailSprites = saved;
}

// The after-duty rules read the duty statistics and the roster.
TEST_F(MailBoxTest, AfterDutyRulesQueueGoodJobOnAStreakAndBoredAfterDutiesInReserve) {
    AddType("mail_goodjob", MailBox::GAMEPLAY_PRIORITY);
    AddType("mail_bored", MailBox::GAMEPLAY_PRIORITY);
    // Each duty offers 100 points of reputation, so collected reads as a percentage: 95 is an
    // efficiency of 0.95.
    auto duty = [&](int collected) {
        auto s = std::make_shared<Statistics>();
        s->SumOverallReputationToGet(100);
        s->SumPositiveReputation(collected);
        game->dutiesStatistics.push_back(s);
    };
    // Takes the queued ids and then empties the box, so that each check shows what that duty alone
    // added.
    auto queued = [] {
        std::vector<std::string> ids;
        for (const auto& m : MailBox::Current().Queue()) ids.push_back(m->mail->id);
        MailBox::Reset();
        return ids;
    };
    auto reserve = std::make_shared<TeamMember>();
    reserve->appearance = Person("Rex Reserve");
    game->members.push_back(reserve);
    for (int i = 0; i < 4; ++i) {
        duty(95);
        AfterDutyMails::CheckMails(*game);
        EXPECT_TRUE(queued().empty()) << "four good duties are no streak yet, four in reserve not enough";
    }
    // A duty at 0.90 still continues the streak of the four at 0.95.
    duty(90);
    AfterDutyMails::CheckMails(*game);
    EXPECT_EQ(queued(), (std::vector<std::string>{"mail_goodjob", "mail_bored"})) << "the fifth duty";
    // The check itself counts the days, one per call, so it must run exactly once for each duty.
    EXPECT_EQ(reserve->daysAtReserve, 5);

    auto squad = std::make_shared<Squad>("s1", false);
    // Joining a squad sets the count back to 0 at the next check instead of pausing it, and the
    // duty at 0.10 ends the good streak, so neither mail comes.
    reserve->assignedSquad = squad;
    duty(10);
    AfterDutyMails::CheckMails(*game);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(reserve->daysAtReserve, 0);
}

// The bad-job warning comes from a streak of weak duties the game survived: a
// duty whose opinion ends at 0 or below ends the game, and in played games
// every duty at an efficiency of 0.58 or less did, so a streak at 0.4 never
// reached a management phase to be told of.
TEST_F(MailBoxTest, BadJobComesAfterThreeWeakDutiesTheGameSurvived) {
    AddType("mail_badjob", MailBox::GAMEPLAY_PRIORITY);
    // Plays one duty, runs the check and tells whether the warning was queued. The answer is taken
    // before the box is reset, because the reset empties the queue that it reads.
    auto duty = [&](int collected) {
        auto s = std::make_shared<Statistics>();
        s->SumOverallReputationToGet(100);
        s->SumPositiveReputation(collected);
        s->SumOpinion(10.0f);  // above 0: the game goes on
        game->dutiesStatistics.push_back(s);
        AfterDutyMails::CheckMails(*game);
        const auto& queue = MailBox::Current().Queue();
        const bool badJob =
            std::any_of(queue.begin(), queue.end(), [](const auto& m) { return m->mail->id == "mail_badjob"; });
        MailBox::Reset();
        return badJob;
    };
    EXPECT_FALSE(duty(65));
    EXPECT_FALSE(duty(62));
    EXPECT_TRUE(duty(70)) << "three survived duties at 0.7 or less";
    EXPECT_TRUE(duty(61)) << "and after every later one while the streak lasts";
    EXPECT_FALSE(duty(80)) << "a fair duty ends the streak";
    // The duty at 0.80 has cleared the count, so these two weak ones are not enough and the third
    // brings the warning again.
    EXPECT_FALSE(duty(60));
    EXPECT_FALSE(duty(60));
    EXPECT_TRUE(duty(60));
}

TEST_F(MailBoxTest, OutnumberedNeedsTimedOutIncidentsAtTheConfiguredShareOfThoseTakenOffTheMap) {
    AddType("mail_outnumbered", MailBox::GAMEPLAY_PRIORITY);
    auto writer = std::make_shared<TeamMember>();
    writer->appearance = Person("Max Busy");
    writer->appearance->appearance.sex = PeopleEnums::Sex::MALE;
    game->members.push_back(writer);
    // Of 20 incidents taken off the map, 2 make a share of 0.10 and 3 make 0.15, so the configured
    // share lies above the first and not above the second.
    for (int timedOut : {2, 3}) {
        auto duty = std::make_shared<Statistics>();
        duty->incidentsRemovedFromMap.resize(20);
        auto stats = std::make_shared<IncidentStats>();
        stats->AddTimedOut(timedOut);
        duty->incidentsStats.push_back(stats);
        // The list is replaced and not extended, so each round judges a single duty.
        game->dutiesStatistics = {duty};
        MailBox::Reset();
        AfterDutyMails::CheckMails(*game);
        const bool queued = std::any_of(MailBox::Current().Queue().begin(), MailBox::Current().Queue().end(),
                                        [](const auto& m) { return m->mail->id == "mail_outnumbered"; });
        EXPECT_EQ(queued, timedOut == 3) << timedOut << " of 20 timed out";
    }
}

TEST_F(MailBoxTest, NeedGearComesFromABasicGearPoliceManOnlyWhileNoPoliceMemberWearsBetter) {
    AddType("mail_needgear", MailBox::GAMEPLAY_PRIORITY);
    auto gear = [](const std::string& id) {
        GearType type;
        type.Id = id;
        return std::make_shared<GearInstance>(type);
    };
    auto police = [&](PeopleEnums::Sex sex, const std::string& gearId) {
        auto m = std::make_shared<TeamMember>();
        m->type = ManagementObject::ObjectType::POLICE;
        m->appearance = Person("Officer " + gearId);
        m->appearance->appearance.sex = sex;
        m->equippedGear = gear(gearId);
        game->members.push_back(m);
        return m;
    };
    auto swat = std::make_shared<GearType>();
    swat->Id = "ge_swat";
    // Two things must hold before anyone can ask for gear: something is unlocked to ask for, and
    // gear may be swapped. The test later takes the second away and gives it back.
    game->progressData->unlockedGears = {swat};
    game->progressData->gearSwapUnlocked = true;
    // The woman stands first in the roster and wears basic gear, yet the man must be chosen as the
    // writer. Neither ge_basic nor ge_unarmed counts as better gear.
    police(PeopleEnums::Sex::FEMALE, "ge_basic");
    auto man = police(PeopleEnums::Sex::MALE, "ge_unarmed");
    // Starts from an empty box and returns the senders of the gear requests, so the calls below do
    // not depend on each other.
    auto senders = [&] {
        MailBox::Reset();
        AfterDutyMails::CheckMails(*game);
        std::vector<std::shared_ptr<PersonDetails>> out;
        for (const auto& m : MailBox::Current().Queue())
            if (m->mail->id == "mail_needgear") out.push_back(m->data->sender);
        return out;
    };
    EXPECT_EQ(senders(), (std::vector<std::shared_ptr<PersonDetails>>{man->appearance}));
    game->progressData->gearSwapUnlocked = false;
    EXPECT_TRUE(senders().empty()) << "no gear swapping yet";
    game->progressData->gearSwapUnlocked = true;
    // One officer in better gear is enough to stop the request, although the man from before is
    // still without it.
    police(PeopleEnums::Sex::MALE, "ge_protected");
    EXPECT_TRUE(senders().empty()) << "a police member already wears better gear";
}

// The packaged mails: every mail the game sends by name is defined, has its
// texts in English, and its placeholders evaluate against full mail data.
class PackagedMailsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        paths = std::make_unique<TemporaryPaths>("packaged_mails", CONTROLROOM_DATA_DIR);
        ASSERT_TRUE(paths->configured);
        // The index of data files may stem from the root of an earlier test, so it is dropped once
        // the new root is in force.
        TmpTextResorces::Reset();
        std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
        english = nlohmann::json::parse(file);
        // Reads from the english member through this, so it must be removed before the fixture
        // goes.
        ModelText::SetTranslator([this](const std::string& key) {
            return english.contains(key) ? english[key].get<std::string>() : key;
        });
    }
    void TearDown() override {
        ModelText::SetTranslator(nullptr);
        GameStateTest::TearDown();
    }
    std::unique_ptr<TemporaryPaths> paths;
    nlohmann::json english;
};

TEST_F(PackagedMailsTest, EveryNamedMailIsDefinedWithItsTextsAndItsPlaceholdersEvaluate) {
    // The capture starts before the load, so that a warning about any packaged file counts as a
    // failure.
    engine::LogCapture loading;
    const auto types = MailListData::LoadAll();
    EXPECT_EQ(loading.Count(engine::LogLevel::Warning) + loading.Count(engine::LogLevel::Error), 0u);

    std::vector<std::string> ids = Mails::NamedMailIds();
    // The welcome mails are named in the career configuration and are therefore added to the list
    // of names.
    for (const auto& stage : CareerConfig{}.milestones) ids.push_back(stage.welcomeMail);
    auto data = std::make_shared<MailData>();
    // The six roles share one person, so the name set on the sender below is the name of all of
    // them.
    data->boss = data->player = data->sender = data->person1 = data->randomTeamMember = data->articleSender =
        std::make_shared<PersonDetails>();
    data->sender->fullName = "Jane Doe";
    data->title = "Harbour fire";
    auto vehicle = std::make_shared<VehicleInstance>();
    vehicle->ofTypeId = "ve_police_car";
    data->vehicleInstance = {vehicle, vehicle};
    data->gearTypes = {std::make_shared<GearType>()};
    for (const std::string& id : ids) {
        auto type = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t->id == id; });
        ASSERT_NE(type, types.end()) << id << " is not in the packaged mail files";
        std::vector<std::string> versions;
        for (const auto& c : (*type)->content) versions.push_back(c->id);
        // A mail without versions is still checked once, under an empty version. Further down that
        // becomes nullopt in the mail, not an empty string.
        if (versions.empty()) versions.push_back("");
        for (const std::string& version : versions) {
            for (const char* section : {"from", "to", "title", "body"}) {
                const std::string key = MailGenerator::SectionKey(id, version, section);
                EXPECT_TRUE(english.contains(key)) << key;
            }
            MailToSend mail;
            mail.mail = *type;
            mail.data = data;
            mail.version = version.empty() ? std::nullopt : std::optional<std::string>(version);
            engine::LogCapture log;
            // The values themselves are dropped. What matters is the log, where a placeholder that
            // cannot be evaluated leaves an error.
            for (const char* section : {"from", "to", "title", "body"}) Mails::mailGen().PropsFor(mail, section);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << id << version;
        }
    }
}


// A mail that a game event queues must come in a delivery that brings other
// mails too: the decoration priority is delivered only when nothing else is,
// and a played game's deliveries always bring something. A citizen's complaint
// after a ticket or a blow at the decoration priority never reached a player.
TEST_F(MailBoxTest, ThePackagedCitizensComplaintsComeBesideTheGameplayMails) {
    const auto paths = UsePackagedMails("packaged_citizen_mails");
    ASSERT_FALSE(story->types.empty());
    for (const char* complaint : {"mail_citizenmad", "mail_citizenbrutal"}) {
        game->mails.clear();
        // mail_hired stands for the other mail of the delivery. Two queued mails fit into three
        // gameplay places, whereas a complaint at the decoration priority would be missing beside
        // it.
        Queue("mail_hired");
        Queue(complaint);
        Send();
        const std::vector<std::string> ids = DeliveredIds();
        EXPECT_NE(std::find(ids.begin(), ids.end(), "mail_hired"), ids.end()) << complaint;
        EXPECT_NE(std::find(ids.begin(), ids.end(), complaint), ids.end()) << complaint;
    }
}

// A forecast's warning is about the coming duty and a death at a scene is news
// of the duty just played: either is worth nothing a delivery later, and
// queued candidates never outlive their send. Among the gameplay mails a played
// game queues by the dozen (promotions, hires, complaints) they drew one of
// three places and mostly lost it, so they go at the mission priority.
TEST_F(MailBoxTest, ThePackagedWarningsAndDeathNewsComeThroughACrowdedDelivery) {
    const auto paths = UsePackagedMails("packaged_timely_mails");
    ASSERT_FALSE(story->types.empty());
    const char* crowd[] = {"mail_hired", "mail_promote", "mail_citizenmad", "mail_goodjob", "mail_threats",
                           "mail_ignore", "mail_outnumbered"};
    for (const char* timely : {"mail_weatherheat", "mail_weatherrain", "mail_deathincident"}) {
        // The choice among the gameplay mails is a draw, so a single send could succeed by luck;
        // eight in a row are much stronger evidence.
        for (int send = 0; send < 8; ++send) {
            game->mails.clear();
            for (const char* id : crowd) Queue(id);
            Queue(timely);
            Send();
            const std::vector<std::string> ids = DeliveredIds();
            EXPECT_NE(std::find(ids.begin(), ids.end(), timely), ids.end()) << timely << " in send " << send;
            // One place of the three goes to the timely mail, and 3 - 1 = 2 remain for the seven
            // others.
            EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [&](const std::string& id) { return id != timely; }), 2)
                << "the gameplay mails keep what the mission pass leaves them";
        }
    }
}

}  // namespace
