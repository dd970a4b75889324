#include "city/grids/HazardServices.h"

engine::Routine IBigFireScene::End(HazardSolveType) { co_return; }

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
IHazardUnits* units = nullptr;
IHazardIncidents* incidents = nullptr;
IHazardCity* city = nullptr;
}  // namespace

IHazardUnits& Units() {
    static IHazardUnits none;
    return units ? *units : none;
}
IHazardIncidents& Incidents() {
    static IHazardIncidents none;
    return incidents ? *incidents : none;
}
IHazardCity& City() {
    static IHazardCity none;
    return city ? *city : none;
}
void SetUnits(IHazardUnits* u) { units = u; }
void SetIncidents(IHazardIncidents* i) { incidents = i; }
void SetCity(IHazardCity* c) { city = c; }
}  // namespace HazardServices
