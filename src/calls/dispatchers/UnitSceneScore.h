#pragma once
// One order a dispatcher could give: a unit, the scene it is sent to (none
// for the returns), what it does there, and the score the order was given.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/collections/FixedSizeQueue.h"

class IDispatchedUnit;
class IDispatchedScene;

class UnitSceneScore {
public:
    enum class OrderType : int32_t { GO_TO_SCENE = 0, GO_TO_ASSIGNED_POS = 1, GO_TO_BASE = 2, GO_TO_SCENE_AND_WAIT = 3 };

    // A scene order; three quarters of the score when the unit's and the
    // scene's districts are known and differ.
    UnitSceneScore& Init(std::shared_ptr<IDispatchedUnit> unit, std::shared_ptr<IDispatchedScene> scene, float score);
    UnitSceneScore& Init(std::shared_ptr<IDispatchedUnit> unit, OrderType order, float score);
    void ChangeOrder(OrderType order) { Order = order; }
    // Same unit, same scene (or both none), same order; going to a scene and
    // going there to wait count as one order.
    bool Equals(const UnitSceneScore& other) const;
    std::string ToString() const;
    static const char* OrderName(OrderType order);

    std::shared_ptr<IDispatchedUnit> Unit;
    std::shared_ptr<IDispatchedScene> Scene;
    OrderType Order = OrderType::GO_TO_SCENE;
    float Score = 0;
    bool Failed = false;
};

// One slot of a unit's order history (empty, or an order); slots compare as
// orders do.
struct GivenOrder {
    using element_type = UnitSceneScore;
    std::shared_ptr<UnitSceneScore> order;
    bool operator==(std::nullptr_t) const { return order == nullptr; }
    bool operator==(const GivenOrder& other) const { return order && other.order && order->Equals(*other.order); }
};
using OrderHistory = FixedSizeQueue<GivenOrder>;
