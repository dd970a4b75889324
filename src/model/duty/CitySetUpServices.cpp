/*
 * Defines the static seams through which city set-up reaches the libraries above the model. They
 * start with a name and no step; CitySetUpSteps calls them in its stage order, whatever order they
 * are filled in.
 */
#include "model/duty/CitySetUpServices.h"

// The text repeats the member's qualified name; keep both in step when renaming.
SeamFn<void(const std::shared_ptr<CityData>&, const CitySetUpSteps::Area&)> CitySetUpSteps::makeCityFuncLibrary{
    "CitySetUpSteps::makeCityFuncLibrary"};
// Tested before the call in LoadIncidentTypes, which falls back to the base routine when this is
// empty.
SeamFn<engine::Routine()> CitySetUpSteps::loadIncidentTypes{"CitySetUpSteps::loadIncidentTypes"};
SeamFn<void(const CitySetUpSteps::Area&)> CitySetUpSteps::createGenerators{"CitySetUpSteps::createGenerators"};
SeamFn<void(const CitySetUpSteps::Area&)> CitySetUpSteps::createCallScheduler{"CitySetUpSteps::createCallScheduler"};
SeamFn<engine::Routine()> CitySetUpSteps::loadCallsWhenLoading{"CitySetUpSteps::loadCallsWhenLoading"};
SeamFn<void(const CitySetUpSteps::Area&)> CitySetUpSteps::managementFinishLoadingCityData{
    "CitySetUpSteps::managementFinishLoadingCityData"};
SeamFn<int(const CitySetUpSteps::Area&)> CitySetUpSteps::landDistrictCount{"CitySetUpSteps::landDistrictCount"};
SeamFn<void(const CitySetUpSteps::Area&, int)> CitySetUpSteps::generateBetterPoi{"CitySetUpSteps::generateBetterPoi"};
SeamFn<void(const CitySetUpSteps::Game&)> CitySetUpSteps::placeFacilities{"CitySetUpSteps::placeFacilities"};
SeamFn<std::optional<std::vector<std::string>>()> CitySetUpSteps::customStartVehicles{
    "CitySetUpSteps::customStartVehicles"};
SeamFn<void(const std::shared_ptr<CityData>&)> CitySetUpSteps::createGrids{"CitySetUpSteps::createGrids"};
SeamFn<void(const std::shared_ptr<CityData>&)> CitySetUpSteps::createSpawner{"CitySetUpSteps::createSpawner"};
SeamFn<void()> CitySetUpSteps::showFireLayer{"CitySetUpSteps::showFireLayer"};
SeamFn<void()> CitySetUpSteps::initLayerButtons{"CitySetUpSteps::initLayerButtons"};
// Holds the whole set-up object rather than one step; CitySetUpServices::SetUp() reads it.
Seam<ICitySetUp> CitySetUpServices::setUp{"CitySetUpServices::setUp"};
