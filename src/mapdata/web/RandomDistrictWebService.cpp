/*
 * Asks the web client for a random district and reduces its response to a plain body text, waiting
 * for the client's routine to end before reading the response.
 */
#include "mapdata/web/RandomDistrictWebService.h"

RandomDistrictWebService::RandomDistrictWebService(std::shared_ptr<WebServiceManagerRoutines> client)
    : client_(std::move(client)) {
    if (!client_) {
        client_ = std::make_shared<WebServiceManagerRoutines>();
        client_->InitializeAddresses();
    }
}

engine::Routine RandomDistrictWebService::RandomDistrict(std::shared_ptr<engine::RoutineResponse<std::string>> body) {
    // The routine keeps the client alive for as long as it runs.
    std::shared_ptr<WebServiceManagerRoutines> client = client_;
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    co_yield client->RandomDistrictService(response);
    // Body is set on failure too, so a failed request and a passed one with an empty body look the
    // same to the caller.
    body->Set(response->code == WebServiceManager::ResponseCode::PASS && response->request ? response->request->body
                                                                                          : std::string());
}
