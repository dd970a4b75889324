#include <algorithm>

#include "app/config/Config.h"
#include "foundation/RandomSource.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteItemObject.h"

void SuspectObject::TakeDamage(float damage, DamageType type, IFighter* attacker) {
    if (immortal) return;
    suspect->hp -= damage;
    // The fight decision after the hit comes with the fight tasks.
    if (suspect->hp < 0) suspect->hp = 0;
    const auto& game = Config::instance().devConfig.game;
    if (GameRandom::Shared().Value() <= damage / 100 && !injured) {
        NewInjured(GameRandom::Shared().Range(game.minHpChangeWhenOnSiteItemBecameInjuredFromDamage,
                                              game.maxHpChangeWhenOnSiteItemBecameInjuredFromDamage),
                   type, attacker);
    } else if (suspect->hp < INJURED_THRESHOLD && !injured) {
        NewInjured(0, type, attacker);
    }
}

void SuspectObject::NewInjured(float change, DamageType type, IFighter* attacker) {
    injured = true;
    if (suspect->zombie) {
        SetDone(true, "killed");
        suspect->isActive = false;
        if (onsiteScene) onsiteScene->UpdateOnsiteItems();
        return;
    }
    if (onsiteScene) onsiteScene->AddInjured(*this, change);
    if (engine::GameObject* go = GO()) go->SetActive(false);
    sceneObjectActive = false;
    suspect->isActive = false;
    SetDone(true, "wounded");
    if (type == DamageType::FIGHT && onsiteScene)
        onsiteScene->AddAfterActionLine("aar_onsite_suspect_injured", {suspect->id});
    (void)attacker;  // the medical transport call and the brutality mail need the attacker's squad
    if (onsiteScene) onsiteScene->UpdateOnsiteItems();
}
