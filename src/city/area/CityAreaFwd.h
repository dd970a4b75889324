#pragma once
// The playable city's names for headers that only point at it; CityArea.h
// holds the component.
class CityArea;
class ICityUnit;
class ICityDuty;
