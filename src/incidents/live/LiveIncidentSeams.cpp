/*
 * Holds the five static seams and the default bodies of their interfaces, which do nothing or
 * answer that there is nothing. Live-incident code goes through the accessors, and each call asks
 * the seam anew, so callers should fetch the service when they need it and not keep the reference
 * across an installation.
 */
#include "incidents/live/LiveIncidentSeams.h"

// Each seam is built with its own qualified name as text, which has to be kept in step when a
// member is renamed.
Seam<IIncidentMails> LiveIncidentServices::mails{"LiveIncidentServices::mails"};
Seam<IQuitDutyDialog> LiveIncidentServices::quitDuty{"LiveIncidentServices::quitDuty"};
Seam<ISceneMarkers> LiveIncidentServices::markers{"LiveIncidentServices::markers"};
Seam<IFireFuel> LiveIncidentServices::fireFuel{"LiveIncidentServices::fireFuel"};
Seam<IBigFireEvents> LiveIncidentServices::bigFire{"LiveIncidentServices::bigFire"};

void IIncidentMails::SendPersonMail(const std::string&, IncidentPerson&) {}
void IIncidentMails::SendSceneMail(const std::string&, IncidentScene&) {}
void IQuitDutyDialog::AskQuitDuty() {}
bool ISceneMarkers::StopSceneMovement(const std::string&) { return false; }
bool ISceneMarkers::IncreaseSceneMovement(const std::string&, float) { return false; }
// The position is left untouched along with the false answer, so a caller must test the result
// before it reads the vector.
bool ISceneMarkers::ScenePosition(const std::string&, engine::Vector3&) { return false; }
void ISceneMarkers::ChangeSearchCells(const std::string&, float) {}
void ISceneMarkers::KillOnsitePerson(IncidentInstance&, const std::string&) {}
std::vector<IMapIncident*> ISceneMarkers::LiveIncidents() { return {}; }
float IFireFuel::FuelAt(engine::Vector3) { return 0; }
void IBigFireEvents::SpawnBigFireEventFire() {}
void IBigFireEvents::SpawnCampaignBigFireEventFire() {}

IIncidentMails& LiveIncidentServices::Mails() { return mails.Get(); }
IQuitDutyDialog& LiveIncidentServices::QuitDuty() { return quitDuty.Get(); }
ISceneMarkers& LiveIncidentServices::Markers() { return markers.Get(); }
IFireFuel& LiveIncidentServices::FireFuel() { return fireFuel.Get(); }
IBigFireEvents& LiveIncidentServices::BigFire() { return bigFire.Get(); }
