/*
 * Gives access to the land generator's incident tables and reweighs them after a change. Entries
 * hands out a district's records; once they are changed, Recalculate renews the table's sum and
 * rebuilds the weighted set of districts. Without a generator or a table for the district, Entries
 * is empty and Recalculate does nothing.
 */
#include "story/services/GeneratorPopularities.h"

#include <cmath>

#include <fmt/format.h>

#include "city/area/District.h"
#include "engine/log/Log.h"
#include "incidents/IncidentsServices.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/generation/IncidentGenerators.h"

namespace {
using DistrictPtr = PerDistrictIncidentGenerator::DistrictPtr;

// Matches the district by address, not by id or name, and gives null when none fits.
DistrictPtr TableOf(const PerDistrictIncidentGenerator& generator, const District* district) {
    if (!district) return nullptr;
    for (const DistrictPtr& table : generator.districtIncidentData.Elements())
        if (table && table->District.Get() == district) return table;
    return nullptr;
}
}  // namespace

std::shared_ptr<PerDistrictIncidentGenerator> GeneratorPopularities::Generator() const {
    return IncidentsServices::landGenerator;
}

bool GeneratorPopularities::PerDistrictGenerator() const { return Generator() != nullptr; }

// The pointers share the generator's own records, so changing one changes the table; Recalculate
// has to follow.
std::vector<std::shared_ptr<IncidentPopularities>> GeneratorPopularities::Entries(District* district) {
    std::vector<std::shared_ptr<IncidentPopularities>> out;
    std::shared_ptr<PerDistrictIncidentGenerator> generator = Generator();
    if (!generator) return out;
    if (DistrictPtr table = TableOf(*generator, district))
        for (const auto& [type, record] : table->Probabilities)
            if (record) out.push_back(record);
    return out;
}

void GeneratorPopularities::Recalculate(District* district) {
    std::shared_ptr<PerDistrictIncidentGenerator> generator = Generator();
    if (!generator) return;
    DistrictPtr table = TableOf(*generator, district);
    if (!table) return;
    // Read first because Recalculate renews the sum and the log shows both.
    const float before = table->PopularitiesSum;
    table->Recalculate();
    // The districts are drawn by their weights' running sums: made again so
    // the changed district's share counts.
    WeightedSet<DistrictPtr> reweighed([](const DistrictPtr& d) { return std::abs(d->DistritctWeight); });
    // The elements are pointers, so the table just recalculated is the one weighed.
    reweighed.AddRange(generator->districtIncidentData.Elements());
    generator->districtIncidentData = std::move(reweighed);
    engine::Log::Info(fmt::format("District {0}: incident popularities sum {1:.2f} -> {2:.2f}",
                                  district->DistrictName(), before, table->PopularitiesSum));
}
