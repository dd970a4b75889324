#pragma once
// The analytics client: events of category, action, label and value, each
// posted as one JSON object to the configured address off the frame. There is
// no client (Instance() is null) unless an address is configured, and every
// sender checks for it, so a game without one sends nothing.
#include <cstdint>
#include <string>

class AnalyticsClient {
public:
    AnalyticsClient(std::string address, std::string version);

    // {"category","action","label","value","version"} to the address; a
    // failed post is a warning line, never retried.
    void SendEvent(const std::string& category, const std::string& action, const std::string& label,
                   int64_t value);

    const std::string& Address() const { return address_; }

    // The game's client, or null when analytics is off.
    static AnalyticsClient* Instance() { return instance_; }
    static void SetInstance(AnalyticsClient* client) { instance_ = client; }

    static std::string EventJson(const std::string& category, const std::string& action, const std::string& label,
                                 int64_t value, const std::string& version);

private:
    std::string address_;
    std::string version_;
    static inline AnalyticsClient* instance_ = nullptr;
};
