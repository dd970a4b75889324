/*
 * A hit on a suspect lowers its health, makes it choose again between fighting and giving up, and
 * may then put it down. Health, weapon, aggressiveness and item type live in the shared record,
 * while marks such as injured stay on the object. Being put down ends in a killed zombie or in an
 * injured person handed to the stage; giving up turns a fighter back into a plain suspect bound
 * for prison. The IFighter helpers for activity and position are defined here too and serve team
 * members as well.
 */
#include <utility>
#include <algorithm>
#include <cctype>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Transform.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/items/OnsiteRunner.h"
#include "units/tasks/TaskExecuter.h"
#include "engine/log/Log.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "foundation/random/RandomSource.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/mail/Mails.h"
#include "model/statistics/AchievementsGranter.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"

// The base receives the record before it is moved into suspect, since bases are initialised before
// members. From then on record is empty, so the body reads suspect only.
SuspectObject::SuspectObject(std::shared_ptr<SuspectRecord> record, IOnsiteItemsScene* scene)
    : OnsiteItemObject(record, scene), suspect(std::move(record)) {
    if (suspect->weapon.empty()) return;
    if (const EquipmentType* weapon = GameContent::instance().GetEquipmentTypeById(suspect->weapon)) {
        // The mean of the weapon's accuracy, a fixed 0.3 and one roll, drawn once per object:
        // accuracy 0.6 with a roll of 0.5 gives 1.4 / 3, about 0.47.
        hitChance = (weapon->Accuracy + 0.3f + GameRandom::Shared().Value()) / 3;
        return;
    }
    engine::Log::Error("38 suspect weapon null suspect.weapon=" + suspect->weapon);
    if (scene && !scene->IncidentTypeId().empty())
        engine::Log::Error("Suspect can not have weapon   this.onsiteScene.IncidentInstance.Type.id=" +
                           scene->IncidentTypeId());
}

void SuspectObject::TakeDamage(float damage, DamageType type, IFighter* attacker) {
    if (immortal) return;
    suspect->hp -= damage;
    DamageTaken.Invoke();
    // Under fire a suspect weighs again whether to fight back or give up.
    CalculateFightChance(attacker);
    if (suspect->hp < 0) suspect->hp = 0;
    const auto& game = DevSection<GameConfig>();
    // The member who put it down counts it (the heroism achievement reads the count).
    auto countKill = [attacker] {
        if (auto* member = dynamic_cast<TeamMemberObject*>(attacker)) {
            ++member->killCountStats;
            AchievementsGranter::CheckHeroism(member->killCountStats);
        }
    };
    // A hit can put the suspect down in two ways. The first is a roll against the damage, whatever
    // health is left: 30 damage succeeds on rolls up to 0.3, and the wound then gets a random
    // health change. Failing that, health under the threshold is enough, with a change of 0. The
    // injured flag keeps a later hit from counting the same suspect twice.
    if (GameRandom::Shared().Value() <= damage / 100 && !injured) {
        countKill();
        NewInjured(GameRandom::Shared().Range(game.minHpChangeWhenOnSiteItemBecameInjuredFromDamage,
                                              game.maxHpChangeWhenOnSiteItemBecameInjuredFromDamage),
                   type, attacker);
    } else if (suspect->hp < INJURED_THRESHOLD && !injured) {
        countKill();
        NewInjured(0, type, attacker);
    }
}

