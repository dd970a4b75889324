#include "incidents/live/LiveIncidentSeams.h"

void IIncidentMails::SendPersonMail(const std::string&, IncidentPerson&) {}
void IIncidentMails::SendSceneMail(const std::string&, IncidentScene&) {}
void IQuitDutyDialog::AskQuitDuty() {}
bool ISceneMarkers::StopSceneMovement(const std::string&) { return false; }
bool ISceneMarkers::IncreaseSceneMovement(const std::string&, float) { return false; }
bool ISceneMarkers::ScenePosition(const std::string&, engine::Vector3&) { return false; }
void ISceneMarkers::ChangeSearchCells(const std::string&, float) {}
void ISceneMarkers::KillOnsitePerson(IncidentInstance&, const std::string&) {}
std::vector<IMapIncident*> ISceneMarkers::LiveIncidents() { return {}; }
float IFireFuel::FuelAt(engine::Vector3) { return 0; }
void IBigFireEvents::SpawnBigFireEventFire() {}
void IBigFireEvents::SpawnCampaignBigFireEventFire() {}

namespace {
template <class T>
T& OrDefault(T* installed) {
    static T none;
    return installed ? *installed : none;
}
}  // namespace

IIncidentMails& LiveIncidentServices::Mails() { return OrDefault(mails); }
IQuitDutyDialog& LiveIncidentServices::QuitDuty() { return OrDefault(quitDuty); }
ISceneMarkers& LiveIncidentServices::Markers() { return OrDefault(markers); }
IFireFuel& LiveIncidentServices::FireFuel() { return OrDefault(fireFuel); }
IBigFireEvents& LiveIncidentServices::BigFire() { return OrDefault(bigFire); }
