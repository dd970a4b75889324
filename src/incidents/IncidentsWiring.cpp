#include "incidents/IncidentsWiring.h"

#include <memory>

#include "incidents/facilities/FacilitiesSeams.h"
#include "incidents/facilities/StationMarkers.h"
#include "incidents/generation/IncidentsCitySetUp.h"
#include "incidents/hazards/HazardIncidents.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/catalogue/IncidentMails.h"
#include "incidents/spawner/MapIncidentsSeams.h"
#include "incidents/spawner/UnitsInSnowDuty.h"
#include "incidents/spawner/StoryIncidents.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/console/IncidentCommands.h"

void IncidentsWiring::Install() {
    IncidentCommands::Register();
    // Once per process: the map-object locator keeps what was installed before it.
    static bool installed = false;
    if (installed) return;
    installed = true;
    IncidentsCitySetUp::InstallGeneratorsGo();
    FacilitiesSeams::InstallStationPlaceLocator();
    IncidentsCitySetUp::InstallSteps();
    MapIncidentsSeams::InstallDutyIncidents();
    FacilitiesSeams::InstallUnitSelecting();
    StoryIncidentServices::Install();
    HazardIncidentServices::Install();
    IncidentMails::Install();
    FacilitiesSeams::InstallDutyFacilities();
    FacilitiesSeams::InstallCursorFacilities();
    static UnitsInSnowDuty snow;
    UnitInSnowManager::duty = &snow;
    MapIncidentsSeams::InstallSceneMarkers();
    IncidentsCitySetUp::InstallForecasts();
    IncidentsCitySetUp::InstallDistrictTypes();
    // A scene tag's send gesture goes through its marker's interaction; the
    // incident panel above replaces this object with one derived from it.
    static SceneInteractionTagActions tagActions;
    if (!SceneTag::actions) SceneTag::actions = &tagActions;
}
