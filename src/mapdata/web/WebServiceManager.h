#pragma once
// The map web service's server sets and what both client front ends share:
// the asking order, the URL form, the version query and header, and how an
// HTTP answer maps to a result code.
//
// Sets are asked in the order content delivery, storage, generator; a set is
// asked with the request's file path (DIRECTORY) or query path (PARAMETERS),
// and skipped when the request has no path for it. Each set's hosts are
// shuffled once, when the client object builds its list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Http.h"

class WebServiceConfig;

enum class WebServiceManagerSpecUsage : int32_t { PARAMETERS = 0, DIRECTORY = 1 };

// One server set: host entries ("host[:port][/prefix]", without scheme).
struct WebServiceManagerSpec {
    WebServiceManagerSpecUsage usage = WebServiceManagerSpecUsage::PARAMETERS;
    std::vector<std::string> urls;
};

class WebServiceManager {
public:
    enum class ResponseCode : int32_t { ERROR = 0, FILE_NOT_FOUND = 1, INTERNAL_SERVER_ERROR = 2, PASS = 3 };

    virtual ~WebServiceManager() = default;

    // The server sets in asking order.
    std::vector<WebServiceManagerSpec> defaultUrls;
    // Copied from the settings with the addresses.
    double timeoutSeconds = 60;
    bool hideDebugAnoyingLogs = true;
    // VersionText(), read once here: the build manifest is read lazily and
    // not from worker threads.
    std::string versionText;

    // Builds defaultUrls afresh from the developer configuration's web-service
    // settings (any thread: the shuffle has a generator of its own).
    void InitializeAddresses();
    void InitializeAddresses(const WebServiceConfig& settings, bool hideDebugAnoyingLogs);

    // A copy of the entries, shuffled when there are several.
    static std::vector<std::string> ReadAddresses(const std::vector<std::string>& entries);

    // The path a set of this usage is asked with, or none.
    static const std::optional<std::string>& PathFor(WebServiceManagerSpecUsage usage,
                                                     const std::optional<std::string>& requestByParams,
                                                     const std::optional<std::string>& requestByDir);
    // "http://{entry}/{path}".
    static std::string UrlFor(const std::string& entry, const std::string& path);

    // The build version sent with every request: the build manifest's version,
    // or the fixed build version when the manifest has none.
    static std::string VersionText();
    // The URL with "?qvn-version=" (or "&qvn-version=" after an existing query)
    // and the version text.
    static std::string WithVersionQuery(const std::string& url, const std::string& version);
    // A GET of the URL with the version query, the "qvn-version" header and
    // the time-out.
    engine::net::HttpRequest MakeRequest(const std::string& url) const;

    // 200 that fully arrived: PASS; 404: FILE_NOT_FOUND; 500:
    // INTERNAL_SERVER_ERROR; anything else, and any answer cut short: ERROR.
    static ResponseCode CodeFor(const engine::net::HttpResponse& response);
};
