// The running game's duty across libraries: calls built as incidents, the
// units' and the incidents' seams as the duty reaches them, facilities and
// station markers, the toolkit's lists, dialogs and tooltips, the duty's
// screens and platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include "calls/scheduler/CallServices.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/CallLocationPanel.h"
#include "mapdata/poi/Location.h"
#include "city/area/District.h"
#include "incidents/live/Incident.h"
#include "model/duty/DutyServices.h"
#include "model/duty/ISceneMarker.h"
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/loading/SceneLoader.h"
#include "app/state/GameStateServices.h"
#include "city/view/GameCamera.h"
#include "engine/console/Console.h"
#include "city/view/SelectionManager.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "incidents/facilities/FacilityObject.h"
#include "model/duty/CitySetUpServices.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/Engine.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "city/area/CityArea.h"
#include "mapdata/districts/DistrictBounds.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "model/duty/WeatherForecast.h"
#include "incidents/live/Scene.h"
#include "tests/game/StagedMarker.h"
#include "incidents/live/IncidentScene.h"
#include "engine/ui/UiSystem.h"
#include "model/squads/VehicleInstance.h"
#include "mapdata/roads/NavNode.h"
#include "tests/units/SceneTestSupport.h"
#include "units/tasks/ChaseTask.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/PathRequestCache.h"
#include "units/spawn/DutySquads.h"
#include "units/tasks/GenericTask.h"
#include "units/scene/GoToPOITask.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/toolkit/popup/TooltipTrigger.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"
#include "engine/path/Seeker.h"
#include "ui/toolkit/UiToolkitWiring.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/popup/Notifications.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "ui/duty/radio/AudioLibrary.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "services/errors/ErrorReportWindows.h"
#include "start/DutyPlatform.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/management/shell/ManagementDutyScreens.h"
#include "ui/toolkit/services/ToolkitDutyScreens.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "city/cursors/PlacementCursors.h"
#include "ui/duty/mapoverlays/FacilityHighlighters.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentGenerators.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "units/tags/UnitTag.h"
#include "city/view/ViewportCamera.h"
#include "services/analytics/AnalyticsServices.h"
#include "model/game/ModelServices.h"
#include "tests/game/CompositionRootRun.h"

