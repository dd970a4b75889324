#pragma once
// What hordes and their fight scenes' zombie spawners read of a scene's
// stage: the suspects still standing there (they join a horde that overruns
// the scene), the zombies active there and whether any item is left. None
// without a stage.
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
    bool HasItems(Scene& scene) override {
        const OnsiteScene* stage = dynamic_cast<OnsiteScene*>(scene.Site());
        return stage && !stage->onsiteItems.empty();
    }

private:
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
