#pragma once
// The model's services as the game answers them up to the radio: the city's,
// the units' and the dispatchers' parts (the toasts and screens stay null),
// restored when the swap ends.
#include <memory>

#include "calls/radio/CallsModelServices.h"
#include "city/area/CityModelServices.h"
#include "model/game/ModelServicesSwap.h"
#include "units/UnitsModelServices.h"

class CallsModelServicesSwap : public ModelServicesSwap<CityModelServices, UnitsModelServices, CallsModelServices> {
public:
    CallsModelServicesSwap()
        : ModelServicesSwap(std::make_shared<CityModelServices>(), std::make_shared<UnitsModelServices>(),
                            std::make_shared<CallsModelServices>()) {}
};
