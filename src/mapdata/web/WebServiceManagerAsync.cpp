#include "mapdata/web/WebServiceManagerAsync.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/net/Http.h"

namespace {

struct RequestStateAddress {
    std::string url;
    WebServiceManagerSpecUsage usage;
};

// One request from its start to its callback; only its worker thread touches it.
struct RequestState {
    WebServiceManagerAsync::RequestId id;
    std::optional<std::string> urlParamsFormat, urlPathFormat;
    std::vector<RequestStateAddress> addresses;
    WebServiceManagerAsync::ActionOnEnd actionOnEnd;
    std::optional<std::string> requestData;
};

}  // namespace

void WebServiceManagerAsync::CustomRequest(RequestId id, std::optional<std::string> urlParamsFormat,
                                           std::optional<std::string> urlPathFormat, ActionOnEnd actionOnEnd,
                                           engine::net::CancelToken cancel) const {
    auto state = std::make_shared<RequestState>();
    state->id = std::move(id);
    state->urlParamsFormat = std::move(urlParamsFormat);
    state->urlPathFormat = std::move(urlPathFormat);
    state->actionOnEnd = std::move(actionOnEnd);
    for (const WebServiceManagerSpec& set : defaultUrls)
        for (const std::string& entry : set.urls) state->addresses.push_back({entry, set.usage});

    // The requests below are built here, on the caller's thread, with this
    // client's settings: the worker needs nothing of the client object.
    std::vector<engine::net::HttpRequest> attempts;
    for (const RequestStateAddress& address : state->addresses) {
        const std::optional<std::string>& path = PathFor(address.usage, state->urlParamsFormat, state->urlPathFormat);
        if (!path) continue;
        attempts.push_back(MakeRequest(UrlFor(address.url, *path)));
        attempts.back().cancel = cancel;
    }
    engine::net::RunOnWorker([state, cancel, attempts = std::move(attempts)] {
        for (const engine::net::HttpRequest& attempt : attempts) {
            if (cancel && cancel->load()) {
                state->requestData.reset();
                break;
            }
            engine::net::HttpResponse answer = engine::net::Send(attempt);
            // Web failures (time-outs, refused connections, cut bodies) and
            // statuses other than 200 move on silently.
            if (CodeFor(answer) != ResponseCode::PASS) continue;
            state->requestData = std::move(answer.body);
            if (state->requestData->empty()) continue;
            engine::Log::Info("Downloaded data from: " + attempt.url);
            break;
        }
        if (state->actionOnEnd) state->actionOnEnd(state->id, std::move(state->requestData));
    });
}