namespace {

TEST(CompositionRoot, TheCitySetUpLoadsTheIncidentCatalogueAndDutyStartsApplyStoredPopularities) {
    RunGameOnce();
    // The incident-type stage reads the packaged lists into the catalogue.
    std::shared_ptr<IncidentTypes> before = IncidentsServices::incidentTypes;
    engine::Routine stage = CitySetUpServices::SetUp().LoadIncidentTypes();
    while (stage.Step()) {
    }
    std::shared_ptr<IncidentTypes> catalogue = IncidentsServices::incidentTypes;
    ASSERT_TRUE(catalogue) << "the stage made a catalogue";
    EXPECT_NE(catalogue, before) << "a new one for each city";
    std::shared_ptr<IncidentType> generic = catalogue->GetIncidentTypeByID("generic_scenes");
    ASSERT_TRUE(generic);
    ASSERT_TRUE(catalogue->GetIncidentTypeByID("rep_shoplifting"));
    EXPECT_TRUE(catalogue->GetIncidentTypeByID("rep_shoplifting")->parsedTags);

    // At duty start the game's stored popularities reach the catalogue.
    LevelData game;
    auto stored = std::make_shared<IncidentType>();
    stored->id = "rep_shoplifting";
    stored->popularity = 0.25f;
    game.incidentPopularities = {stored};
    DutyServices::Incidents().ApplyPopularities(game);
    EXPECT_EQ(catalogue->GetIncidentTypeByID("rep_shoplifting")->popularity, 0.25f);

    // Every new forecast of the game becomes the duty conditions' tables.
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature = {25, -15};
    forecast->precipitation = {0, 0};
    forecast->windSpeed = {0, 0};
    LevelDataHelper::WeatherForecastChanged.Invoke(forecast);
    ASSERT_TRUE(IncidentsServices::dutyConditions);
    ASSERT_EQ(IncidentsServices::dutyConditions->AllModifiers().size(), 2u);
    EXPECT_EQ(IncidentsServices::dutyConditions->GetModifiers(1).count(IncidentTagType::Cold), 1u);
}

// The call catalogue is made with the city's generators, and a duty's end
// empties the list of random calls being started.
TEST(CompositionRoot, CitySetUpMakesTheCallSchedulerAndTheDutyEndClearsItsStartedCalls) {
    RunGameOnce();
    CallServices::scheduler.reset();
    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(nullptr);
    ASSERT_TRUE(CallServices::scheduler) << "no call scheduler made with the city's generators";
    EXPECT_FALSE(CallServices::scheduler->callIds.empty()) << "the packaged calls are known";
    CallServices::scheduler->tryingToStartCalls = {"c_elevator_stuck"};
    DutyServices::Calls().ClearStartedCalls();
    EXPECT_TRUE(CallServices::scheduler->tryingToStartCalls.empty());
    CallServices::scheduler.reset();
}

// A packaged call is built as a live incident by the incidents' builder: the
// conversation the window plays is the instance's own, with the caller's
// scene; the call window spawns its incident and caller scene through the
// calls' install (without it a located call has nothing on the map).
TEST(CompositionRoot, ACallIsBuiltAsItsOwnIncidentAndTheWindowSpawnsIt) {
    RunGameOnce();
    EXPECT_TRUE(CallWindowServices::incidents) << "the call window's incidents are not installed";
    CallServices::scheduler.reset();
    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(nullptr);
    ASSERT_TRUE(CallServices::scheduler);
    auto loaded = std::make_shared<ScenarioConversations::CallResult>();
    engine::Routine load = CallServices::scheduler->LoadConversationByID("c_bar_brawl", loaded, {}, false, nullptr);
    while (load.Step()) {
    }
    ASSERT_TRUE(loaded->responseObject && loaded->responseObject->conversation);
    const std::shared_ptr<Conversation>& call = loaded->responseObject->conversation;
    ASSERT_TRUE(call->incidentInstance) << "the call was built without its incident";
    ASSERT_TRUE(call->incidentScene) << "the call has no caller scene";
    EXPECT_EQ(call->incidentScene->id, "bar");
    EXPECT_TRUE(call->Start()) << "the call's lines were built";

    // A said line's end script runs on the call's incident instance: it
    // reaches the instance's functions (here a scene solved by id), not only
    // the window's actions.
    {
        std::vector<std::string> solved;
        engine::Subscription solving = call->incidentInstance->onSceneSolveAction.Subscribe(
            [&solved](const std::string& id) { solved.push_back(id); });
        ConversationElement* first = call->GetElementByID("1", false);
        ASSERT_TRUE(first);
        const ExprParsedOrRaw kept = first->actionOnEnd;
        first->actionOnEnd = ExprParsedOrRaw("SolveScene('bar')");
        CallWindow* window = CallWindow::Create();
        engine::LogCapture log;
        CallWindowServices::Incidents().ExecLineScript(*call, *first, *window);
        EXPECT_EQ(solved, std::vector<std::string>{"bar"});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        first->actionOnEnd = kept;
        engine::Object::Destroy(window->gameObject());
        engine::Engine::Frame();
    }

    // The location panel's coordinates are the caller scene's place; none
    // for an unknown place.
    ICallWindowIncidents& incidents = CallWindowServices::Incidents();
    auto convert = CallLocationPanel::WorldToLatLon().Held();
    CallLocationPanel::WorldToLatLon() = [](engine::Vector3 p) -> std::optional<engine::Vector2> {
        return engine::Vector2{p.x, p.z};
    };
    IncidentScene& bar = *call->incidentScene;
    bar.location = Location(nullptr, engine::Vector3{43.7f, 0, 7.42f}, nullptr);
    EXPECT_EQ(incidents.CallerLatLong(*call), (engine::Vector2{43.7f, 7.42f}));
    bar.location->unknown = true;
    EXPECT_FALSE(incidents.CallerLatLong(*call));
    CallLocationPanel::WorldToLatLon() = convert;
    // The caller's lines read the place's address and its distance to the coast.
    bar.location->address = "12 Rue Grimaldi";
    EXPECT_EQ(incidents.CallerAddress(*call), "12 Rue Grimaldi");
    EXPECT_EQ(incidents.CallerCoastDistanceMeters(*call), bar.location->CoastDistanceMeters()
                                                             ? std::optional<float>(*bar.location->CoastDistanceMeters())
                                                             : std::nullopt);
    bar.ignorable = false;
    EXPECT_FALSE(incidents.CallerSceneIgnorable(*call));
    incidents.SetCallerOpinionOnIgnore(*call, -4);
    EXPECT_EQ(incidents.CallerOpinionOnIgnore(*call), -4);
    // A call that times out after its reminders takes its penalty on the instance.
    {
        const float before = call->incidentInstance->opinionEffect;
        incidents.AddOpinionEffect(*call, -10);
        EXPECT_EQ(call->incidentInstance->opinionEffect, before - 10);
    }
    // Ignored before it is on the map: the opinion on the scene and the
    // instance, the scene ignored, the call in the duty's statistics.
    auto game = std::make_shared<LevelData>();
    game->activeStatistics = std::make_shared<Statistics>();
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
    std::vector<std::shared_ptr<IStatisticsIncident>>& removed = game->activeStatistics->incidentsRemovedFromMap;
    call->text = "CONVERSATION ENDED";
    incidents.IgnoreCall(*call, -4);
    EXPECT_EQ(bar.finalOpinionEffect, -4);
    EXPECT_EQ(call->incidentInstance->opinionEffect, -4);
    EXPECT_EQ(bar.solveType, IncidentScene::SolveType::IGNORED);
    ASSERT_EQ(removed.size(), 1u) << "an ignored call counts in the duty's statistics";
    ASSERT_TRUE(removed[0]);
    EXPECT_EQ(removed[0]->TypeId(), call->incidentInstance->Type->id);
    EXPECT_EQ(removed[0]->OpinionEffect(), -4);
    EXPECT_EQ(removed[0]->Conversation(), std::optional<std::string>("CONVERSATION ENDED"));
    ASSERT_FALSE(removed[0]->SceneOpinions().empty());
    EXPECT_EQ(removed[0]->SceneOpinions()[0].solveType, "IGNORED");

    // Ignored once its incident is on the map: the incident finishes (one
    // statistics entry, not two) and its object goes.
    engine::Handle<engine::GameObject> holder = engine::GameObject::Create("ignored_call_incident");
    auto* incident = holder->AddComponent<Incident>();
    incident->incidentInstance = call->incidentInstance;
    call->callIncident = std::shared_ptr<Incident>(incident, [](Incident*) {});
    incidents.IgnoreCall(*call, -4);
    EXPECT_TRUE(incident->Finished());
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[1]->Conversation(), std::optional<std::string>("CONVERSATION ENDED"))
        << "the finished incident keeps its call's dialogue";
    engine::Engine::Frame();
    EXPECT_FALSE(holder.Get()) << "the failed incident is destroyed";
    call->callIncident.reset();
    CallServices::scheduler.reset();
}