void SuspectObject::NewInjured(float change, DamageType type, IFighter* attacker) {
    // Set before anything else, so a hit arriving during the calls below cannot bring the suspect
    // down again.
    injured = true;
    if (suspect->zombie) {
        // A zombie is never injured: it is killed, and counts as one.
        AchievementsGranter::IncrementKilledZombies();
        SetDone(true, "killed");
        suspect->isActive = false;
        // The callback is emptied before it runs, so it fires at most once even if it leads back
        // here.
        if (std::function<void()> killed = std::exchange(onKilled, nullptr)) killed();
        if (onsiteScene) onsiteScene->UpdateOnsiteItems();
        return;
    }
    if (TaskExecuter* runner = GO() ? GO()->GetComponent<TaskExecuter>() : nullptr) runner->AbortAllTasks();
    // The stage gets the injured person while this object is still active; only then is the
    // suspect hidden and its record closed.
    if (onsiteScene) onsiteScene->AddInjured(*this, change);
    if (engine::GameObject* go = GO()) go->SetActive(false);
    sceneObjectActive = false;
    suspect->isActive = false;
    SetDone(true, "wounded");
    // Null when the scene is absent or is another kind of IOnsiteItemsScene; the radio call and
    // the incident's count are then skipped.
    auto* stage = dynamic_cast<OnsiteScene*>(onsiteScene);
    // The squad that brought it down radios once for an ambulance.
    if (auto* member = dynamic_cast<TeamMemberObject*>(attacker); member && stage && member->squad)
        stage->NotifiedMedTransportNeededOnce(member->squad);
    if (type == DamageType::FIGHT && onsiteScene) {
        if (stage) stage->Incident().SuspectInjuredInFight();
        onsiteScene->AddAfterActionLine("aar_onsite_suspect_injured", {FullName()});
    }
    // A bare-handed man struck by a member: a citizen writes about it. A
    // suspect the incident gives no weapon fights bare-handed too.
    const bool bareHanded = suspect->weapon.empty() || suspect->weapon == "e_fist";
    if (suspect->male && bareHanded && dynamic_cast<TeamMemberObject*>(attacker))
        LevelDataHelper::AddMail(Mails::CitizenBrutal());
    if (onsiteScene) onsiteScene->UpdateOnsiteItems();
}

bool IFighter::FighterActive() const {
    engine::GameObject* go = FighterObject();
    return go && go->activeInHierarchy();
}

engine::Vector3 IFighter::FighterPosition() const {
    engine::GameObject* go = FighterObject();
    return go ? go->transform()->position() : engine::Vector3{};
}

// Adds a runner when the object has none. The places that abort tasks only look one up, as without
// a runner there is nothing to stop.
TaskExecuter* SuspectObject::FighterRunner() const {
    engine::GameObject* go = GO();
    if (!go) return nullptr;
    // The suspect's fights run on a runner of its own.
    return EnsureOnsiteRunner(go);
}

void SuspectObject::Stun(float amount) {
    suspect->aggressiveness = std::max(0.0f, suspect->aggressiveness - amount);
    if (amount > 0) wasPacifiedAttempt = true;
}

// Worked out on the first call and kept, so a later change to the record's faction is not seen
// here. "mob" becomes "MOB", while an empty name becomes "__default", which keeps its lower case.
std::string SuspectObject::Faction() const {
    if (!faction_) {
        std::string name = suspect->faction.empty() ? std::string("__default") : suspect->faction;
        // Factions compare as written in upper case, whatever case a file gives them in.
        if (name != "__default")
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        faction_ = std::move(name);
    }
    return *faction_;
}

// Acts only when the decision changes the suspect's state. One already fighting that fights on
// keeps its running tasks, and one that was not fighting is not sent to prison for declining.
void SuspectObject::CalculateFightChance(IFighter* target) {
    if (OnsiteLogic::FightDecision(*this)) {
        if (OnsiteType() == OnsiteItemType::SUSPECT_FIGHTING) return;
        wasFighting = true;
        // The type changes before startFight and FightCheck run, so both find the suspect already
        // marked as fighting.
        suspect->onsiteItemType = OnsiteItemType::SUSPECT_FIGHTING;
        if (startFight) startFight(*this, target);
        if (onsiteScene) onsiteScene->FightCheck();
        return;
    }
    if (OnsiteType() != OnsiteItemType::SUSPECT_FIGHTING) return;
    if (TaskExecuter* runner = GO() ? GO()->GetComponent<TaskExecuter>() : nullptr) runner->AbortAllTasks();
    suspect->onsiteItemType = OnsiteItemType::SUSPECT;
    if (onsiteScene) onsiteScene->AddAfterActionLine("aar_gaveup", {FullName()});
    suspect->prison = true;
    if (onsiteScene) onsiteScene->UpdateOnsiteItems();
}

void SuspectObject::CheckCitizen() {
    // Closes the item only when nothing is left to do with the person. The reprimand work must be
    // exactly 0: the record's default of -1 stands for the configured amount and keeps the item
    // open.
    if (!suspect->prison && suspect->aggressiveness == 0 && suspect->bill == 0 && suspect->reprimandWork == 0)
        SetDone(true, "ignored");
}
