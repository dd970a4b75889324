#pragma once
// What hordes and their fight scenes' zombie spawners read of a scene's
// stage: the suspects still standing there (they join a horde that overruns
// the scene), the zombies active there and whether any item is left. None
// without a stage.
#include <limits>
#include <memory>
#include <string>

#include "incidents/horde/SceneHorde.h"
#include "incidents/marker/Scene.h"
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
        auto* stage = dynamic_cast<OnsiteScene*>(scene.Site());
        if (!stage) return;
        auto record = std::make_shared<SuspectRecord>();
        record->id = "horde_zombie_" + std::to_string(++made_);
        record->zombie = true;
        record->faction = "ZOMBIE";
        record->willRun = WillRun::NEVER;
        record->aggressiveness = std::numeric_limits<float>::infinity();
        if (auto* zombie = dynamic_cast<SuspectObject*>(stage->MakeItem(record, position)))
            zombie->onKilled = std::move(onEnd);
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
