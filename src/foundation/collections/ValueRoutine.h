#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "foundation/collections/Generator.h"

// A routine whose steps yield values of type V (V's empty value standing for
// a wait of one frame) or nested routines of the same kind.
template <class V>
struct RoutineStep;
template <class V>
using ValueRoutine = Generator<RoutineStep<V>>;

template <class V>
struct RoutineStep {
    RoutineStep(V v) : value(std::move(v)) {}
    RoutineStep(ValueRoutine<V> routine) : nested(std::make_shared<ValueRoutine<V>>(std::move(routine))) {}

    std::optional<V> value;
    std::shared_ptr<ValueRoutine<V>> nested;
};
