#pragma once
// Where the map web service and its content servers are, and the spreadsheet
// importer's credentials (held in protected storage, never in the document).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class WebServiceConfig {
public:
    static void Describe(engine::ClassBuilder<WebServiceConfig>& c);

    int32_t timeout = 60;
    int32_t maxDataConcurrentRequests = 3;
    int32_t maxGraphicConcurrentRequests = 25;
    std::string dataTileFilters;
    std::vector<std::string> cdnAdresses;
    std::vector<std::string> storageAddresses;
    std::vector<std::string> generateAddresses;
    bool skipCache = false;
    bool skipBuiltin = false;
    std::string viewStarsOnEndCallwwwRequestAdres;
    std::string googleClientID;
    std::string googleSecret;
    std::string googleRefresh;
    // The spreadsheet importer's OAuth token endpoint and spreadsheet API base
    // (a test points both at a local server).
    std::string googleTokenAddress = "https://oauth2.googleapis.com/token";
    std::string googleSheetsAddress = "https://sheets.googleapis.com";

    // The server lists start empty (no built-in map service).
    WebServiceConfig();
};
