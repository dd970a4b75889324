#pragma once
// The gameplay scene's snow watcher: whether snow conditions hold at the
// current weather time during a duty. Its two checks (a unit buried in snow,
// a patrol attacked by the infected) are complete, but nothing calls them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/updates/IUpdatable.h"
#include "engine/core/Seam.h"
#include "city/weather/ISnowUnit.h"

class WeatherForecast;

// The duty's units and the incident spawner as the checks reach them; the
// default lists no unit and spawns nothing.
class ISnowDuty {
public:
    virtual ~ISnowDuty() = default;
    virtual std::vector<ISnowUnit*> Units() { SeamBase::DefaultReached("ISnowDuty::Units"); return {}; }
    virtual void SpawnSquadIncident(ISnowUnit& /*unit*/, const std::string& /*incidentId*/) {
        SeamBase::DefaultReached("ISnowDuty::SpawnSquadIncident");
    }
};

class UnitInSnowManager : public engine::Component, public IUpdatable {
public:
    static Seam<ISnowDuty> duty;

    // Snow conditions at weather time t: only during a duty, below the
    // configured temperature and at or above the configured precipitation.
    static bool UnitInSnowActive(const WeatherForecast& forecast, int32_t t, bool dutyRunning);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CustomUpdate() override {}
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    std::string ToString() const override { return "UnitInSnowManager"; }

    void OnWeatherTimeChanged(int32_t t);

    static void TryToBuryUnitInSnow(ISnowUnit* unit);
    bool TryBuryUnitInZombies();

    bool _unitInSnowActive = false;
    // Game seconds until the next zombie check.
    float zombieDelay = 0;

private:
    engine::Subscription weatherTime_;
    bool registered_ = false;
};
