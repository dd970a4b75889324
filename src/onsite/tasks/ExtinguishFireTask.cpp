/*
 * Runs one team member's work on a fire, from the walk to the report, and works out the water and
 * burn damage along the way. The constructor settles what stays fixed, such as whether the vehicle
 * carries water; Execute sets the water and vehicle flags after the walk and then calls FireStep
 * once per frame. The remaining amount lives in the fire's own record, so members on the same fire
 * share it and their loops end together. The one who finds the fire out and not yet done counts it
 * and marks it done.
 */
#include "onsite/tasks/ExtinguishFireTask.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/FireParametersConfig.h"
#include "engine/log/Log.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/movement/BaseMoveTask.h"

SeamFn<bool(const OnsiteScene&)> ExtinguishFireTask::isFireSafe{"ExtinguishFireTask::isFireSafe"};

using namespace OnsiteTaskSupport;

ExtinguishFireTask::ExtinguishFireTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                                       OnsiteScene& onsiteScene, float computedPriority)
    : BaseOnsiteTask(&member, &item, computedPriority),
      squadObject(&squadObject),
      onsiteScene(&onsiteScene),
      work(dynamic_cast<WorkRecord*>(item.onsiteItem.get())),
      vehicleType(squadObject.squad ? squadObject.squad->VehicleType() : nullptr),
      waterPerWorkAmount(DevSection<FireParametersConfig>().waterPerFireReduction) {
    if (!vehicleType) {
        // Fought as a land vehicle without water.
        engine::Log::Error(fmt::format("Squad {0} has no vehicle type in the catalogue: it fights fire without water",
                                       squadObject.squad ? squadObject.squad->Name : std::string()));
    }
    // This is about the tank's size. Whether water is left is tested again in FireStep on each
    // frame.
    extinguishWithWater = vehicleType && vehicleType->WaterCapacity > 0;
    // Asked once, so the answer holds for the whole task. While the slot is unfilled, dontUseWater
    // stays false and water is spent.
    if (member.GO() && !onsiteScene.DestroyOnsiteBool() && onsiteScene.SceneMarker() && isFireSafe)
        dontUseWater = isFireSafe(onsiteScene);
}

void ExtinguishFireTask::Abort() {
    if (move) move->Abort();
    teamMemberObject->ClearWorkingOn();
}

void ExtinguishFireTask::TaskEnded() { teamMemberObject->ClearWorkingOn(); }

float ExtinguishFireTask::FireStep(float dt) {
    float amount = workReductionAmount() * dt;
    Squad* squad = squadObject->squad.get();
    if (extinguishWithWater && squad && squad->WaterAmount > 0) {
        // A scene that needs no water, or a water road unit on a water scene, works at full rate
        // and leaves the tank as it is. The tank must still hold something to get into this
        // branch.
        if (!dontUseWater && !(waterRoadUnit && onWater)) squad->SubstractWater(amount * waterPerWorkAmount);
    } else if (landVehicle) {
        amount *= DevSection<FireParametersConfig>().noWaterPenalty;
    }
    return amount;
}

float ExtinguishFireTask::BurnDamage() const {
    // The member's fire armour is taken off by its own damage rules; taking
    // it off here as well would count the armour twice.
    return std::max(0.0f, DevSection<FireParametersConfig>().burnDamage);
}

TaskRoutine ExtinguishFireTask::Execute() {
    OnsiteItemObject& item = *onsiteItemObject;
    TeamMemberObject& m = *teamMemberObject;
    if (work && !item.Done() && item.GO()) {
        m.SetStatus(OnsiteStatusType::MOVING);
        co_yield WalkToItem(m, item, true, move);
        burnTimer = BURN_PERIOD;
        m.SetStatus(OnsiteStatusType::EXTINGUISHING_FIRE);
        onWater = onsiteScene->Incident().OnWater();
        waterRoadUnit = squadObject->squad && squadObject->squad->IsWaterRoadUnit();
        // A squad without a known vehicle type counts as a land vehicle and so takes the penalty.
        landVehicle = !(vehicleType && vehicleType->IsWaterVehicle());
        while (work->workAmount > 0) {
            const float dt = GameTimeDelta();
            const float amount = FireStep(dt);
            work->touchedByTeamMember = true;
            work->workAmount -= amount;
            if (item.onsiteWork) item.onsiteWork->ShowAmount(work->workAmount);
            // The frame that deals the damage does not count down. With steps of 0.5 the timer
            // reaches 0 after 120 frames, and the burn lands on the 121st.
            if (burnTimer > 0) {
                burnTimer -= dt;
            } else {
                if (const float damage = BurnDamage(); damage > 0) m.TakeDamage(damage, DamageType::FIRE, nullptr);
                burnTimer = BURN_PERIOD;
            }
            co_yield NextFrame();
        }
    }
    GainExperience(m, item);
    m.ClearWorkingOn();
    OnsiteScene* stage = StageOf(m);
    // Several members may leave the loop with the amount at or below zero. The Done test keeps the
    // statistics, the achievement count and the report line to one per fire.
    if (work && stage && work->workAmount <= 0 && !item.Done()) {
        stage->AddAfterActionLine("aar_fire_ext", {stage->Incident().WorkText(item.onsiteItem->id)});
        if (auto game = LevelDataHelper::GetLevelData(); game && game->activeStatistics)
            game->activeStatistics->SumFiresSolved(1);
        AchievementsGranter::IncreaseFireCounter();
        // Marking it done runs the fire's end script once, whoever else works it.
        item.SetDone(true, "fire extingished");
        if (m.member) QueueFindWork(m);
        co_yield NextFrame();
    } else if (item.Done()) {
        co_return;
    } else {
        co_yield NextFrame();
    }
}