// The units library's seams: the task guard's frame counter, the movement
// frame step, the request entry with its cache and their clean-ups, the
// squads on the map through the model's services and the duty's units.
TEST(CompositionRoot, UnitsFillTheirSeams) {
    RunGameOnce();
    ASSERT_TRUE(UpdateSystem::hooks.resetFrameTaskCounter);
    GenericTask::countGenerictaskInthisFrame = 7;
    UpdateSystem::hooks.resetFrameTaskCounter();
    EXPECT_EQ(GenericTask::countGenerictaskInthisFrame, 0);
    EXPECT_TRUE(UpdateSystem::hooks.baseMoveTaskUpdateLines);

    const int requests = PathRequestCache::StartPathCount;
    auto request = engine::Path::Create({0, 0, 0}, {50, 0, 0});
    EXPECT_TRUE(engine::Seeker::EnterRequest(request, false, true)) << "the request entry is the cache";
    EXPECT_EQ(PathRequestCache::StartPathCount, requests + 1);
    EXPECT_FALSE(PathRequestCache::listAllPathDebug.empty());

    auto runnerObject = engine::GameObject::Create("mover");
    auto* runner = runnerObject->AddComponent<TaskExecuter>();
    Vector3MoveTask leftOver(*runner, {{1, 0, 0}}, nullptr, false);
    SceneLoader::ODCleanStatic1All();
    EXPECT_TRUE(PathRequestCache::listAllPathDebug.empty()) << "the PathRequests clean-up";
    EXPECT_TRUE(BaseMoveTask::listAllBaseMoveTask.empty()) << "the BaseMoveTask clean-up";

    // A squad put on the map through the model's services becomes a unit.
    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    SeamSwap onTheMap(DutySquads::Current().cityArea, [city] { return city; });
    auto squad = std::make_shared<Squad>("wired", false);
    squad->Name = "Wired";
    squad->vehicle = std::make_shared<VehicleInstance>("ve_polcar");
    ModelUnits().SpawnSquad(squad, nullptr);
    auto* unit = dynamic_cast<Unit*>(squad->unit);
    ASSERT_NE(unit, nullptr) << "the units spawn squads";
    EXPECT_TRUE(ModelUnits().HasNonWaterUnitOfType(ManagementObject::ObjectType::POLICE));
    EXPECT_FALSE(ModelUnits().HasNonWaterUnitOfType(ManagementObject::ObjectType::FIRE));
    // Its tag is a unit label for the map cameras and the box selection.
    {
        auto* tag = unit->Tag();
        ASSERT_NE(tag, nullptr) << "the unit templates carry the tag";
        engine::Engine::Frame();  // the tag's start
        ASSERT_EQ(tag->unit, unit);
        ASSERT_TRUE(ManagementViewportCamera::hooks().isUnitLabel);
        EXPECT_TRUE(ManagementViewportCamera::hooks().isUnitLabel(tag->gameObject()));
        EXPECT_FALSE(ManagementViewportCamera::hooks().isUnitLabel(unit->gameObject()));
        engine::Handle<engine::GameObject> managerObject;
        if (!GameManager::instance()) {
            managerObject = engine::GameObject::Create("GameManager");
            managerObject->AddComponent<GameManager>();
        }
        GameManager* manager = GameManager::instance();
        ASSERT_TRUE(SelectionManager::hooks().selectLabelUnit);
        EXPECT_TRUE(SelectionManager::hooks().selectLabelUnit(tag->gameObject()));
        EXPECT_TRUE(manager->IsSelected(unit));
        EXPECT_TRUE(SelectionManager::hooks().deselectLabelUnit(tag->gameObject()));
        EXPECT_FALSE(manager->IsSelected(unit));
        ASSERT_TRUE(GameCamera::hooks().cursorOverUnitLabel);
        EXPECT_FALSE(GameCamera::hooks().cursorOverUnitLabel());
        if (managerObject.Get()) engine::Object::Destroy(managerObject.Get());
    }
    {
        // The hazard grids see the same unit: burns, extinguishing orders, floods, search cells.
        const std::vector<IHazardUnit*> hazard = HazardServices::Units().DutyUnits();
        EXPECT_NE(std::find(hazard.begin(), hazard.end(), static_cast<IHazardUnit*>(unit)), hazard.end())
            << "the units list themselves for the hazard grids";
    }
    squad->Name = "Renamed";
    ModelUnits().SquadRenamed(*squad);
    EXPECT_EQ(unit->nameLabel, "Renamed ");

    IDutyUnits& units = DutyServices::Units();
    unit->TryEnqueueTask(std::make_shared<WaitTask>(100));
    ASSERT_TRUE(unit->taskExecuter->HasAnyTask());
    units.AbortAllTasks();
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
    unit->MakeImmobile(ImmobilizedBy::FLOOD);
    units.ReleaseAfterDuty();
    EXPECT_TRUE(unit->IsInNormalState());
    units.SetImpulsesVisible(true);
    EXPECT_TRUE(BaseMoveTask::ImpulsesVisible);
    units.SetImpulsesVisible(false);
    EXPECT_TRUE(engine::Seeker::EnterRequest(engine::Path::Create({0, 0, 0}, {50, 0, 0}), false, true));
    ChaseTask::countAdvanced = 12;
    units.ClearPathState();
    EXPECT_TRUE(PathRequestCache::listAllPathDebug.empty());
    EXPECT_EQ(ChaseTask::countAdvanced, 0) << "a duty's chase count goes with its path state";
    // Fugitives see the duty's police on their road nodes.
    std::shared_ptr<NavNode> policeNode = NavNode::Create(424242, {2, 0, 2}, nullptr, false);
    unit->currentNode(policeNode.get());
    ASSERT_TRUE(RunningAwayTask::hooks.policeNodes);
    EXPECT_EQ(RunningAwayTask::hooks.policeNodes(), std::vector<NavNode*>{policeNode.get()});
    unit->currentNode(nullptr);

    ASSERT_TRUE(Squad::world.Installed()) << "the squads' mapper and closest road";
    EXPECT_EQ(Squad::world->WorldToMap({3, 0, 4}), (engine::Vector2{3, 4}));

    // A console order sends the unit to solve a scene of the duty's incidents.
    struct Incidents : IDutyIncidents {
        std::vector<ISceneMarker*> scenes;
        std::vector<ISceneMarker*> Scenes() const override { return scenes; }
    } incidents;
    auto markerObject = engine::GameObject::Create("marker");
    markerObject->transform()->SetPosition({3, 0, 0});
    auto sceneModel = std::make_shared<IncidentScene>();
    sceneModel->id = "s_wired";
    auto* marker = markerObject->AddComponent<Scene>();
    marker->Init(sceneModel, {});
    incidents.scenes = {marker};
    {
        SeamSwap scenes(DutyServices::incidents, &incidents);
        engine::LogCapture log;
        EXPECT_TRUE(engine::Console::Instance().Execute("SendUnitToScene Renamed").ok());
        auto* solve = dynamic_cast<SolveSceneTask*>(unit->CurrentTask().get());
        ASSERT_NE(solve, nullptr) << "the unit's solve order";
        EXPECT_EQ(solve->Scene(), static_cast<IUnitScene*>(marker));
        unit->taskExecuter->CustomUpdate();
        EXPECT_TRUE(log.Contains("Unit Renamed GOING_TO_INCIDENT to scene s_wired"));
        unit->AbortAllTasks();
    }
    engine::Object::Destroy(markerObject.Get());

    // The units' own commands: the patrol toggle's effect and the trip to base.
    {
        engine::LogCapture log;
        EXPECT_TRUE(engine::Console::Instance().Execute("SetPatrol Renamed on").ok());
        EXPECT_TRUE(squad->isPatrollingOn) << "SetPatrol switches the squad's patrolling on";
        EXPECT_TRUE(engine::Console::Instance().Execute("SetPatrol Renamed off").ok());
        EXPECT_FALSE(squad->isPatrollingOn);
        EXPECT_TRUE(engine::Console::Instance().Execute("SendUnitToBase Renamed").ok());
        EXPECT_NE(dynamic_cast<GoToPOITask*>(unit->CurrentTask().get()), nullptr) << "the return-to-base order";
        EXPECT_TRUE(log.Contains("Unit Renamed sent to base"));
        unit->AbortAllTasks();
        // A lost dispatcher unit is reported over the units' radio.
        ASSERT_TRUE(Unit::hooks.tellDispatcherUnitLost);
        Unit::hooks.tellDispatcherUnitLost(*unit);
        EXPECT_TRUE(log.Contains("Radio Renamed: "));
    }

    ModelUnits().RemoveSquadFromMap(squad);
    EXPECT_EQ(squad->unit, nullptr);
    engine::Object::Destroy(cityObject.Get());
    engine::Object::Destroy(runnerObject.Get());
}

