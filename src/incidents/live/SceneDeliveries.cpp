#include "incidents/live/SceneDeliveries.h"

#include <vector>

#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"
#include "model/statistics/StatisticsIncident.h"

namespace {

// A finished incident as the duty's counters know it: by type and district.
class CounterKey : public IStatisticsIncident {
public:
    CounterKey(const std::string& typeId, std::int64_t districtId) : typeId_(typeId), districtId_(districtId) {}
    std::string TypeId() const override { return typeId_; }
    std::vector<std::string> TypeCategories() const override { return {}; }
    int64_t DistrictId() const override { return districtId_; }
    std::string Name() const override { return typeId_; }
    float OpinionEffect() const override { return 0; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return {}; }

private:
    std::string typeId_;
    std::int64_t districtId_;
};

}  // namespace

SceneDeliveries::SceneDeliveries(Incident* incident, const std::shared_ptr<IncidentScene>& scene)
    : incident_(incident), scene_(scene), counts_(incident != nullptr) {
    if (incident) {
        typeId_ = incident->TypeId();
        districtId_ = incident->DistrictId();
    }
}

void SceneDeliveries::TransportedToHospital(int count) {
    if (std::shared_ptr<IncidentScene> scene = scene_.lock()) scene->DeliveredToHospital(count);
    if (Incident* incident = incident_.Get())
        incident->TransportedToHospital(count);
    else if (counts_)
        Incident::CountDelivered(CounterKey(typeId_, districtId_), count, 0);
}

void SceneDeliveries::TransportedToPoliceStation(int count) {
    if (std::shared_ptr<IncidentScene> scene = scene_.lock()) scene->DeliveredToJail(count);
    if (Incident* incident = incident_.Get())
        incident->TransportedToJail(count);
    else if (counts_)
        Incident::CountDelivered(CounterKey(typeId_, districtId_), 0, count);
}
