#include "devtools/testscenes/TestScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/InputManager.h"
#include "app/state/GameStateServices.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "start/StartServices.h"
#include "start/StartSteps.h"
#include "units/spawn/SquadMarkerCreator.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"

using engine::Log;

namespace {
// The scene's city: the packaged campaign city's old town.
constexpr const char* kTestCity = "Monaco";
constexpr const char* kTestDistrict = "Monaco-Ville";
}  // namespace

void TasksTestScene::Start() { StartRoutine(SetUp()); }

engine::Routine TasksTestScene::SetUp() {
    GameManager* duty = GameManager::instance();
    if (!duty) {
        Log::Error("TasksTestScene: no duty controller in the scene");
        co_return;
    }
    // The map is built from the game's districts, so the game state starts
    // on the scene's city; its own roster is the one test squad.
    std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(kTestCity);
    std::shared_ptr<DistrictsData> districts = city ? StartSteps::SelectDistrictsNamed(*city, {kTestDistrict}) : nullptr;
    if (!districts) {
        Log::Error(std::string("TasksTestScene: the city ") + kTestCity + " cannot be read");
        co_return;
    }
    std::shared_ptr<LevelData> game = LevelDataHelper::Init(districts, city);
    auto squad = std::make_shared<Squad>(kTestSquadId, false);
    auto vehicle = std::make_shared<VehicleInstance>("ve_polbike");
    vehicle->AssignSquad(squad.get());
    auto member = std::make_shared<TeamMember>();
    member->type = ManagementObject::ObjectType::POLICE;
    member->AssignSquad(squad.get());
    game->squads = {squad};
    game->vehicles = {vehicle};
    game->members = {member};
    duty->SetLevelData(game);

    auto loaded = std::make_shared<bool>(false);
    IStartMapRoot& root = StartServices::MapRoot();
    engine::Subscription mapLoaded = root.MapLoaded.Subscribe([loaded] { *loaded = true; });
    root.Init(true);
    root.GenerateFromCityBounds(districts, game->spawnedPois);
    // The map camera and the border fog follow the city's grid, as a game's start has them.
    IGameplayScene& gameplay = GameStateServices::Gameplay();
    gameplay.SetBorderFogToGrid();
    gameplay.InitGameCamera();
    if (CameraManager* cameras = CameraManager::instance()) {
        cameras->SetMainCamera(cameras->gameCamera);
        cameras->TurnOnOnsiteCamera();
    }
    // The duty's objects are ready once the city is.
    while (!*loaded) co_yield nullptr;
    mapLoaded = {};
    duty->StartInManagementDeployment(true);
    co_yield nullptr;
    duty->StartDuty(false);

    SquadMarkerCreator::RegisterTemplates();
    TemplateDatabase* templates = TemplateDatabase::instance();
    engine::Handle<engine::GameObject> made = templates && templates->Exists(squadObjectTemplate)
                                                  ? templates->Spawn(squadObjectTemplate)
                                                  : engine::Handle<engine::GameObject>();
    if (!made.Get()) {
        Log::Error("TasksTestScene: no unit template " + squadObjectTemplate);
        co_return;
    }
    criminalObject = made;
    made->name = kCriminalName;
    // The criminal is nobody's squad: it shows no squad tag on the map (a tag
    // of a squad without vehicle or members has nothing to place it by).
    for (int i = 0; i < made->transform()->childCount(); ++i)
        if (engine::Transform* child = made->transform()->GetChild(i); child && child->gameObject()->name == "TagStacker")
            engine::Object::Destroy(child->gameObject());
    made->SetActive(true);
    auto* criminal = dynamic_cast<GroundFollower*>(made->GetComponent<Unit>());
    if (!criminal) {
        Log::Error("TasksTestScene: the unit template has no ground unit");
        co_return;
    }
    criminal->Init();
    TaskExecuter* runner = criminal->GetTaskExecuter();
    if (!runner) {
        Log::Error("TasksTestScene: the criminal has no task runner");
        co_return;
    }
    // On the road graph: the first road node of this city (the scene's own
    // map placed it at (4, 0, -4)).
    engine::Vector3 start{4, 0, -4};
    if (const RoadGraph* roads = DevCommands::FindRoads(); roads && !roads->GetNavNodes().empty() && roads->GetNavNodes().front())
        start = roads->GetNavNodes().front()->position;
    runner->SetAttachedToNode(start);
    made->transform()->SetLocalPosition(start);
    auto gang = std::make_shared<Squad>();
    criminal->AssignSquad(gang);
    gang->unit = criminal;
    runner->maxSpeed = 1;
    runner->acceleration = 1;
    // No vehicle sets its speed in traffic: the same as on a free road.
    criminal->trafficMaxSpeed = runner->maxSpeed;
    criminal->EnqueuePatrolTask();
    Log::Info("TasksTestScene: MrBadCriminal patrols; press T to chase it with the selected unit");
}

void TasksTestScene::Update() {
    engine::GameObject* criminal = criminalObject.Get();
    GameManager* duty = GameManager::instance();
    // One chase order a press: a held key would queue a chase every frame.
    if (!criminal || !duty || !InputManager::GetKeyDown("t")) return;
    const std::vector<ISquadUnit*> selected = duty->SelectedUnits();
    auto* target = criminal->GetComponent<Unit>();
    if (selected.empty() || !target) return;
    Orders::Issue(Order::Chase({selected.front()}, *target));
}