namespace {
struct ToolkitProbeItem {};
class ToolkitProbeRow : public ListElement<std::shared_ptr<ToolkitProbeItem>> {
public:
    void UpdateElementData(const std::shared_ptr<ToolkitProbeItem>&) override {}
};
// A list view whose filter and sort passes are counted.
class ToolkitProbeList : public ListView<std::shared_ptr<ToolkitProbeItem>, ToolkitProbeRow> {
public:
    int filters = 0;
    void RequestFilter() { UpdateFilters(); }

protected:
    void FiltersDirty() override { ++filters; }
};
}  // namespace

TEST(CompositionRoot, ToolkitListPassesDialogCameraQuestionsAndToastsAreInstalled) {
    RunGameOnce();
    // The dispatcher's deferred list pass and the duty start's flush.
    ToolkitProbeList list;
    list.RequestFilter();
    ASSERT_TRUE(UpdateSystem::hooks.updateDirtyListRows);
    UpdateSystem::hooks.updateDirtyListRows();
    EXPECT_EQ(list.filters, 1);
    list.RequestFilter();
    DutyServices::ToolkitScreens().FlushListViews();
    EXPECT_EQ(list.filters, 2);
    EXPECT_FALSE(list.dirtyHelp()->needFilter);
    // The clean-up before the gameplay scene forgets every list view.
    SceneLoader::ODCleanStatic1All();
    EXPECT_EQ(ListViewAbstract::RegisteredCount(), 0u);

    // The game states' dialog is the modal dialog, on a canvas above all others.
    bool yes = false;
    GameStateServices::Dialog().CreatePopUpWindow("Leave?", [&] { yes = true; }, nullptr, "Yes", "No");
    ASSERT_TRUE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_TRUE(GameStateServices::Dialog().IsPopUpWindowActive());
    auto canvases = engine::UiSystem::Main().canvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(PopUpWindow::Variables()->canvas(), canvases.back().get()) << "the topmost canvas";
    ASSERT_TRUE(DistrictsViewportCamera::popUpWindowActive);
    EXPECT_TRUE(DistrictsViewportCamera::popUpWindowActive());
    ASSERT_TRUE(GameCamera::hooks().pointerOverInterface);
    EXPECT_TRUE(GameCamera::hooks().pointerOverInterface()) << "no map drag under the dialog";
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_TRUE(yes);
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_FALSE(DistrictsViewportCamera::popUpWindowActive());

    // The model's toasts reach the toast panel.
    ModelToasts().ShowToast("A member is back", 2);
    Notifications* toasts = UiToolkitWiring::ToastPanel();
    ASSERT_TRUE(toasts);
    EXPECT_EQ(Notifications::instance(), toasts);
    ASSERT_TRUE(toasts->Current());
    EXPECT_EQ(toasts->Current()->text, "A member is back");
    EXPECT_FLOAT_EQ(toasts->Current()->autoQuitTime, 2);
}

