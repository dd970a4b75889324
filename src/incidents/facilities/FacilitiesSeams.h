#pragma once
// The facilities' part of the game: the placing station's spot for the
// script pointer, the duty's and the placing cursor's facility objects, the
// station markers' sell button, and a unit's selection dropping the selected
// drone and facility.
namespace FacilitiesSeams {
void InstallStationPlaceLocator();
void InstallUnitSelecting();
void InstallDutyFacilities();
void InstallCursorFacilities();
}  // namespace FacilitiesSeams
