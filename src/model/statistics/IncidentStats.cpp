/*
 * Keeps the running totals of one incident type in one district, which Statistics raises as
 * incidents occur and end, with the counts of people held in a StatisticInfo of its own.
 */
#include "model/statistics/IncidentStats.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(IncidentStats);

void IncidentStats::Describe(engine::ClassBuilder<IncidentStats>& c) {
    c.field("incidentId", &IncidentStats::incidentId);
    c.field("incidentTypeId", &IncidentStats::incidentTypeId);
    c.field("incidentTypeCategories", &IncidentStats::incidentTypeCategories);
    c.field("occurrences", &IncidentStats::occurrences);
    c.field("resolved", &IncidentStats::resolved);
    c.field("failed", &IncidentStats::failed);
    c.field("timedOut", &IncidentStats::timedOut);
    c.field("opinion", &IncidentStats::opinion);
    c.field("info", &IncidentStats::info);
    // popularity is not in this list, so it is no part of the described state.
    c.field("districtId", &IncidentStats::districtId);
}

// The type id comes first and the incident id last; both are strings, so swapped arguments still
// compile.
IncidentStats::IncidentStats(std::string typeId, std::vector<std::string> categories, int64_t district,
                             std::string id)
    : incidentId(std::move(id)),
      incidentTypeId(std::move(typeId)),
      incidentTypeCategories(std::move(categories)),
      districtId(district) {}

// Sums onto the lines already held, so passing the same figures twice counts them twice.
void IncidentStats::AddInfo(const StatisticInfo* other) {
    if (!other) return;
    if (!info) info = std::make_shared<StatisticInfo>();
    info->Add(*other);
}

void IncidentStats::AddImprisonedInfo(const StatisticInfo* other) {
    if (!other) return;
    if (!info) info = std::make_shared<StatisticInfo>();
    info->AddImprisoned(*other);
}

void IncidentStats::AddHospitalizedInfo(const StatisticInfo* other) {
    if (!other) return;
    if (!info) info = std::make_shared<StatisticInfo>();
    info->AddHospitalized(*other);
}

// Example: 3 resolved of 4 occurrences gives 0.75.
float IncidentStats::OccurrenceEfficiency() const {
    if (occurrences == 0) return 0.0f;
    return static_cast<float>(resolved) / static_cast<float>(occurrences);
}