TEST(CompositionRoot, TheSoundLibraryLoadsClipsThroughTheAddressableAssets) {
    RunGameOnce();
    AudioLibrary* library = AudioLibrary::Main();
    ASSERT_NE(library, nullptr);
    engine::Addressables::Register<engine::AudioClip>(
        "Audio/Probe/wiring", [] { return engine::AudioClip::LoadFromMemory("RIFF", 4, "wiring probe"); });
    auto clip = library->GetAsync("Audio/Probe/wiring");
    ASSERT_TRUE(clip.IsCompleted());
    EXPECT_NE(clip.Result(), nullptr);
    EXPECT_TRUE(library->IsHeld("Audio/Probe/wiring"));
    library->UnloadAudioClip("Audio/Probe/wiring");
    EXPECT_FALSE(library->IsHeld("Audio/Probe/wiring"));
    engine::Addressables::ClearRegistered();
}

// The escape menu's windows and the duty cycle's platform each have one
// answering class, whatever the install order; the libraries above fill
// their parts (error reporter, exit screen, analytics) through its seams.
TEST(CompositionRoot, TheEscapeWindowsAndTheDutyPlatformAreOneClassEachWithTheirPartsFilled) {
    RunGameOnce();
    EXPECT_NE(dynamic_cast<MenuEscapeWindows*>(&GameStateServices::Windows()), nullptr);
    EXPECT_NE(dynamic_cast<ErrorReportWindows*>(&MenuEscapeWindows::errorReport.Get()), nullptr)
        << "the escape menu has no error reporter";
    EXPECT_TRUE(MenuEscapeWindows::exitScreen) << "the escape menu's quit has no exit screen";
    EXPECT_NE(dynamic_cast<DutyPlatform*>(&DutyServices::Platform()), nullptr);
    EXPECT_NE(dynamic_cast<DutyAnalytics*>(&DutyPlatform::analytics.Get()), nullptr)
        << "the duty cycle's analytics are not the services'";
}

