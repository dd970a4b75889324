#pragma once
// What the incident code keeps for the running game and what it asks of the
// layers above it. The city function library (city locations for scripts) is
// the story layer's; until it is installed scripts get the empty library.
#include <memory>

#include "engine/reflect/Value.h"
#include "engine/core/Seam.h"

class CityArea;
class DutyConditions;
class IncidentTypes;
class IIncidentCallWindow;
class PerDistrictIncidentGenerator;

class ICityFuncLibrary {
public:
    virtual ~ICityFuncLibrary() = default;
    // The library for a city being set up, as a script scope.
    virtual engine::Value Make(const std::shared_ptr<CityArea>& area);
};

struct IncidentsServices {
    static ICityFuncLibrary& CityFunc();
    static Seam<ICityFuncLibrary> cityFunc;

    // The library of the city set up last (the empty one before any).
    static engine::Value CityFuncLibrary();
    static void SetCityFuncLibrary(engine::Value library);
    // The catalogue of the city set up last; none before the first set-up.
    static inline std::shared_ptr<IncidentTypes> incidentTypes;
    // The tag strengths of the current game's forecast; none before one.
    static inline std::shared_ptr<DutyConditions> dutyConditions;
    // The conversation and call window of calls; a do-nothing one until the
    // call code installs itself.
    static IIncidentCallWindow& CallWindow();
    static Seam<IIncidentCallWindow> callWindow;
    // The generators of the city set up last: over its land districts and,
    // when it has water, over its water districts; none before a set-up.
    static inline std::shared_ptr<PerDistrictIncidentGenerator> landGenerator;
    static inline std::shared_ptr<PerDistrictIncidentGenerator> waterGenerator;
};
