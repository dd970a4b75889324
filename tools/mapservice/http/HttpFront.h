#pragma once
// The service's HTTP side. A connection waits in one event loop, holding no
// worker, until the whole header of its next request has arrived; only then
// does a worker parse and answer it (with cpp-httplib's parser). A slow or
// silent client therefore costs a socket, never a worker, and is closed once
// its time is up.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tools/mapservice/MapService.h"

namespace mapservice {

struct HttpSettings {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port
    // Connections the system queues before the service accepts them: a burst
    // of players must not be dropped.
    int backlog = 1024;
    size_t workers = 16;
    // Open connections beyond this are closed at once.
    size_t maxConnections = 900;
    // A request header longer than this is answered 431 and closed.
    size_t maxHeaderBytes = 16 * 1024;
    // A request's header must have come whole within this of its first byte
    // (or of the connection), however slowly it trickles in.
    double headerSeconds = 10;
    // A kept connection may stay silent this long between requests.
    double idleSeconds = 5;
    // An answer must have been taken whole within this.
    double writeSeconds = 10;
    size_t maxRequestsPerConnection = 100;
};

class HttpFront {
public:
    // The answer to a request's path and decoded query.
    using Handler = std::function<Answer(const std::string& path, const MapService::Query& query)>;

    HttpFront(HttpSettings settings, Handler handler);
    ~HttpFront();

    // Listens; the port (the one taken when the settings' is 0), or -1 when
    // the address cannot be had (a port in use is never shared).
    int Bind();
    // Serves until Stop, which any thread may call.
    void Run();
    void Stop();

    // Where a line of the log goes (one line per request); none by default.
    std::function<void(const std::string&)> log;

    // A text from a request as the log may show it: control bytes and bytes
    // above ASCII escaped as \xNN, so a request cannot write to the terminal.
    static std::string Printable(std::string_view text);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mapservice