// The duty's screens are three parts, each answered by the one class of the
// library that owns it, whatever the install order.
TEST(CompositionRoot, TheDutysScreensAreOneClassPerPart) {
    RunGameOnce();
    EXPECT_NE(dynamic_cast<ToolkitDutyScreens*>(&DutyServices::ToolkitScreens()), nullptr) << "the toolkit's part";
    EXPECT_NE(dynamic_cast<DutyScreens*>(&DutyServices::Screens()), nullptr) << "the duty screen's part";
    EXPECT_NE(dynamic_cast<ManagementDutyScreens*>(&DutyServices::ManagementScreens()), nullptr)
        << "the management screen's part";
}

// The city's generators-and-calls stage makes the incident generator over the
// city's land districts (none over water for a city without water), and a
// duty start rebuilds its tables from the popularities just applied.
TEST(CompositionRoot, CitySetUpMakesTheIncidentGeneratorsAndDutyStartsRebuildTheirTables) {
    RunGameOnce();
    engine::Routine stage = CitySetUpServices::SetUp().LoadIncidentTypes();
    while (stage.Step()) {
    }
    auto cityObject = engine::GameObject::Create("generators city");
    auto* city = cityObject->AddComponent<CityArea>();
    auto districtObject = engine::GameObject::Create("generators district");
    auto* district = districtObject->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    district->DistrictBounds->roads = 10;
    district->existingPois = {PoiType::ROAD};
    city->Districts = {engine::Handle<District>(district)};
    IncidentsServices::landGenerator.reset();

    engine::LogCapture log;
    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(city->SharedHandle());
    std::shared_ptr<PerDistrictIncidentGenerator> land = IncidentsServices::landGenerator;
    ASSERT_TRUE(land) << "no incident generator made with the city's generators";
    EXPECT_FALSE(IncidentsServices::waterGenerator);
    EXPECT_TRUE(log.Contains("UpdatePopularity incidentTypesList.Count="));
    ASSERT_EQ(land->districtIncidentData.Count(), 1);
    EXPECT_TRUE(land->CanSpawnIncident("rep_car_theft")) << "a road incident in a district with roads";
    EXPECT_FALSE(land->CanSpawnIncident("rep_shoplifting")) << "a building incident in a district without buildings";

    const auto tablesBefore = land->districtIncidentData.Elements().front();
    LevelData game;
    DutyServices::Incidents().ApplyPopularities(game);
    ASSERT_EQ(land->districtIncidentData.Count(), 1);
    EXPECT_NE(land->districtIncidentData.Elements().front(), tablesBefore) << "duty start rebuilds the land tables";

    CitySetUpServices::SetUp().CreateGeneratorsAndCalls(nullptr);
    EXPECT_FALSE(IncidentsServices::landGenerator) << "a set-up without a city leaves no generator";
    engine::Object::Destroy(districtObject.Get());
    engine::Object::Destroy(cityObject.Get());
}

