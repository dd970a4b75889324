#pragma once
// The rating stars of the dispatcher's call report: offered once per call id
// and player configuration, stored in the player configuration when given,
// and sent as one HTTP GET to the configured call-rating address with the
// stars, the call id and a session value made from the device identifier
// (ROT13). The query values are percent-encoded, only http and https
// addresses are asked, the request has a time-out and the address is never
// logged (the session is the device's identifier). Off unless the developer
// configuration turns it on. Main thread only; the request runs on a worker.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TestOverride.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class CallStars {
public:
    std::shared_ptr<engine::Widget> starsObject;
    std::vector<std::shared_ptr<engine::Image>> stars;
    std::vector<std::shared_ptr<engine::Button>> buttons;
    int starsSelect = 0;
    std::optional<std::string> conversecionId;
    engine::RoutineHandle sending;

    // Where the request routine runs; the duty controller by default.
    static inline TestOverride<engine::RoutineHandle(engine::Routine)> runner;
    // The device's unique identifier; engine::SystemInfo's by default.
    static inline TestOverride<std::string()> deviceId;
    static constexpr double kTimeoutSeconds = 10;

    void Awake();
    void OnClickStar(int index);
    void TurnOnIfNeed(const std::string& callId);
    void TurnOff();
    // The request's address: none (logged) for an address that is not http or https.
    static std::optional<std::string> RatingUrl(const std::string& endpoint, int stars, const std::string& callId,
                                                const std::string& deviceIdentifier);
    static engine::Routine SendHttpRequest(int stars, std::string callId);
    bool StarsShown() const { return starsObject && starsObject->activeSelf(); }
};
