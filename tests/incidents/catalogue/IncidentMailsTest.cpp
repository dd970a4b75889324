/*
 * Builds small levels and incidents in memory and checks which story mails they give, who signs
 * them and what title they carry. The fixture hands its level to the code under test through the
 * LevelDataHelper provider and its recording story through the services seam, so both are in place
 * before a test asks for a mail. Two tests call IncidentMails::MailById with a suspect, person or
 * scene and look at the returned mail, null meaning that none is due. The last one lets
 * IncidentScene::MailsTrigger decide and reads the result from the story's queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/catalogue/IncidentMails.h"
#include "incidents/live/IncidentScene.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "model/story/StoryServices.h"
#include "tests/model/story/mail/RecordingStory.h"

namespace {

class IncidentMailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelDataHelper::levelDataProvider() = [this] { return game; };
    }
    void TearDown() override {
        // The provider's lambda captures this fixture, so it is dropped before the fixture dies; a
        // later lookup would otherwise go through a dangling pointer.
        LevelDataHelper::levelDataProvider() = nullptr;
    }
    static std::shared_ptr<Squad> NewSquad(const std::string& id, bool reinforcements) {
        auto squad = std::make_shared<Squad>(id, reinforcements);
        squad->reinforcements = reinforcements;
        return squad;
    }
    // Links both ways, member to squad and squad to member, and enters the member in the level's
    // list. A null squad gives a member who belongs to the level but to no squad.
    std::shared_ptr<TeamMember> Member(const std::shared_ptr<Squad>& squad, bool human = true) {
        auto member = std::make_shared<TeamMember>();
        member->isHuman = human;
        member->appearance = std::make_shared<PersonDetails>();
        member->assignedSquad = squad;
        if (squad) squad->members.push_back(member);
        game->members.push_back(member);
        return member;
    }

    std::shared_ptr<LevelData> game = std::make_shared<LevelData>();
    RecordingStory story;
    // Takes the address of story, so it is declared after it: members are built in this order and
    // destroyed in reverse, which ends the swap before the story is gone.
    SeamSwap<Seam<IStoryServices>> previous{StorySeams::services, &story};
};

// The threats mail comes only from a human member of a regular squad who
// dealt with the suspect.
TEST_F(IncidentMailsTest, ThreatsComeOnlyFromAHumanMemberOfARegularSquad) {
    auto regular = NewSquad("regular", false);
    auto reinforcements = NewSquad("help", true);
    struct Case {
        const char* what;
        std::shared_ptr<TeamMember> member;
        bool mail;
    };
    // Filling the table already adds all four members to the level, so each case is looked up
    // among the others.
    const std::vector<Case> cases = {
        {"regular squad", Member(regular), true},
        {"reinforcements", Member(reinforcements), false},
        {"no squad", Member(nullptr), false},
        {"robot", Member(regular, false), false},
    };
    for (const Case& c : cases) {
        IncidentSuspect suspect;
        suspect.resolvedBy = c.member;
        auto mail = IncidentMails::MailById("mail_threats", &suspect);
        EXPECT_EQ(mail != nullptr, c.mail) << c.what;
        // Compares shared pointers: the sender has to be the member's own details object, not an
        // equal copy.
        if (mail) { EXPECT_EQ(mail->data->sender, c.member->appearance); }
    }
    IncidentSuspect stranger;  // dealt with by someone not of the game
    stranger.resolvedBy = std::make_shared<TeamMember>();
    EXPECT_FALSE(IncidentMails::MailById("mail_threats", &stranger));
}

TEST_F(IncidentMailsTest, PersonMailsNeedAPersonAndSceneMailsASquadThatWorkedTheScene) {
    IncidentScene scene;
    scene.SetName("Harbour fire");
    EXPECT_FALSE(IncidentMails::MailById("mail_anything", &scene)) << "a scene is no person";
    EXPECT_FALSE(IncidentMails::MailById("mail_mother", &scene));

    IncidentPerson person;
    person.personDetails = std::make_shared<PersonDetails>();
    person.personDetails->surname = "Moreau";
    EXPECT_EQ(IncidentMails::MailById("mail_anything", &person)->data->sender, person.personDetails);
    // The mother is a person made for the mail: she takes the surname of the person asked about
    // and is female whoever that is.
    auto mother = IncidentMails::MailById("mail_mother", &person);
    ASSERT_TRUE(mother);
    EXPECT_EQ(mother->data->sender->surname, "Moreau");
    EXPECT_EQ(mother->data->sender->appearance.sex, PeopleEnums::Sex::FEMALE);

    EXPECT_FALSE(IncidentMails::MailById("mail_ignore", &scene)) << "nobody worked it";
    auto reinforcements = NewSquad("help", true);
    Member(reinforcements);
    scene.squadsVisitedOnSite.push_back(reinforcements);
    EXPECT_FALSE(IncidentMails::MailById("mail_ignore", &scene)) << "reinforcements do not write";
    auto regular = NewSquad("regular", false);
    auto writer = Member(regular);
    // The reinforcements stay first in the list, so the writer must come from the second squad;
    // taking the first visitor would give no mail here.
    scene.squadsVisitedOnSite.push_back(regular);
    auto ignore = IncidentMails::MailById("mail_ignore", &scene);
    ASSERT_TRUE(ignore);
    EXPECT_EQ(ignore->data->sender, writer->appearance);
    EXPECT_EQ(ignore->data->title, "Harbour fire");
}

// The death mail: one person died on site, nobody was hurt in a fight, the
// last dead is a man, and a squad worked the scene; any other count sends none.
TEST_F(IncidentMailsTest, ADeathOnASceneASquadWorkedSendsTheDeathMail) {
    auto regular = NewSquad("regular", false);
    Member(regular);
    // Each row after the first differs from it in one value, so a wrong result points at one
    // condition.
    struct Case {
        const char* what;
        int deaths, membersHurt, suspectsHurt;
        bool male, visited, mail;
    } cases[] = {
        {"one man died", 1, 0, 0, true, true, true},
        {"a woman", 1, 0, 0, false, true, false},
        {"two deaths", 2, 0, 0, true, true, false},
        {"a fight hurt a member", 1, 1, 0, true, true, false},
        {"a fight hurt a suspect", 1, 0, 1, true, true, false},
        {"nobody came", 1, 0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // The story serves all rows; without clearing, the mail of the first row would still be
        // counted in the second, which expects none.
        story.queued.clear();
        IncidentScene scene;
        scene.SetName("Bar");
        scene.injuredDeathsAtOnsite = c.deaths;
        scene.teamMembersInjuredInFight = c.membersHurt;
        scene.suspectsInjuredInFight = c.suspectsHurt;
        if (c.visited) scene.squadsVisitedOnSite.push_back(regular);
        scene.MailsTrigger(c.male);
        // Has to stop the test on a mismatch, because front() on an empty queue is undefined.
        ASSERT_EQ(story.queued.size(), c.mail ? 1u : 0u) << c.what;
        if (c.mail) {
            EXPECT_EQ(story.queued.front()->mail->id, "mail_deathincident");
            EXPECT_EQ(story.queued.front()->data->title, "Bar");
        }
    }
}

}  // namespace
