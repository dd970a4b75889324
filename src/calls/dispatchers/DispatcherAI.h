#pragma once
// A hired dispatcher's decision maker: scores every order it could give now
// (each unit with each scene it may take, plus the returns to the squad's
// post and to base) and answers the best one. The highest positive score
// wins; of equal scores, the first in list order. Candidates are recycled
// from action to action; the answer is a copy.
#include <memory>
#include <vector>

#include "calls/dispatchers/UnitSceneScore.h"

class DispatcherConfig;
class DispatcherResources;
class IDispatchedUnit;
class IDispatchedScene;
class Squad;

class DispatcherAI {
public:
    explicit DispatcherAI(const DispatcherConfig* config = nullptr);

    std::unique_ptr<UnitSceneScore> FindBestAction(DispatcherResources& pool);

    bool CanTouchUnit(const IDispatchedUnit& unit) const;
    // The candidates of the last decision (valid until the next one).
    const std::vector<UnitSceneScore*>& Candidates() const { return unitSceneScores; }
    const DispatcherConfig& Config() const { return *config_; }

private:
    UnitSceneScore& Next();
    void GetUnitSceneTuples(DispatcherResources& pool);
    void GetTuplesForType(DispatcherResources& pool, const std::shared_ptr<IDispatchedUnit>& unit, int flag);
    void IterateTroughModifiers();
    // What one decision reads of a scene more than once.
    struct SceneSquads {
        const IDispatchedScene* scene = nullptr;
        std::vector<Squad*> onWay, onSite;
        bool policeThere = false;
    };
    void ApplyModifiers(UnitSceneScore& candidate, float oldest, const SceneSquads& squads) const;
    void AddScoresWithoutScenes(DispatcherResources& pool);
    void RemoveUnitsThatShouldntBeTouched(DispatcherResources& pool);

    const DispatcherConfig* config_;
    std::vector<UnitSceneScore*> unitSceneScores;
    // The recycled candidates and the index of the next one to hand out.
    std::vector<std::unique_ptr<UnitSceneScore>> pool_;
    std::size_t next_ = 0;
    std::vector<SceneSquads> sceneSquads_;
};
