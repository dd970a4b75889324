/*
 * Drains an injured person's health on the game clock and plays out the death. CustomUpdate hands
 * the game-time step to Step, which lowers the health in the shared InjuredRecord or, once it is
 * used up, calls Die. Die marks the record inactive, tells the incident and, outside transport,
 * has the scene add a body. Both stop at once when died is set, so a death is handled once. Hits
 * arrive separately through the DamageTaken event, which here only triggers the blink.
 */
#include "onsite/items/OnsiteInjured.h"

#include <algorithm>
#include <cmath>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "incidents/interaction/SceneMovement.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/people/PersonDetails.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "app/state/LEManager.h"
#include <fmt/format.h>

SeamFn<float(const TeamMember&)> OnsiteInjured::dyingReduction{"OnsiteInjured::dyingReduction", [](const TeamMember& member) {
    return OnsiteLogic::GetWorkReduction(member, OnsiteItemType::DYING);
}};

// The old subscription is dropped first, so a view bound to another person no longer blinks for
// the previous one; null just unbinds.
void OnsiteInjured::SetInjuredObject(InjuredObject* injured) {
    injuredObject = injured;
    damage_.Disconnect();
    if (!injured) return;
    engine::Handle<engine::Component> self(this);
    damage_ = injured->DamageTaken.Subscribe([self] {
        if (auto* view = dynamic_cast<OnsiteInjured*>(self.Get())) view->DamageBlink();
    });
}

void OnsiteInjured::CustomUpdate() {
    OnsiteUnit::CustomUpdate();
    Step(Utils::GetGameplayClock().GameTimeDelta());
}

void OnsiteInjured::Step(float dt) {
    if (!onsite || !injuredObject || died) return;
    InjuredRecord& record = *injuredObject->injured;
    if (engine::GameObject* go = gameObject(); go && go->activeSelf() != record.isActive) go->SetActive(record.isActive);
    if (!record.isActive) return;
    // Tested before the loss below, so health that falls to 0 in this step leads to death only in
    // the next one.
    if (record.hp <= 0) {
        Die();
        return;
    }
    float r = 0;
    // The best pace among the members counts, not the sum: paces of 0.2 and 0.5 give 0.5.
    for (TeamMemberObject* member : injuredObject->workingMembers)
        if (member && member->member && dyingReduction) r = std::max(r, dyingReduction(*member->member));
    // Only the size of hpchange matters, and treatment can halt the loss but not heal: with
    // hpchange -0.8, r 0.5 and dt 2 the health drops by 0.6, with r at 0.8 or more by nothing.
    record.hp -= std::max(0.0f, std::fabs(record.hpchange) - r) * dt;
}

void OnsiteInjured::Die() {
    if (!injuredObject || died) return;
    // Set before the scene is told, so a call back into Die while it reacts returns at once.
    died = true;
    InjuredRecord& record = *injuredObject->injured;
    record.isActive = false;
    if (record.id == DevSection<EventConfig>().finalChaseEventConfig.presidentId)
        SceneMovement::finalChase.Get().PresidentDied();
    if (!onsite || onsite->DestroyOnsiteBool()) {
        engine::Log::Error("Injured " + record.id + " died after scene has ended, this should not happen");
        return;
    }
    // Kept: the stage's sweep below may pool the person's object.
    const std::shared_ptr<InjuredRecord> person = injuredObject->injured;
    // After the sweep only the local copies are used, not the view's own fields.
    OnsiteScene* stage = onsite;
    IStageIncident& incident = stage->Incident();
    incident.DiedOnsite();
    const OnsiteItemType type = person->onsiteItemType;
    if (type == OnsiteItemType::INJURED_IN_TRANSPORT || type == OnsiteItemType::SUSPECT_IN_TRANSPORT) {
        incident.InjuredDeathDuringTransport();
        engine::Log::Error("INJURED DIED DURING TRANSPORT");
    } else {
        if (type == OnsiteItemType::INJURED_UNSTABLE && injuredObject->onsiteWork) {
            injuredObject->onsiteWork->Delete("died");
            injuredObject->onsiteWork = nullptr;
        }
        // The body first: the sweep must not find the scene empty and solved.
        stage->AddDead(*injuredObject);
        stage->UpdateOnsiteItems();
        if (!person->defuseRobot) {
            incident.InjuredDeathAtOnsite();
            stage->AddAfterActionLine("aar_injured_die_onsite", {person->fullName});
        }
        // The dead pass this test too, so the new body does not prevent the report; an item of any
        // other kind does.
        const bool onlySuspects = std::all_of(stage->onsiteItems.begin(), stage->onsiteItems.end(), [](OnsiteItemObject* i) {
            return i->OnsiteType() == OnsiteItemType::DEAD || OnsiteLogic::IsSuspect(i->OnsiteType());
        });
        if (onlySuspects) incident.OnlySuspectsLeft();
    }
    // Runs for a death in transport as well as for one on site.
    if (person->teamMember) LevelDataHelper::TeamMemberDied(person->teamMember, person->squad, stage);
}

OnsiteTooltip* OnsiteInjured::DisplayInfo() {
    if (!tooltipTrigger) return nullptr;
    OnsiteTooltip& t = *tooltipTrigger;
    if (t.displayed) return &t;
    const std::string keyPart = onsite ? onsite->Incident().LocKeyPart() : std::string();
    const std::string id = injuredObject && !injuredObject->onsiteItem->id.empty() ? injuredObject->onsiteItem->id : "injured";
    // The scene's text for the person under their name; without one, what they are.
    t.text = keyPart.empty() ? std::string() : LEManager::Get(fmt::format("{0}.{1}", keyPart, id));
    if (t.text.empty()) t.text = LEManager::Get("text.descriptions.Injured");
    const std::string fullName = injuredObject ? injuredObject->injured->fullName : std::string();
    // Without a full name the description takes its place as the title.
    t.name = fullName.empty() ? t.text : fullName;
    t.textColor = "#0feabb";
    t.textSize = 16;
    t.textAlignment = engine::TextAnchor::MiddleCenter;
    t.status = LEManager::Get("text.descriptions.Injured");
    t.blockedBy = injuredObject && injuredObject->blockingObject ? injuredObject->blockingObject->onsiteItem->id : std::string();
    t.skills.clear();
    t.ShowTooltip();
    return &t;
}
