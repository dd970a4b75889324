// A map scene's stage reads and writes the scene's own records: an escape
// moves the people's elements from one scene to the other and carries the
// weapons' warning over; an item's end script knows who dealt with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/catalogue/IncidentMails.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneHints.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/Statistics.h"
#include "model/story/StoryServices.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "onsite/stage/MarkerStage.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/onsite/TaskFixture.h"
#include "units/scene/IUnitOnsite.h"
#include "tests/model/story/mail/RecordingStory.h"

using Service = ManagementObject::ObjectType;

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
    static Scene* MapScene(const std::string& typeId, std::vector<std::shared_ptr<IncidentOnsiteItem>> people) {
        Scene* marker = hordetest::MakeScene(typeId);
        marker->incidentScene->Init(0, nullptr, marker->Instance(), false);
        for (const auto& p : people) {
            if (auto suspect = std::dynamic_pointer_cast<IncidentSuspect>(p)) marker->incidentScene->suspects.push_back(suspect);
            if (auto injured = std::dynamic_pointer_cast<IncidentInjured>(p)) marker->incidentScene->injured.push_back(injured);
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

// A squad mostly reaches the station or the hospital after its scene ended:
// the scene solved and its stage torn down while the vehicle drives, and its
// incident finished too once that was its last scene. The delivery still
// counts once in the duty's statistics for the incident's type and district,
// and on the scene with its report line (before, a person whose stage was gone
// counted nowhere). One delivered while its stage stands counts once too, and
// the scene's end adds no second count.
TEST_F(MarkerStageTest, ADeliveryCountsOnceWhetherItsStageAndIncidentStandOrNot) {
    enum class Gone { NOTHING, STAGE, INCIDENT };
    struct Case {
        const char* what;
        bool suspect;
        Gone gone;
    };
    const Case cases[] = {
        {"suspect, stage standing", true, Gone::NOTHING},
        {"suspect, stage gone", true, Gone::STAGE},
        {"suspect, incident gone", true, Gone::INCIDENT},
        {"patient, stage standing", false, Gone::NOTHING},
        {"patient, stage gone", false, Gone::STAGE},
        {"patient, incident gone", false, Gone::INCIDENT},
    };
    // The packaged English texts for the report lines, for this test only.
    struct English {
        English() {
            LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
            LEManager::SetCurrentLocSet("en-US");
        }
        ~English() { LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(engine::Paths::DataDir() + "/Languages")); }
    } english;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->activeStatistics = std::make_shared<Statistics>();
        // One seat: with a second person waiting, the stage stands while the
        // full vehicle leaves with the first.
        std::vector<std::shared_ptr<IncidentOnsiteItem>> people;
        for (int i = 0; i < (c.gone == Gone::NOTHING ? 2 : 1); ++i) {
            const std::string id = "p" + std::to_string(i);
            if (c.suspect) {
                auto suspect = Person(id);
                suspect->prison = true;
                people.push_back(suspect);
            } else {
                auto injured = std::make_shared<IncidentInjured>();
                injured->id = id;
                injured->onsiteItemType = OnsiteItemType::INJURED;
                injured->hp = 90;
                injured->needsHospital = true;
                people.push_back(injured);
            }
        }
        Scene* marker = MapScene(c.suspect ? "rep_drug_dealing" : "rep_heart_attack", people);
        Incident* incident = marker->incident.Get();
        ASSERT_TRUE(incident);
        incident->districtId = 3;
        game->activeStatistics->NotifyIncidentOccurrence(*incident, 1);
        auto counter = game->activeStatistics->GetIncidentStatsPerDistrict(incident->TypeId(), 3);
        ASSERT_TRUE(counter);
        std::shared_ptr<IncidentScene> scene = marker->incidentScene;
        engine::Handle<Incident> incidentLife(incident);
        stage = dynamic_cast<OnsiteScene*>(marker->Site());
        ASSERT_TRUE(stage);
        engine::Handle<engine::Component> stageLife(stage);
        holder = stage->gameObject();
        Unit* unit = c.suspect ? SquadOf("tv_poltest", Member<Policeman>(Service::POLICE))
                               : SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL));
        Enter(unit);
        const std::shared_ptr<Squad> squad = unit->squad;
        ASSERT_TRUE(StepUntil([&] { return squad->TransportCount() == 1; }, 40000));
        if (c.gone == Gone::NOTHING) {
            Step(3);
            ASSERT_TRUE(stageLife.IsAlive()) << "the second person waits on the stage";
        } else {
            ASSERT_TRUE(StepUntil([&] { return !stageLife.IsAlive(); }, 20000)) << "the scene ends with its one person aboard";
            if (c.gone == Gone::INCIDENT) {
                ASSERT_TRUE(StepUntil([&] { return !incidentLife.IsAlive(); }))
                    << "its marker faded out, the incident finished";
            } else {
                ASSERT_TRUE(incidentLife.IsAlive()) << "its marker fades out before the incident ends";
            }
        }
        const std::string line =
            c.suspect ? "- 1 suspects taken to the police station." : "- 1 injured taken to hospital.";
        auto lines = [&] { return std::count(scene->aarMessages.begin(), scene->aarMessages.end(), line); };
        // What the vehicle's arrival at the station or the hospital does.
        squad->DropOffTransported();
        const auto& delivered = c.suspect ? counter->info->imprisoned : counter->info->hospitalized;
        EXPECT_EQ(delivered->value, 1);
        EXPECT_EQ(c.suspect ? scene->suspectsTransportedToJail : scene->injuredTransportedToHospital, 1);
        EXPECT_EQ(lines(), 1) << "its report line";
        if (c.gone == Gone::NOTHING) {
            scene->Solve(false);
            ASSERT_TRUE(StepUntil([&] { return !stageLife.IsAlive(); }, 20000));
        }
        ASSERT_TRUE(StepUntil([&] { return !incidentLife.IsAlive(); }));
        EXPECT_EQ(delivered->value, 1) << "the scene's and the incident's end count nobody again";
        stage = nullptr;
        holder = nullptr;
        entered.clear();
    }
}
