#include "app/config/WebServiceConfig.h"

#include "engine/reflect/Reflect.h"

WebServiceConfig::WebServiceConfig() {
    // No map service is built in: the content-delivery, storage and generator
    // lists name none, so a city that is not packaged comes only from the
    // service the developer configuration names (the README's
    // "generateAddresses"), and no request waits on a host that does not exist.
    viewStarsOnEndCallwwwRequestAdres = "rating.maps.controlroom-game.net/quorvane-webserver/RateCall";
}

// ---- registry ----------------------------------------------------------------

void WebServiceConfig::Describe(engine::ClassBuilder<WebServiceConfig>& c) {
    c.field("timeout", &WebServiceConfig::timeout);
    c.field("maxDataConcurrentRequests", &WebServiceConfig::maxDataConcurrentRequests);
    c.field("maxGraphicConcurrentRequests", &WebServiceConfig::maxGraphicConcurrentRequests);
    c.field("dataTileFilters", &WebServiceConfig::dataTileFilters);
    c.field("cdnAdresses", &WebServiceConfig::cdnAdresses);
    c.field("storageAddresses", &WebServiceConfig::storageAddresses);
    c.field("generateAddresses", &WebServiceConfig::generateAddresses);
    c.field("skipCache", &WebServiceConfig::skipCache);
    c.field("skipBuiltin", &WebServiceConfig::skipBuiltin);
    c.field("viewStarsOnEndCallwwwRequestAdres", &WebServiceConfig::viewStarsOnEndCallwwwRequestAdres);
    c.field("googleTokenAddress", &WebServiceConfig::googleTokenAddress);
    c.field("googleSheetsAddress", &WebServiceConfig::googleSheetsAddress);
    // googleClientID, googleSecret and googleRefresh are credentials: kept out of
    // documents, scripts and the console.
}
