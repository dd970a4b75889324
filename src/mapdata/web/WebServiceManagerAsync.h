#pragma once
// The worker-thread front end of the map web-service client: one request
// walks every host of every set in order on a worker thread and calls back
// once, there, with the body of the first good answer, or none.
//
// Every attempt carries the configured time-out, so a hanging server cannot
// hold the walk; a status other than 200, a body cut short and an empty body
// all move on to the next host. No attempt is repeated.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "mapdata/web/WebServiceManager.h"

class WebServiceManagerAsync : public WebServiceManager {
public:
    // The caller's request id, handed back unchanged.
    using RequestId = std::shared_ptr<void>;
    // bytes: the good body, or none, or the empty body of an earlier attempt
    // when every host failed.
    using ActionOnEnd = std::function<void(const RequestId& id, std::optional<std::string> bytes)>;

    // Returns at once; actionOnEnd runs later on a worker thread, exactly once
    // (also when there is no server to ask), unless the program is quitting
    // (engine::net::JoinWorkers), when it may not run at all. A set whose path
    // is absent is skipped. A cancelled token ends the walk: the attempt
    // running is cut off, no other is made, and actionOnEnd gets none.
    void CustomRequest(RequestId id, std::optional<std::string> urlParamsFormat,
                       std::optional<std::string> urlPathFormat, ActionOnEnd actionOnEnd,
                       engine::net::CancelToken cancel = {}) const;
};
