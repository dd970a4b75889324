/*
 * Keeps an incident type's draw weight in step with the game's progress. Both base setters clamp
 * at 0 and then pass the new base through the recalculated setter, where the stage and "nozombie"
 * rules can turn it into 0. The base itself survives a refusal.
 */
#include "incidents/generation/IncidentPopularities.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "incidents/catalogue/IncidentType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

void IncidentPopularities::Describe(engine::ClassBuilder<IncidentPopularities>& c) {
    c.property("RecalculatedPopularity", &IncidentPopularities::RecalculatedPopularity,
               &IncidentPopularities::SetRecalculatedPopularity);
    c.property("BasePopularity", &IncidentPopularities::BasePopularity, &IncidentPopularities::SetBasePopularity);
    c.field("incidentType", &IncidentPopularities::incidentType);
}

IncidentPopularities::IncidentPopularities(float base, std::shared_ptr<IncidentType> type)
    : incidentType(std::move(type)), basePopularity(base) {
    SetRecalculatedPopularity(base);
}

namespace {
bool Allowed(const IncidentType& type) {
    // Stage 0 is refused at any progress; a type of stage 3 is refused at game stage 2 and passes
    // here at 3.
    if (type.stage == 0 || type.stage > LevelDataHelper::GetStage()) return false;
    if (type.lastDuty > LevelDataHelper::GetZombieStage()) return false;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game && game->disableNormalIncidents &&
        std::find(type.type.begin(), type.type.end(), "nozombie") != type.type.end())
        return false;
    return true;
}
}  // namespace

void IncidentPopularities::SetRecalculatedPopularity(float p) {
    // The rules are applied only when a value is set, so after a stage change the old result stays
    // until a setter runs again.
    recalculatedPopularity = incidentType && Allowed(*incidentType) ? std::max(p, 0.0f) : 0.0f;
}

void IncidentPopularities::SetBasePopularity(float p) {
    basePopularity = std::max(p, 0.0f);
    SetRecalculatedPopularity(basePopularity);
}

// Calls compound: a base of 4 multiplied by 0.5 twice becomes 1.
void IncidentPopularities::MultiplyBasePopularity(float m) {
    basePopularity = std::max(basePopularity * m, 0.0f);
    SetRecalculatedPopularity(basePopularity);
}

std::shared_ptr<IncidentPopularities> IncidentPopularities::Copy() const {
    auto copy = std::make_shared<IncidentPopularities>();
    copy->incidentType = incidentType;
    copy->basePopularity = basePopularity;
    // Copied directly, as the setter would test the type against the current game state again.
    copy->recalculatedPopularity = recalculatedPopularity;
    return copy;
}
