// A map scene's stage reads and writes the scene's own records: an escape
// moves the people's elements from one scene to the other and carries the
// weapons' warning over; an item's end script knows who dealt with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/catalogue/IncidentMails.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneHints.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/story/StoryServices.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "onsite/stage/MarkerStage.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/onsite/TaskFixture.h"
#include "units/scene/IUnitOnsite.h"
#include "tests/model/story/mail/RecordingStory.h"

namespace {

class MarkerStageTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        MarkerStage::InstallFactory();
    }
    SeamSwap<decltype(UnitOnsiteFactory::make)> keptMake_{UnitOnsiteFactory::make};
    SeamSwap<decltype(UnitOnsiteFactory::end)> keptEnd_{UnitOnsiteFactory::end};
    SeamSwap<decltype(UnitOnsiteFactory::burn)> keptBurn_{UnitOnsiteFactory::burn};
    // A scene on the map with its hints built and the given people, then its stage.
    static Scene* MapScene(const std::string& typeId, std::vector<std::shared_ptr<IncidentSuspect>> people) {
        Scene* marker = hordetest::MakeScene(typeId);
        marker->incidentScene->Init(0, nullptr, marker->Instance(), false);
        for (const auto& p : people) {
            marker->incidentScene->suspects.push_back(p);
            marker->incidentScene->onsiteItems.push_back(p);
        }
        marker->timeToReact = 100;
        marker->CustomStart();
        return marker;
    }
    static std::shared_ptr<IncidentSuspect> Person(const std::string& id) {
        auto p = std::make_shared<IncidentSuspect>();
        p->id = id;
        p->onsiteItemType = OnsiteItemType::SUSPECT;
        p->hp = 100;
        return p;
    }
    static IStageIncident& SceneOf(Scene& marker) {
        auto* stage = dynamic_cast<OnsiteScene*>(marker.Site());
        EXPECT_NE(stage, nullptr);
        return stage->Incident();
    }
    static std::vector<std::string> Ids(const Scene& marker) {
        std::vector<std::string> out;
        for (const auto& element : marker.incidentScene->onsiteItems) out.push_back(element->id);
        return out;
    }
    static int Armed(const Scene& marker) {
        int n = 0;
        for (const HintDetails& h : marker.incidentScene->sceneHints()->Hints())
            if (h.type == HintType::ARMED) {
                ++n;
                EXPECT_EQ(h.description, SceneHints::GetLeString("armed2"));
                EXPECT_EQ(h.priority, 5);
                EXPECT_EQ(h.sceneTypeCanBy, SceneType::POLICE);
            }
        return n;
    }
};

}  // namespace

TEST_F(MarkerStageTest, AnEscapeMovesThePeoplesElementsAndTheWeaponsWarningToTheNewScene) {
    auto gunman = Person("gunman");
    gunman->aggressiveness = 0.3f;
    gunman->xPos = 2;
    gunman->yPos = 1;
    auto witness = Person("witness");
    Scene* from = MapScene("c_robbery", {gunman, witness});
    Scene* to = MapScene("c_robbery_escape", {});
    ASSERT_TRUE(from->Site() && to->Site());
    IStageIncident& old = SceneOf(*from);
    IStageIncident& fresh = SceneOf(*to);

    old.HandOverItems({"gunman", "nobody"}, fresh);
    EXPECT_EQ(Ids(*from), std::vector<std::string>{"witness"});
    EXPECT_EQ(Ids(*to), std::vector<std::string>{"gunman"});
    ASSERT_FALSE(to->incidentScene->onsiteItems.empty());
    EXPECT_EQ(to->incidentScene->onsiteItems.front(), gunman) << "the element itself, not a copy";
    EXPECT_FALSE(gunman->xPos || gunman->yPos);
    EXPECT_FLOAT_EQ(gunman->aggressiveness, 1);

    from->incidentScene->sceneHints()->AddHint(
        HintDetails(HintType::ARMED, SceneHints::GetLeString("armed2"), 5, SceneType::POLICE));
    EXPECT_EQ(old.ArmedHintCount(), 1);
    EXPECT_EQ(fresh.ArmedHintCount(), 0);
    fresh.AddArmedHint();
    EXPECT_EQ(Armed(*to), 1);

    int icons = 0;
    auto counting = to->sceneUpdateSceneIcon.Subscribe([&](Scene&) { ++icons; });
    fresh.UpdateSceneIcon();
    EXPECT_EQ(icons, 1);
}

// The stage plays a copy of the scene's suspect: who dealt with it reaches the
// scene's element before the element's end script runs, so the threat mail a
// script sends comes from that member (before, the element never learnt it and
// no threat mail could be built).
TEST_F(MarkerStageTest, ASuspectsEndScriptKnowsTheMemberWhoDealtWithIt) {
    RecordingStory mails;
    SeamSwap<Seam<IStoryServices>> story{StorySeams::services, &mails};
    SeamSwap<decltype(LiveIncidentServices::mails)> keptMails{LiveIncidentServices::mails};
    IncidentMails::Install();
    auto squad = std::make_shared<Squad>("regular", false);
    auto officer = std::make_shared<TeamMember>();
    officer->isHuman = true;
    officer->appearance = std::make_shared<PersonDetails>();
    officer->assignedSquad = squad;
    squad->members.push_back(officer);
    game->members.push_back(officer);

    auto burglar = Person("burglar");
    burglar->actionOnEnd = ExprParsedOrRaw("SendMail('mail_threats')");
    auto bystander = Person("bystander");
    bystander->actionOnEnd = ExprParsedOrRaw("SendMail('mail_threats')");
    Scene* marker = MapScene("rep_burglary", {burglar, bystander});
    ASSERT_TRUE(marker->Site());
    marker->Instance()->expressions = std::make_shared<QuorvaneExpressions>();

    SuspectRecord arrested;
    arrested.id = "burglar";
    arrested.resolvedBy = officer;
    SceneOf(*marker).RunActionOnEnd(arrested);
    EXPECT_EQ(burglar->resolvedBy, officer);
    ASSERT_EQ(mails.queued.size(), 1u);
    ASSERT_TRUE(mails.queued.front() && mails.queued.front()->data);
    EXPECT_EQ(mails.queued.front()->data->sender, officer->appearance);

    // A suspect nobody dealt with (it ran off) writes no threat.
    SuspectRecord escaped;
    escaped.id = "bystander";
    SceneOf(*marker).RunActionOnEnd(escaped);
    EXPECT_FALSE(bystander->resolvedBy);
    EXPECT_EQ(mails.queued.size(), 1u);
}