// The per-district generators scale popularities by the packaged district-type
// multipliers.
TEST(CompositionRoot, TheDistrictGeneratorsGetThePackagedDistrictTypes) {
    RunGameOnce();
    ASSERT_TRUE(PerDistrictIncidentGenerator::DistrictTypesSource());
    const std::vector<DistrictTypeMultiplier> rows = PerDistrictIncidentGenerator::DistrictTypesSource()();
    const auto burningCar = std::find_if(rows.begin(), rows.end(),
                                         [](const DistrictTypeMultiplier& r) { return r.incidentId == "rep_burningcar"; });
    ASSERT_NE(burningCar, rows.end());
    EXPECT_GT(burningCar->GetMultiplier("industrial"), 1.f);
}

// A bought CCTV camera goes on the cursor as a facility object the incidents
// make, and the cursor joins the duty's clicks; a cancel refunds it.
TEST(CompositionRoot, PlacingABoughtFacilityTakesTheIncidentsObjectAndFacilitiesCarryTheirHighlighter) {
    RunGameOnce();
    EXPECT_TRUE(PlacementServices::screens) << "the management screen opens its facilities panel";
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    auto game = std::make_shared<LevelData>();
    game->SetMoney(0);
    manager->SetLevelData(game);
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::CCTV);
    FacilitiesObjectCursor& cursor = FacilitiesManager::ObjectCursor();
    EXPECT_TRUE(cursor.objSpawned) << "the incidents make the object to place";
    EXPECT_EQ(manager->userInput()->ClickHandlerCount(), 1u);
    DutyServices::Facilities().StopPlacingObjects();
    EXPECT_FALSE(cursor.objSpawned);
    EXPECT_EQ(game->Money(), DevSection<GameConfig>().economy.facilityEconomy.cctvPrice);
    EXPECT_EQ(manager->userInput()->ClickHandlerCount(), 0u);
    FacilitiesManager::ResetCursors();
    engine::Destroy(object.Get());
    FacilityObject* facility = FacilitiesManager::SpawnFacilityObj(FacilitiesObjectType::DRONE);
    ASSERT_NE(facility, nullptr);
    EXPECT_NE(facility->gameObject()->GetComponent<FacilityHighlight>(), nullptr)
        << "the duty screens put a highlighter on every facility";
    engine::Destroy(facility->gameObject());
}

