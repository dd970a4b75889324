#pragma once
// The random-district start's web request, asked through the map web-service
// client: the body of the answer that passed, or empty.
#include <memory>
#include <string>

#include "app/state/GameState.h"
#include "mapdata/web/WebServiceManagerRoutines.h"

class RandomDistrictWebService : public IRandomDistrictService {
public:
    // Without a client, one is made from the configuration.
    explicit RandomDistrictWebService(std::shared_ptr<WebServiceManagerRoutines> client = {});
    engine::Routine RandomDistrict(std::shared_ptr<engine::RoutineResponse<std::string>> body) override;

private:
    std::shared_ptr<WebServiceManagerRoutines> client_;
};
