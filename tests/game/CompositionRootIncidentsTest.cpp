// Composition-root checks of the incidents on the map, apart from
// CompositionRootTest.cpp: the live incidents' headers and the on-site
// records' headers cannot meet in one translation unit yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "city/grids/HazardServices.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/ModelServices.h"
#include "model/people/PersonDetails.h"
#include "model/story/mail/MailBox.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/StoryServices.h"
#include "model/squads/ISquadUnit.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/duty/ISceneMarker.h"
#include "story/services/ScenarioServices.h"
#include "units/scene/IUnitScene.h"
#include "calls/window/CallWindow.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/marker/SceneTag.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIPanels.h"
#include "tests/game/StagedMarker.h"

void CompositionRootRunGame();

struct IncidentPanelsProbe {
    bool newSceneCounted = false, incidentRowListed = false, sceneClickOpensThePanel = false,
         sceneLeavesTheCounter = false, callPickUpReachesTheRoot = false;
};

// A marker put on the map as the spawner puts it: the new-incident bar counts
// it, the duty's incident list update shows its incident's row, its click
// opens the incident panel and takes it off the counter; the call window's
// pick-up reaches the duty interface's root.
void CheckTheIncidentPanels(IncidentPanelsProbe& r) {
    InGameUI* hud = InGameUI::Current();
    if (!hud || !hud->newIncidentsButtonsPanel || !hud->incidentsList || !hud->incidentInfo) return;
    Incident* incident = StagedIncident("wiring_probe");
    engine::Handle<engine::GameObject> object(incident->gameObject());
    auto scene = std::make_shared<IncidentScene>();
    scene->id = "probe";
    scene->incident = incident->incidentInstance;
    Scene* marker = StagedMarker(scene, incident);
    SceneScreens::screens.Get().NotifyNewScene(*marker);
    NewIncidentsButtonsPanel& bar = *hud->newIncidentsButtonsPanel;
    r.newSceneCounted = bar.unclickedScenes.size() == 1 && bar.NewIncidentShown();
    DutyServices::Screens().UpdateIncidentListIfOpened(true);
    r.incidentRowListed = hud->incidentsList->RowOf({incident}) != nullptr;
    SceneTag::Actions().Select(*marker, true);
    r.sceneClickOpensThePanel = hud->incidentInfo->IsShown() && hud->incidentInfo->scene.Get() == marker;
    r.sceneLeavesTheCounter = bar.unclickedScenes.empty() && marker->spoted();
    hud->incidentInfo->ScrollOut();
    bool raised = false;
    engine::Subscription picked = InGameUIServices::CallWindow().CallPickedUp().Subscribe([&] { raised = true; });
    CallWindow::CallPickedUp.Invoke();
    r.callPickUpReachesTheRoot = raised;
    IncidentsOnMap::Remove(incident);
    engine::Object::Destroy(object.Get());
    DutyServices::Screens().UpdateIncidentListIfOpened(true);
}


TEST(CompositionRoot, CitySetUpMakesTheIncidentSpawnerAndTheDutysIncidentSeamSeesItsIncidents) {
    CompositionRootRunGame();
    IncidentSpawner::SetCurrent(nullptr);
    CitySetUpServices::SetUp().CreateGridsAndSpawner(nullptr);
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    ASSERT_TRUE(spawner) << "no incident spawner made with the city's grids";
    IDutyIncidents& incidents = DutyServices::Incidents();
    engine::Routine clock = incidents.GenerateIncidentsOverTime();
    EXPECT_TRUE(clock.Step()) << "the clock waits for the duty's first incident";
    engine::Routine timer = incidents.RemoveTimeCorutine();
    EXPECT_TRUE(timer.Step()) << "the timer waits for the clock's timed phase";

    // One incident with one marker, as the spawner leaves them.
    Incident* incident = StagedIncident("fx_incident", spawner->incidentsHolder->transform());
    auto model = std::make_shared<IncidentScene>();
    model->id = "fx_scene";
    model->SetOpinionOnSuccess(2);
    model->incident = incident->incidentInstance;
    incident->incidentInstance->Scenes.push_back(model);
    Scene* marker = StagedMarker(model, incident);

    EXPECT_EQ(incidents.IncidentCount(), 1u);
    EXPECT_EQ(incidents.SceneCount(), 1u) << "the duty's end test sees the standing scene";
    ASSERT_EQ(incidents.Scenes().size(), 1u);
    EXPECT_EQ(incidents.Scenes()[0]->SceneId(), "fx_scene");
    EXPECT_NE(dynamic_cast<IUnitScene*>(incidents.Scenes()[0]), nullptr) << "units find the marker as their scene";
    // Scenario events see the same incident through the story's seam.
    IStoryIncidents& story = ScenarioServices::Incidents();
    EXPECT_TRUE(story.IsLive(*incident)) << "the story's incident seam does not see the map's incidents";
    EXPECT_EQ(story.Describe(*incident), "fx_incident");
    ASSERT_TRUE(story.FirstScenePosition(*incident));
    EXPECT_FLOAT_EQ(story.FirstScenePosition(*incident)->x, marker->transform()->position().x);
    std::string first;
    EXPECT_EQ(incidents.LeftoverIncidentObjects(first), 1u);
    EXPECT_EQ(first, "fx_incident");
    incidents.AutoSolveFirstIncident(ForceFinishType::SOLVE_ALL);
    EXPECT_EQ(incidents.IncidentCount(), 0u) << "solving all incidents ends them";
    EXPECT_EQ(incidents.SceneCount(), 0u);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::SOLVED);
    EXPECT_TRUE(engine::Console::Instance().Has("ShowScenes"));
    // A search-skip mark left at a duty's end is reported once and cleared.
    EXPECT_FALSE(incidents.TakeSkipSearchSceneId());
    IncidentInstance::SkipSearchSceneId = true;
    EXPECT_TRUE(incidents.TakeSkipSearchSceneId());
    EXPECT_FALSE(IncidentInstance::SkipSearchSceneId) << "the next duty's searches inherit the mark";

    IncidentSpawner::SetCurrent(nullptr);
    engine::Object::Destroy(spawner->incidentsHolder.Get());
}