// A station marker gets its sell button from the incidents, and a bought
// station's selection in management reaches the selling panel.
TEST(CompositionRoot, StationMarkersCarryASellButtonAndTheirSelectionReachesTheSellingPanel) {
    RunGameOnce();
    auto marker = engine::GameObject::Create("station");
    PoiMarkerServices::Current().SetPoiType(*marker, PoiType::FIRE_STATION, nullptr);
    SellFacilityButton* button = SellFacilityButton::Among(*marker);
    ASSERT_NE(button, nullptr) << "the incidents' marker services are installed";
    std::vector<SellFacilityButton*> selected;
    engine::Subscription s = FacilityObject::onSelectFacilityObject.Subscribe(
        [&](const FacilitySelection& selection) { selected.push_back(selection.sellButton); });
    IPoiMarkerActions::Current().FacilitySelected(*marker->GetComponent<POIObject>(), "text.names.Fire Station");
    EXPECT_EQ(selected, std::vector<SellFacilityButton*>{button}) << "the management's marker actions raise it";
    engine::Destroy(marker.Get());
}

// A toolkit element's tooltip (a facility label's description) opens in the
// scene's tooltip window as its body, and its owner's leaving closes it.
TEST(CompositionRoot, TheToolkitsTooltipsOpenInTheScenesTooltipWindow) {
    RunGameOnce();
    DutyTooltip* built = DutyTooltip::instance() ? nullptr : DutyTooltip::Build();
    DutyTooltip* window = DutyTooltip::instance();
    ASSERT_NE(window, nullptr);
    TooltipTrigger trigger;
    trigger.tooltip = std::make_shared<TooltipText>();
    trigger.tooltip->text = "Flies a loop over the city";
    engine::Widget target("label");
    TooltipTrigger::ShowOnHover(target, trigger);
    target.OnPointerEvent(engine::PointerEventType::Enter, {});
    EXPECT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, "") << "a plain body has no title";
    EXPECT_TRUE(window->text->activeSelf());
    EXPECT_EQ(window->text->text, "<color=#FFFFFF>Flies a loop over the city");
    target.OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_FALSE(window->Shown());
    if (built) engine::Destroy(built->gameObject());
}

}  // namespace
