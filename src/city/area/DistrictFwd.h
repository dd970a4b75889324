#pragma once
// The district names for headers that only point at one; District.h holds the
// component.
class District;
class WaterDistrict;
class IMapDistrict;