// A click on a scene tag sends the duty controller's selected units through
// the marker's interaction and the order gate: each is given a solve order
// for that scene.
TEST(CompositionRoot, ASceneTagsSendGestureOrdersTheSelectedUnitsToSolveTheScene) {
    class OrderedUnit : public engine::Component, public ISquadUnit {
    public:
        void TellOnRadio(const std::string&) override {}
        void ReturnToDispatcher() override {}
        void TakeFromDispatcher() override {}
        void AbortAllTasks() override { ++ordered; }
        int ordered = 0;
    };
    CompositionRootRunGame();
    GameManager* manager = GameManager::instance();
    engine::GameObject* made = nullptr;
    if (!manager) {
        made = engine::GameObject::Create("interaction GameManager").Get();
        manager = made->AddComponent<GameManager>();
    }
    ASSERT_EQ(GameManager::instance(), manager);
    manager->SetGameMode(GameManager::GameMode::DUTY);
    manager->DeselectAllUnits();
    auto* unit = engine::GameObject::Create("interaction unit")->AddComponent<OrderedUnit>();
    manager->SelectUnitWithoutDeselect(unit, true);
    auto model = std::make_shared<IncidentScene>();
    model->id = "fx_clicked";
    auto* marker = engine::GameObject::Create("interaction marker")->AddComponent<Scene>();
    marker->Init(model, {});

    engine::LogCapture log;
    EXPECT_TRUE(SceneTag::Actions().SendSelectedSquads(*marker)) << "the scene tag's send gesture orders nothing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Order: solve now")) << "the order did not pass the gate";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "scene fx_clicked"));
    EXPECT_EQ(unit->ordered, 1) << "the unit was not handed the order";
    EXPECT_EQ(marker->clickedPlays, 1);
    EXPECT_TRUE(engine::Console::Instance().Has("InteractScene"));

    engine::Object::Destroy(marker->gameObject());
    manager->DeselectAllUnits();
    engine::Object::Destroy(unit->gameObject());
    if (made) engine::Object::Destroy(made);
}

// The hazard grids ask the map's incidents: a flood sees the standing marker
// and times it out, and a fire's spawn point next to it is refused, since a
// scene stands there already.
TEST(CompositionRoot, TheHazardGridsSeeAndTimeOutTheMapsScenesAndKeepSpawnsOffThem) {
    CompositionRootRunGame();
    IncidentsOnMap::Clear();
    Incident* incident = StagedIncident("fx_flooded");
    engine::Handle<engine::GameObject> object(incident->gameObject());
    auto model = std::make_shared<IncidentScene>();
    model->id = "fx_under_water";
    model->incident = incident->incidentInstance;
    model->location = Location(nullptr, {3, 0, -2}, nullptr);
    incident->incidentInstance->Scenes.push_back(model);
    Scene* marker = StagedMarker(model, incident);
    marker->transform()->SetPosition({3, 0, -2});

    IHazardIncidents& hazards = HazardServices::Incidents();
    EXPECT_FALSE(hazards.SpawnPointNear({3, 0, -2})) << "the grids' spawns do not keep off the map's scenes";
    const std::vector<IHazardScene*> scenes = hazards.Scenes();
    ASSERT_EQ(scenes.size(), 1u) << "the grids do not see the map's scenes";
    EXPECT_FLOAT_EQ(scenes[0]->Position().x, 3);
    EXPECT_FALSE(scenes[0]->IsScripted());
    scenes[0]->TimeOut();
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::TIMEOUT) << "the flood's time-out does not reach the scene";

    engine::Object::Destroy(object.Get());
    IncidentsOnMap::Clear();
}

// An incident script's SendMail reaches the game's mail box, and the after-duty
// send delivers the mail into the game's mailbox.
TEST(CompositionRoot, AnIncidentPersonsMailIsQueuedInTheMailBoxAndDeliveredByTheSend) {
    CompositionRootRunGame();
    MailBox::Reset();
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    auto game = std::make_shared<LevelData>();
    game->player = std::make_shared<PersonDetails>();
    game->boss = std::make_shared<PersonDetails>();
    manager->SetLevelData(game);

    IncidentPerson person;
    person.personDetails = std::make_shared<PersonDetails>();
    person.SendMail("mail_hired");
    ASSERT_EQ(MailBox::Current().Queue().size(), 1u) << "the incidents' mail seam is not installed";
    EXPECT_EQ(MailBox::Current().Queue().front()->data->sender, person.personDetails);

    // The delivery's new-mail toast is kept off the running game's toast
    // panel, which the toolkit's check finds empty whatever ran before it.
    IModelToasts quiet;
    SeamSwap noToast(ModelSeams::toasts, &quiet);
    StoryServices().SendQueuedMails(game->mails, 2, 1);
    ASSERT_FALSE(game->mails.empty()) << "the story services send no mails";
    EXPECT_TRUE(std::any_of(game->mails.begin(), game->mails.end(),
                            [](const auto& m) { return m->id == "mail_hired"; }));
    EXPECT_TRUE(MailBox::Current().Queue().empty());
    engine::Object::Destroy(object.Get());
}
