#include "app/config/WebServiceConfig.h"

#include "engine/reflect/Reflect.h"

SeamFn<std::string()>& WebServiceConfig::MapsVersionSource() {
    static SeamFn<std::string()> source{"WebServiceConfig::MapsVersionSource", [] { return std::string("1.0"); }};
    return source;
}

WebServiceConfig::WebServiceConfig() {
    const std::string version = MapsVersionSource() ? MapsVersionSource()() : std::string("1.0");
    cdnAdresses = {"cdn.maps.controlroom-game.net/quorvane/v" + version};
    storageAddresses = {
        "storage1.maps.controlroom-game.net/tiles/v" + version,
        "storage2.maps.controlroom-game.net/tiles/v" + version,
        "storage3.maps.controlroom-game.net/tiles/v" + version,
        "storage4.maps.controlroom-game.net/tiles/v" + version,
    };
    generateAddresses = {
        "gen1.maps.controlroom-game.net/quorvane-webserver",
        "gen2.maps.controlroom-game.net/quorvane-webserver",
        "gen3.maps.controlroom-game.net/quorvane-webserver",
        "gen4.maps.controlroom-game.net/quorvane-webserver",
        "gen5.maps.controlroom-game.net/quorvane-webserver",
        "gen6.maps.controlroom-game.net/quorvane-webserver",
        "gen7.maps.controlroom-game.net/quorvane-webserver",
        "gen8.maps.controlroom-game.net/quorvane-webserver",
    };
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
