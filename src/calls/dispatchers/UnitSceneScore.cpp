/*
 * Fills, compares and prints a single order. Both Init overloads set every field, so an object can
 * be reused without traces of its last order. Equality ignores Score and Failed, which lets a
 * repeated order be recognised even when it was scored differently.
 */
#include "calls/dispatchers/UnitSceneScore.h"

#include "calls/dispatchers/DispatchTargets.h"
#include "model/squads/Squad.h"

UnitSceneScore& UnitSceneScore::Init(std::shared_ptr<IDispatchedUnit> unit, std::shared_ptr<IDispatchedScene> scene,
                                     float score) {
    Unit = std::move(unit);
    Scene = std::move(scene);
    Order = OrderType::GO_TO_SCENE;
    Score = score;
    Failed = false;
    if (Unit && Scene) {
        const auto a = Unit->DistrictId(), b = Scene->DistrictId();
        // A score of 80 becomes 60 when the unit is in district 1 and the scene in district 2; if
        // either district is unknown it stays 80.
        if (a && b && *a != *b) Score *= 0.75f;
    }
    return *this;
}

UnitSceneScore& UnitSceneScore::Init(std::shared_ptr<IDispatchedUnit> unit, OrderType order, float score) {
    Unit = std::move(unit);
    // A scene left from earlier use would make two equal returns of one unit compare as different.
    Scene.reset();
    Order = order;
    Score = score;
    Failed = false;
    return *this;
}

namespace {
// Used for comparing only; the stored Order keeps the difference between going and going to wait.
UnitSceneScore::OrderType Folded(UnitSceneScore::OrderType order) {
    return order == UnitSceneScore::OrderType::GO_TO_SCENE_AND_WAIT ? UnitSceneScore::OrderType::GO_TO_SCENE : order;
}
}  // namespace

bool UnitSceneScore::Equals(const UnitSceneScore& other) const {
    return Unit.get() == other.Unit.get() && Scene.get() == other.Scene.get() && Folded(Order) == Folded(other.Order);
}

const char* UnitSceneScore::OrderName(OrderType order) {
    switch (order) {
        case OrderType::GO_TO_SCENE: return "GO_TO_SCENE";
        case OrderType::GO_TO_ASSIGNED_POS: return "GO_TO_ASSIGNED_POS";
        case OrderType::GO_TO_BASE: return "GO_TO_BASE";
        case OrderType::GO_TO_SCENE_AND_WAIT: return "GO_TO_SCENE_AND_WAIT";
    }
    return "UNKNOWN";
}

// A missing unit or squad leaves the name empty, so the text then begins with the underscores.
std::string UnitSceneScore::ToString() const {
    Squad* squad = Unit ? Unit->GetSquad() : nullptr;
    std::string out = squad ? squad->Name : std::string();
    const std::string scene = Scene ? Scene->Name() : std::string();
    switch (Order) {
        case OrderType::GO_TO_SCENE: return out + "___" + scene;
        case OrderType::GO_TO_ASSIGNED_POS: return out + "___ASSIGNED_POS";
        case OrderType::GO_TO_BASE: return out + "___BASE";
        case OrderType::GO_TO_SCENE_AND_WAIT: return out + "___GO_AND_WAIT___" + scene;
    }
    return out + "___UNKNOWN";
}
