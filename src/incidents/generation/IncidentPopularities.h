#pragma once
// The popularity of one incident type as a generator draws it: a base value
// and a recalculated value that is 0 while the game state does not allow the
// type yet.
#include <memory>

#include "engine/reflect/ReflectFwd.h"

class IncidentType;

class IncidentPopularities {
public:
    static void Describe(engine::ClassBuilder<IncidentPopularities>& c);

    IncidentPopularities() = default;
    // The base is taken as given (not clamped); the recalculated value follows
    // from it.
    IncidentPopularities(float basePopularity, std::shared_ptr<IncidentType> type);

    float RecalculatedPopularity() const { return recalculatedPopularity; }
    float BasePopularity() const { return basePopularity; }

    // max(p, 0) while the type is allowed: its stage is not 0 and reached, its
    // last-duty stage reached, and it is not a "nozombie" type while normal
    // incidents are off. Otherwise 0.
    void SetRecalculatedPopularity(float p);
    void SetBasePopularity(float p);
    void MultiplyBasePopularity(float m);
    std::shared_ptr<IncidentPopularities> Copy() const;

    std::shared_ptr<IncidentType> incidentType;

private:
    float recalculatedPopularity = 0;
    float basePopularity = 0;
};
