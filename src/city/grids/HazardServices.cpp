/*
 * Holds the exchangeable links from the grids to the units, incidents and city, along with the
 * default coroutines of their interfaces. The setters replace what a seam returns, and the getters
 * hand that out on each call.
 */
#include "city/grids/HazardServices.h"

#include "engine/core/Seam.h"

engine::Routine IBigFireScene::End(HazardSolveType) { co_return; }

// The coroutine finishes at once and leaves the response untouched, so a caller must check it for
// a value after waiting.
engine::Routine IHazardIncidents::CreateIncident(std::string, HazardResponse<std::shared_ptr<IHazardIncident>>) {
    co_return;
}

engine::Routine IHazardIncidents::CreateBigFireScene(std::shared_ptr<IHazardIncident>, engine::Vector3,
                                                     HazardResponse<std::shared_ptr<IBigFireScene>>) {
    co_return;
}

engine::Routine IHazardIncidents::SpawnIncidentAt(std::string, engine::Vector3,
                                                  HazardResponse<std::shared_ptr<IHazardIncident>>) {
    co_return;
}

namespace HazardServices {
namespace {
Seam<IHazardUnits> units{"HazardServices::units"};
Seam<IHazardIncidents> incidents{"HazardServices::incidents"};
Seam<IHazardCity> city{"HazardServices::city"};
}  // namespace

IHazardUnits& Units() { return units.Get(); }
IHazardIncidents& Incidents() { return incidents.Get(); }
IHazardCity& City() { return city.Get(); }
void SetUnits(IHazardUnits* u) { units = u; }
void SetIncidents(IHazardIncidents* i) { incidents = i; }
void SetCity(IHazardCity* c) { city = c; }
}  // namespace HazardServices
