/*
 * Builds an event's JSON and posts it without waiting for the reply; a failed post leaves only a
 * line in the log.
 */
#include "services/analytics/AnalyticsClient.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/serialization/Json.h"

AnalyticsClient::AnalyticsClient(std::string address, std::string version)
    : address_(std::move(address)), version_(std::move(version)) {}

std::string AnalyticsClient::EventJson(const std::string& category, const std::string& action,
                                       const std::string& label, int64_t value, const std::string& version) {
    // The ordered type keeps the keys as listed here; the plain json type would sort them by name.
    nlohmann::ordered_json event = {
        {"category", category}, {"action", action}, {"label", label}, {"value", value}, {"version", version}};
    // Texts from the game may hold anything; never fail an event on bad UTF-8.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsClient::SendEvent(const std::string& category, const std::string& action, const std::string& label,
                                int64_t value) {
    engine::net::HttpRequest request;
    request.method = "POST";
    request.url = address_;
    request.body = EventJson(category, action, label, value, version_);
    request.contentType = "application/json";
    request.timeoutSeconds = 10;
    // The callback captures nothing of the client, so a reply may arrive after the client has been
    // replaced. Any 2xx status counts as sent: 204 stays quiet, 302 is logged, and with no
    // response the error text is logged instead.
    engine::net::SendAsync(std::move(request), [](engine::net::HttpResponse response) {
        if (!response.received || response.status < 200 || response.status >= 300)
            engine::Log::Warning("Analytics event not sent: " +
                                 (response.received ? "status " + std::to_string(response.status) : response.error));
    });
}
