#pragma once
// The popularity tables scenario events bend: those of the duty's land
// incident generator, one table per district. A changed table is weighed
// again at once, so the next incident the spawner draws follows it.
#include <memory>
#include <vector>

#include "story/services/ScenarioServices.h"

class PerDistrictIncidentGenerator;

class GeneratorPopularities : public IStoryPopularities {
public:
    bool PerDistrictGenerator() const override;
    std::vector<std::shared_ptr<IncidentPopularities>> Entries(District* district) override;
    // Also logs the district's sum of popularities before and after.
    void Recalculate(District* district) override;

    // The generator of the city set up last; tests give their own.
    virtual std::shared_ptr<PerDistrictIncidentGenerator> Generator() const;
};
