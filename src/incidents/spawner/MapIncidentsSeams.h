#pragma once
// The incidents on the map as the duty and the live incidents' scripts see
// them: the duty's incidents, and the scene markers by scene id.
namespace MapIncidentsSeams {
void InstallDutyIncidents();
void InstallSceneMarkers();
}  // namespace MapIncidentsSeams
