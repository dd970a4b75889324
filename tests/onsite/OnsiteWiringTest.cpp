// What the on-site library's install fills: the members' tables, templates
// and work rates the start-up builds, the scenes' stages and their tear-down,
// the side view's templates and camera.
#include "onsite/OnsiteWiring.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/AppInit.h"
#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/assets/TemplateDatabase.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/hazards/SceneHorde.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/people/TeamMember.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/InitialSquadGenerator.h"
#include "onsite/tasks/ExtinguishFireTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "onsite/tasks/BaseOnsiteTask.h"
#include "onsite/sideview/OnsiteBackground.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"
#include "app/state/GameState.h"
#include "engine/console/testing/EmptiedSet.h"

namespace {

// Each test installs the library afresh; the slots it fills get back what
// they held, so the library's other tests in the same process see no install.
class OnsiteWiringTest : public engine::testing::EngineFixture {
protected:
    // Made before the install, so it holds only what the install adds.
    engine::testing::EmptiedSet gameplaySet_{ManagementState::GAMEPLAY_SCENE};

    void SetUp() override {
        EngineFixture::SetUp();
        OnsiteWiring::Install();
    }

private:
    SeamSwap<decltype(SceneHorde::sites)> sites_{SceneHorde::sites};
    SeamSwap<decltype(CameraManager::makeOnsiteCamera)> camera_{CameraManager::makeOnsiteCamera};
    SeamSwap<decltype(OnsiteScene::registerTemplates)> templates_{OnsiteScene::registerTemplates};
    SeamSwap<decltype(AppInit::hooks().membersSettingsInit)> membersInit_{AppInit::hooks().membersSettingsInit};
    SeamSwap<decltype(AppInit::hooks().onsiteLogicInitialize)> logicInit_{AppInit::hooks().onsiteLogicInitialize};
    SeamSwap<decltype(TeamMember::workReduction)> workReduction_{TeamMember::workReduction};
    SeamSwap<decltype(MembersSettings::current)> settings_{MembersSettings::current};
    SeamSwap<OnsiteTaskMakers> makers_{OnsiteTaskMakers::Current()};
    SeamSwap<decltype(SuspectObject::startFight)> startFight_{SuspectObject::startFight};
    SeamSwap<decltype(BaseOnsiteTaskHelper::makeWidget)> makeWidget_{BaseOnsiteTaskHelper::makeWidget};
    SeamSwap<decltype(UnitOnsiteFactory::make)> make_{UnitOnsiteFactory::make};
    SeamSwap<decltype(UnitOnsiteFactory::end)> end_{UnitOnsiteFactory::end};
    SeamSwap<decltype(UnitOnsiteFactory::burn)> burn_{UnitOnsiteFactory::burn};
    SeamSwap<decltype(OnsiteScene::backToStation)> backToStation_{OnsiteScene::backToStation};
    SeamSwap<decltype(OnsiteScene::playBombExplosion)> bomb_{OnsiteScene::playBombExplosion};
    SeamSwap<decltype(ExtinguishFireTask::isFireSafe)> fireSafe_{ExtinguishFireTask::isFireSafe};
};

TEST_F(OnsiteWiringTest, OnsiteRulesFillTheMembersTablesTemplatesAndWorkRate) {
    // The start-up builds the members' tables and the template table.
    AppInit::hooks().membersSettingsInit();
    AppInit::hooks().onsiteLogicInitialize();
    ASSERT_EQ(MembersSettings::current, &OnsiteLogic::Settings()) << "the members' tables come from the on-site rules";
    EXPECT_EQ(MembersSettings::current->tables.size(), 14u);
    EXPECT_TRUE(OnsiteLogic::Initialized());
    EXPECT_EQ(OnsiteLogic::TemplateFor(PoliceSergeant()), "SquadMemberPoliceSergeant");
    // The members' skill figures are the rules' work rates.
    ASSERT_TRUE(TeamMember::workReduction);
    for (auto service : {ManagementObject::ObjectType::POLICE, ManagementObject::ObjectType::MEDICAL,
                         ManagementObject::ObjectType::FIRE, ManagementObject::ObjectType::ARMY}) {
        std::shared_ptr<TeamMember> member = InitialSquadGenerator::MemberCtor(service)();
        ASSERT_TRUE(member);
        EXPECT_FLOAT_EQ(member->GetFireSkill(), OnsiteLogic::GetWorkReduction(*member, OnsiteItemType::FIRE));
        EXPECT_FLOAT_EQ(member->GetInjuredSkill(), OnsiteLogic::GetWorkReduction(*member, OnsiteItemType::INJURED));
        EXPECT_FLOAT_EQ(member->GetSuspectSkill(), OnsiteLogic::GetWorkReduction(*member, OnsiteItemType::SUSPECT));
        EXPECT_FLOAT_EQ(TeamMember::workReduction(*member, OnsiteItemType::SEARCH),
                        OnsiteLogic::GetWorkReduction(*member, OnsiteItemType::SEARCH));
    }
    EXPECT_GT(Policeman().GetSuspectSkill(), 0);
    EXPECT_GT(Medic().GetInjuredSkill(), 0);
    EXPECT_GT(Fireman().GetFireSkill(), 0);
}

// A spawned scene gets its stage from the on-site library, and its end tears
// the stage down so that every handle to it reads as none.
TEST_F(OnsiteWiringTest, ScenesGetTheirOnsiteStage) {
    struct Marker : engine::Component, IUnitScene {
        engine::Vector3 Position() const override { return {}; }
        std::string IncidentId() const override { return "i_wired"; }
        std::string IncidentSceneId() const override { return "wired_scene"; }
    };
    auto markerObject = engine::GameObject::Create("marker");
    auto* marker = markerObject->AddComponent<Marker>();
    ASSERT_TRUE(UnitOnsiteFactory::make) << "the on-site library makes the scenes' sites";
    IUnitOnsite* site = UnitOnsiteFactory::make(*marker);
    auto* stage = dynamic_cast<OnsiteScene*>(site);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->gameObject()->name, "onsite-wired_scene");
    EXPECT_EQ(site->SquadsCount(), 0);
    OnsiteSceneRef held(stage);
    ASSERT_TRUE(held);
    ASSERT_TRUE(UnitOnsiteFactory::burn) << "a burned scene's site burns down";
    ASSERT_TRUE(UnitOnsiteFactory::end);
    UnitOnsiteFactory::end(*site);
    EXPECT_FALSE(held) << "the tear-down leaves no live handle";
    EXPECT_TRUE(OnsiteScene::backToStation) << "a torn-down stage sends its units back to their stations";
}

