#pragma once
// The game state's questions about the playable city, answered from the
// current city area and the map view.
#include <functional>
#include <memory>

#include "model/game/ModelServices.h"

class CityModelServices : public IModelCity {
public:
    // currentArea: the city area being played, or null; the default asks the map root.
    explicit CityModelServices(std::function<CityArea*()> currentArea = {});

    int CityCareerPoints() const override;
    bool CityHasWater() const override;
    bool CityHasWaterDistricts() const override;
    std::vector<std::string> AreasNames(const CityArea& area) const override;
    std::vector<std::shared_ptr<District>> AllDistricts(const CityArea& area) const override;
    int64_t DistrictId(const District& district) const override;
    std::shared_ptr<District> SelectedDistrict() const override;
    void ChangeFilter(ManagementObject::ObjectType filterMode) override;
    std::string DistrictName(const District& district) const override;
    std::vector<std::shared_ptr<District>> LandDistricts() const override;
    std::vector<WaterDistrictInfo> WaterDistricts() const override;
    // A new forecast from the city's climate; none without a city or climate.
    std::shared_ptr<WeatherForecast> NewWeather(int32_t month, bool night) override;
    // Wind, and rain or snow, of a step of the game state's current forecast.
    std::vector<std::pair<std::string, float>> WeatherConditions(int32_t time) const override;

private:
    // The game state holds districts by weak pointer: each district is handed
    // out through its own pointer, which ends with it.
    static std::shared_ptr<District> Shared(District* district);
    static std::vector<std::shared_ptr<District>> Shared(const std::vector<District*>& districts);

    std::function<CityArea*()> currentArea_;
};
