/*
 * Turns the web-service settings into ordered server sets, builds the requests sent to them and
 * grades the answers. InitializeAddresses comes first, because it fills defaultUrls and stores the
 * time-out and version text that MakeRequest reads. A front end then takes a path from PathFor,
 * joins it to a host with UrlFor, passes the URL to MakeRequest and judges the answer with
 * CodeFor.
 */
#include "mapdata/web/WebServiceManager.h"

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/WebServiceConfig.h"
#include "foundation/assets/BuildVersion.h"
#include "foundation/random/ListShuffle.h"

void WebServiceManager::InitializeAddresses() {
    const DevConfig& dev = DevSection<DevConfig>();
    InitializeAddresses(dev.webService, dev.optimizationConfig.hideDebugAnoyingLogs);
}

void WebServiceManager::InitializeAddresses(const WebServiceConfig& settings, bool hideLogs) {
    // Without this, a second call would append the same sets again.
    defaultUrls.clear();
    auto add = [this](WebServiceManagerSpecUsage usage, const std::vector<std::string>& entries) {
        // An empty host list adds no set, so defaultUrls can hold fewer than three.
        if (!entries.empty()) defaultUrls.push_back({usage, ReadAddresses(entries)});
    };
    add(WebServiceManagerSpecUsage::DIRECTORY, settings.cdnAdresses);
    add(WebServiceManagerSpecUsage::DIRECTORY, settings.storageAddresses);
    add(WebServiceManagerSpecUsage::PARAMETERS, settings.generateAddresses);
    // A zero or negative setting falls back to 60 seconds, so a request always gets a positive
    // time-out.
    timeoutSeconds = settings.timeout > 0 ? settings.timeout : 60;
    hideDebugAnoyingLogs = hideLogs;
    versionText = VersionText();
}

std::vector<std::string> WebServiceManager::ReadAddresses(const std::vector<std::string>& entries) {
    std::vector<std::string> copy = entries;
    // The shuffle works on the copy, so the settings keep their own order.
    if (copy.size() > 1) ListShuffle::ShuffleThreadsafe(copy);
    return copy;
}

const std::optional<std::string>& WebServiceManager::PathFor(WebServiceManagerSpecUsage usage,
                                                             const std::optional<std::string>& requestByParams,
                                                             const std::optional<std::string>& requestByDir) {
    // Returns a reference to one of the arguments, so these must outlive its use; a temporary
    // optional would leave it dangling.
    return usage == WebServiceManagerSpecUsage::PARAMETERS ? requestByParams : requestByDir;
}

std::string WebServiceManager::UrlFor(const std::string& entry, const std::string& path) {
    return "http://" + entry + "/" + path;
}

std::string WebServiceManager::VersionText() {
    const std::string& version = VersionCloudBuild::VERSION();
    return version.empty() ? Version::GetBuildVersion() : version;
}

std::string WebServiceManager::WithVersionQuery(const std::string& url, const std::string& version) {
    // "water/1-2-14.bytes" gains "?qvn-version=", while "WaterTile?tx=1" already has a query and
    // gains "&qvn-version=".
    const char* key = url.find('?') == std::string::npos ? "?qvn-version=" : "&qvn-version=";
    return url + key + engine::net::PercentEncode(version);
}

engine::net::HttpRequest WebServiceManager::MakeRequest(const std::string& url) const {
    engine::net::HttpRequest request;
    request.url = WithVersionQuery(url, versionText);
    // The header carries the version as it is; only the copy in the URL is percent-encoded.
    request.headers.emplace_back("qvn-version", versionText);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

WebServiceManager::ResponseCode WebServiceManager::CodeFor(const engine::net::HttpResponse& response) {
    // Tested before the status, because a 200 whose body broke off must not count as PASS.
    if (!response.received) return ResponseCode::ERROR;
    switch (response.status) {
        case 200: return ResponseCode::PASS;
        case 404: return ResponseCode::FILE_NOT_FOUND;
        case 500: return ResponseCode::INTERNAL_SERVER_ERROR;
        default: return ResponseCode::ERROR;
    }
}
