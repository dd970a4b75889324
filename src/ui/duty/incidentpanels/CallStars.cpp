/*
 * Carries one call's rating from offer to request. TurnOnIfNeed clears the old choice and arms the
 * widget with a call id, OnClickStar turns a click into a star count, and TurnOff commits both: it
 * records the id as rated, saves the player configuration and starts the request routine. The
 * count and the armed id are the state these steps share, so they have to run in that order.
 */
#include "ui/duty/incidentpanels/CallStars.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/WebServiceConfig.h"
#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/serialization/Rot13.h"
#include "model/duty/GameManager.h"

void CallStars::Awake() {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) ButtonAssignment::Assign(*buttons[i], [this, i] { OnClickStar(static_cast<int>(i)); });
}

// Redraws the row from nothing: all stars go off, then those up to the index go on. A click on
// index 2 lights stars 0, 1 and 2 and stores 3.
void CallStars::OnClickStar(int index) {
    // As written an index at the star count read past the stars.
    if (index < 0 || index >= static_cast<int>(stars.size())) {
        engine::Log::Error("indexCount to be shoud not happend");
        return;
    }
    for (auto& star : stars)
        if (star) star->SetActive(false);
    for (int i = 0; i <= index; ++i)
        if (stars[i]) stars[i]->SetActive(true);
    starsSelect = index + 1;
}

void CallStars::TurnOnIfNeed(const std::string& callId) {
    if (callId.empty()) {
        engine::Log::Warning("Call stats will not be shown, because given conversation id is null");
        return;
    }
    // Cleared before the rated check, so a refused call does not show the stars picked for the
    // call before it.
    starsSelect = 0;
    for (auto& star : stars)
        if (star) star->SetActive(false);
    const auto& rated = Config::instance().playerConfig.idCallsRatingStars;
    if (std::find(rated.begin(), rated.end(), callId) != rated.end()) {
        engine::Log::Info("Rating not showing because you already rated this call conversecionId=" + callId);
        return;
    }
    if (DevSection<DevConfig>().viewStarsOnEndCall) {
        conversecionId = callId;
        if (starsObject) starsObject->SetActive(true);
    }
}

void CallStars::TurnOff() {
    // Closing without a pick leaves the id out of the rated list, so the same call can be offered
    // again.
    if (conversecionId && starsSelect > 0) {
        auto& rated = Config::instance().playerConfig.idCallsRatingStars;
        if (std::find(rated.begin(), rated.end(), *conversecionId) != rated.end())
            engine::Log::Error("Config.instance.playerConfig.idCallsRatingStars shoud not contais this id");
        // Recorded and saved before the request starts: a failed send still counts as rated and is
        // not repeated.
        rated.push_back(*conversecionId);
        Config::instance().SavePlayerConfig();
        engine::Routine request = SendHttpRequest(starsSelect, *conversecionId);
        if (runner) {
            sending = runner(std::move(request));
        } else if (GameManager* duty = GameManager::instance()) {
            sending = duty->StartRoutine(std::move(request));
        }
    }
    if (starsObject) starsObject->SetActive(false);
    conversecionId.reset();
}

std::optional<std::string> CallStars::RatingUrl(const std::string& endpoint, int stars, const std::string& callId,
                                                const std::string& deviceIdentifier) {
    // rfind from position 0 tests just the beginning, and the match is case-sensitive.
    if (endpoint.rfind("http://", 0) != 0 && endpoint.rfind("https://", 0) != 0) {
        engine::Log::Error("Call rating address is not an http or https address; no rating sent");
        return std::nullopt;
    }
    return endpoint + "?rate=" + std::to_string(stars) + "&call=" + engine::net::PercentEncode(callId) +
           "&session=" + engine::net::PercentEncode(Rot13::Transform(deviceIdentifier));
}

// The id is taken by value so the coroutine frame owns a copy; TurnOff resets its own right after
// starting the routine.
engine::Routine CallStars::SendHttpRequest(int stars, std::string callId) {
    const std::string device = deviceId ? deviceId() : engine::SystemInfo::deviceUniqueIdentifier();
    std::optional<std::string> url =
        RatingUrl(DevSection<WebServiceConfig>().viewStarsOnEndCallwwwRequestAdres, stars, callId, device);
    if (!url) co_return;
    engine::net::HttpRequest request;
    request.url = *url;
    request.timeoutSeconds = kTimeoutSeconds;
    std::shared_ptr<engine::net::WebRequest> web = engine::net::WebRequest::Start(std::move(request));
    while (!web->IsDone()) co_yield nullptr;
    const engine::net::HttpResponse& answer = web->Response();
    // Any 2xx status counts as success: 204 passes, 302 is logged as an error.
    if (!answer.received || answer.status < 200 || answer.status >= 300) {
        engine::Log::Error("Network error send call stars Rating " +
                           (answer.received ? "HTTP " + std::to_string(answer.status) : answer.error));
        co_return;
    }
    engine::Log::Info("ok Send rating call");
}
