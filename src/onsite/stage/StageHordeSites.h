#pragma once
// What hordes and their fight scenes' zombie spawners read of a scene's
// stage: the suspects still standing there (they join a horde that overruns
// the scene), the zombies active there and whether any item is left. None
// without a stage.
#include <limits>
#include <memory>
#include <string>

#include "incidents/live/IncidentElements.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Scene.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/OnsiteScene.h"

class StageHordeSites : public IHordeSites {
public:
    int SuspectCount(Scene& scene) override {
        return Count(scene, [](const SuspectObject&) { return true; });
    }
    int ZombieCount(Scene& scene) override {
        return Count(scene, [](const SuspectObject& s) { return s.Faction() == "ZOMBIE" || s.suspect->zombie; });
    }
    // A horde's zombie joins the stage as a suspect of the zombie kind.
    void MakeZombie(Scene& scene, engine::Vector3 position, std::function<void()> onEnd) override {
        if (auto* stage = dynamic_cast<OnsiteScene*>(scene.Site())) MakeZombieOn(*stage, position, std::move(onEnd));
    }
    // The zombie, armed as zombies are, goes for the stage's squads at once.
    SuspectObject* MakeZombieOn(OnsiteScene& stage, engine::Vector3 position, std::function<void()> onEnd) {
        auto record = std::make_shared<SuspectRecord>();
        record->id = "horde_zombie_" + std::to_string(++made_);
        record->zombie = true;
        record->faction = "ZOMBIE";
        record->willRun = WillRun::NEVER;
        record->aggressiveness = std::numeric_limits<float>::infinity();
        record->weapon = IncidentSuspect::kZombieWeapon;
        record->onsiteItemType = OnsiteItemType::SUSPECT_FIGHTING;
        auto* zombie = dynamic_cast<SuspectObject*>(stage.MakeItem(record, position));
        if (!zombie) return nullptr;
        zombie->onKilled = std::move(onEnd);
        OnsiteFights::StartSuspectFight(*zombie, nullptr);
        return zombie;
    }
    // Every suspect already standing on the stage counts for the horde.
    int AdoptSuspects(Scene& scene, std::function<void()> onEnd) override {
        auto* stage = dynamic_cast<OnsiteScene*>(scene.Site());
        if (!stage) return 0;
        int adopted = 0;
        for (OnsiteItemObject* item : stage->onsiteItems)
            if (auto* suspect = dynamic_cast<SuspectObject*>(item); suspect && item->Active()) {
                suspect->onKilled = onEnd;
                ++adopted;
            }
        return adopted;
    }
    // An event zone's site whose zombies are used up: the sweep may solve the
    // scenario scene by its items, and its barricades are spawned no more.
    void EndEventZone(Scene& scene) override {
        scene.scenrioEnableToSolveFromUpdateOnsiteItems = true;
        auto* stage = dynamic_cast<OnsiteScene*>(scene.Site());
        if (!stage) return;
        stage->UpdateOnsiteItems();
        for (OnsiteItemObject* item : stage->onsiteItems)
            if (item->Barque()) item->WasSpawned = false;
    }
    bool HasItems(Scene& scene) override {
        const OnsiteScene* stage = dynamic_cast<OnsiteScene*>(scene.Site());
        return stage && !stage->onsiteItems.empty();
    }

private:
    int made_ = 0;
    template <class Pred>
    static int Count(Scene& scene, Pred pred) {
        const OnsiteScene* stage = dynamic_cast<OnsiteScene*>(scene.Site());
        if (!stage) return 0;
        int count = 0;
        for (const OnsiteItemObject* item : stage->onsiteItems)
            if (const auto* suspect = dynamic_cast<const SuspectObject*>(item); suspect && item->Active() && pred(*suspect))
                ++count;
        return count;
    }
};
