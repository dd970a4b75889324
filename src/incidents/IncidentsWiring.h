#pragma once
// Puts the incident catalogue into the duty controller's seams: the city
// set-up's incident-type stage, the stored popularities at duty start and the
// duty conditions that follow each new forecast, and the city's incident
// generators (land, and water when the city has water) made with the city's
// generators-and-calls stage, the stored facilities and the spawner, and the
// duty's live incidents and scene markers.
namespace IncidentsWiring {

void Install();

}  // namespace IncidentsWiring