// The side view: a new stage gets its background and backdrop from the
// on-site templates, the camera manager makes the on-site camera, and
// centring puts it 10 above the stage.
TEST_F(OnsiteWiringTest, StagesAreDrawnWithTheSideViewsTemplatesAndCamera) {
    if (!TemplateDatabase::instance()) engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
    struct Marker : engine::Component, IUnitScene {
        engine::Vector3 Position() const override { return {}; }
        std::string IncidentId() const override { return "i_drawn"; }
        std::string IncidentSceneId() const override { return "drawn_scene"; }
    };
    auto markerObject = engine::GameObject::Create("drawn marker");
    auto* marker = markerObject->AddComponent<Marker>();
    ASSERT_TRUE(UnitOnsiteFactory::make);
    auto* stage = dynamic_cast<OnsiteScene*>(UnitOnsiteFactory::make(*marker));
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->onsiteBackground, nullptr) << "the on-site templates give the stage its background";
    EXPECT_EQ(stage->onsiteBackground->gameObject()->name, "BasicBackground");
    EXPECT_FALSE(stage->onsiteBackground->spawnAreas.empty());
    bool backdrop = false;
    for (engine::Transform* child : stage->gameObject()->transform()->children())
        backdrop = backdrop || child->gameObject()->name == "background";
    EXPECT_TRUE(backdrop);

    CameraManager* cameras = CameraManager::instance() ? CameraManager::instance() : CameraManager::Create();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(dynamic_cast<OnsiteCamera*>(cameras->onsiteCamera), nullptr) << "the on-site camera is the side view's";
    stage->CenterOnsiteOverview();
    const engine::Vector3 at = cameras->onsiteCamera->transform()->position();
    const engine::Vector3 root = stage->gameObject()->transform()->position();
    EXPECT_EQ(at, (engine::Vector3{root.x, root.y + 10, root.z}));
    UnitOnsiteFactory::end(*stage);
}

// The commands on the selected unit's stage come with the on-site install.
TEST_F(OnsiteWiringTest, AddsTheStageCommandsToTheGameplaySet) {
    using A = engine::SetAccess;
    const std::map<std::string, A> commands = {
        {"DealDamageToOnSiteSuspects", A::Cheat}, {"DealDamageToOnSiteMembers", A::Changing},
        {"KillAllSuspectsOnSite", A::Cheat}, {"MakeOnSiteSuspectsImmortal", A::Changing},
        {"StopAggresion", A::Changing}, {"TestTryRepairNotWorkingTeamMembers", A::Developer},
        {"Test2TryRepairNotWorkingTeamMembers", A::Developer}};
    EXPECT_EQ(gameplaySet_.Added(), commands);
}

}  // namespace
