/*
 * Fills static hooks and tables of other layers with on-site code. Most of what Install stores is
 * a callback: the camera, the templates, the members' settings and their work rate run later, when
 * the hook's owner calls them. The task makers, marker factory, stage hooks and console commands
 * are installed during the call itself.
 */
#include "onsite/OnsiteWiring.h"

#include "app/AppInit.h"
#include "app/CameraManager.h"
#include "app/state/GameState.h"
#include "app/scenes/SceneAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "incidents/hazards/SceneHorde.h"
#include "model/people/TeamMember.h"
#include "onsite/sideview/OnsiteArt.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/MarkerStage.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageHooks.h"
#include "onsite/stage/StageHordeSites.h"
#include "onsite/stage/StageTaskMakers.h"
#include "onsite/rules/OnsiteTemplates.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "onsite/console/OnsiteCommands.h"

void OnsiteWiring::InstallTaskMakers() { StageTaskMakers::Install(); }

namespace OnsiteWiring {

void Install() {
    // Static because SceneHorde keeps only the address: the object has to outlive this call.
    static StageHordeSites hordeSites;
    SceneHorde::sites = &hordeSites;
    // The side view: the on-site camera and the stage objects' templates.
    CameraManager::makeOnsiteCamera = [](engine::GameObject& object) -> CameraBase* {
        // The object owns the new component; the caller gets a plain pointer to it.
        return object.AddComponent<OnsiteCamera>();
    };
    OnsiteScene::registerTemplates = [] { OnsiteTemplates::Register(); };
    // The stage backgrounds are painted while the gameplay scene loads: the
    // first scene of a duty would otherwise paint them in its frame.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "stage backgrounds",
                       [](engine::Scene&) {
                           for (const char* picture : {"BasicBackground", "BasicWater"}) OnsiteArt::Picture(picture);
                       });
    // These two only store the steps, so no member table is built until the start-up code runs its
    // hooks.
    AppInit::hooks().membersSettingsInit = [] { OnsiteLogic::InitMembersSettings(); };
    AppInit::hooks().onsiteLogicInitialize = [] { OnsiteLogic::Initialize(); };
    TeamMember::workReduction = [](const TeamMember& member, OnsiteItemType type) {
        return OnsiteLogic::GetWorkReduction(member, type);
    };
    InstallTaskMakers();
    MarkerStage::InstallFactory();
    StageHooks::Install();
    OnsiteCommands::Register();
}

}  // namespace OnsiteWiring
