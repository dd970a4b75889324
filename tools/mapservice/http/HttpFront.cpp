/*
 * Serves HTTP with one epoll loop, which collects request headers, and a pool of worker threads,
 * which answer them through httplib's parser. A connection travels from `waiting` (Accept,
 * Receive, Examine) to `ready`, is answered by a worker in Serve, and comes back through
 * `returned`, where TakeReturned closes it or waits for its next request. One owner holds it at a
 * time, so its fields need no lock; `queueLock` guards just the two lists between the threads.
 * Bind must succeed before Run, which blocks until Stop is called from another thread.
 */
#include "tools/mapservice/http/HttpFront.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace mapservice {

namespace {

using Clock = std::chrono::steady_clock;

// Deadlines use the steady clock, so setting the system's time neither shortens nor stretches
// them. Fractions of a second are kept.
Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Changes ASCII letters alone and does not depend on the locale; header names are compared without
// regard to case.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Where the header of the buffer's first request ends (past its blank line),
// or npos while it has not come whole.
size_t HeaderEnd(const std::string& buffer) {
    const size_t crlf = buffer.find("\r\n\r\n");
    const size_t lf = buffer.find("\n\n");
    // npos is the largest size_t, so a missing terminator loses the min() and two missing ones
    // give npos. It must not be added to, since npos + 4 would wrap to 3. For "GET /
    // HTTP/1.1\r\n\r\n" the blank line is found at 14 and the end is 18.
    const size_t end = std::min(crlf == std::string::npos ? crlf : crlf + 4, lf == std::string::npos ? lf : lf + 2);
    return end;
}

// What the front needs to know of a request before a worker takes it.
struct HeaderFacts {
    bool body = false;       // it sends a body, which the service never takes
    bool keepAlive = false;  // it may be followed by another on the connection
};

// Scans the header line by line without checking its syntax, which is left to the parser. Examine
// uses the result to refuse bodies, Serve to decide whether the connection stays open.
HeaderFacts ReadFacts(std::string_view header) {
    HeaderFacts facts;
    size_t start = 0;
    bool first = true, http11 = false, close = false;
    while (start < header.size()) {
        size_t end = header.find('\n', start);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (first) {
            first = false;
            // The version is the last word of the request line, so its final eight characters are
            // enough.
            http11 = line.size() >= 8 && line.substr(line.size() - 8) == "HTTP/1.1";
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        std::string value = Lower(line.substr(colon + 1));
        // A value of blanks alone becomes empty here: npos erases everything, and the next line
        // then erases from npos + 1, which is 0.
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        // The text is compared, not the number: "0" means no body, while "00" or an empty value
        // counts as one.
        if (name == "content-length" && value != "0") facts.body = true;
        if (name == "transfer-encoding") facts.body = true;
        // Searched for, not compared, because the header may hold a list such as "keep-alive,
        // close".
        if (name == "connection" && value.find("close") != std::string::npos) close = true;
    }
    // An HTTP/1.0 client is answered and closed, the answer saying so: the
    // service does not take part in that version's keep-alive.
    facts.keepAlive = http11 && !close;
    return facts;
}

// Runs on the loop's thread, so it must not block: what the socket's buffer cannot take at once is
// dropped. MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
// would end the process.
void SendBestEffort(int fd, std::string_view text) {
    (void)::send(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

// The parser exposed: one request read from a stream and answered.
class Router : public httplib::Server {
public:
    // process_request is protected in httplib::Server, hence the subclass. The callback runs after
    // the header is parsed and before the handler, so clearing the ranges there makes a Range
    // request get the full answer.
    bool Process(httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
        // Every answer is whole: ranges are not served (a request for many
        // ranges of one answer could make it many times its size).
        return process_request(stream, closeConnection, connectionClosed, [](httplib::Request& req) {
            req.ranges.clear();
        });
    }
};

}  // namespace

// Destroying a Connection does not close `fd`: whoever drops one has to close the socket first.
struct Connection {
    int fd = -1;
    std::string buffer;  // received bytes not yet parsed
    // Looked at only while the connection is in `waiting`; a worker's time is limited by the
    // stream's write deadline instead.
    Clock::time_point deadline;
    bool started = false;  // bytes of the next request have come
    size_t served = 0;
    bool close = false;  // set by the worker: the connection is done
};

// A request's stream: the header from the front's buffer, the answer written
// within the write deadline.
class ConnectionStream : public httplib::Stream {
public:
    // The deadline is set once for the whole answer, so a client that takes a few bytes at a time
    // does not win more time with each write.
    ConnectionStream(Connection& connection, double writeSeconds)
        : c_(connection), writeDeadline_(After(writeSeconds)) {}

    bool is_readable() const override { return offset_ < c_.buffer.size(); }
    bool is_writable() const override { return WaitWritable(); }
    ssize_t read(char* ptr, size_t size) override {
        // The whole header is in the buffer and the service takes no body:
        // there is nothing further to wait for.
        const size_t n = std::min(size, c_.buffer.size() - offset_);
        // Zero tells the parser that the stream has ended, so a header it finds incomplete fails
        // at once instead of holding the worker.
        if (n == 0) return 0;
        std::memcpy(ptr, c_.buffer.data() + offset_, n);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        size_t sent = 0;
        while (sent < size) {
            if (!WaitWritable()) return -1;
            const ssize_t n = ::send(c_.fd, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            // A full socket buffer or an interruption leads back to WaitWritable, so the deadline
            // bounds this loop as well.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            if (n <= 0) return -1;
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    socket_t socket() const override { return c_.fd; }

    // Serve uses this to learn how much of the buffer the parser took.
    size_t Consumed() const { return offset_; }

private:
    // Waits for whatever is left until the deadline. Less than one millisecond is cut to 0 and
    // counts as expired, and a socket that reports an error without POLLOUT is not writable
    // either.
    bool WaitWritable() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(writeDeadline_ - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{c_.fd, POLLOUT, 0};
        return ::poll(&p, 1, static_cast<int>(left)) == 1 && (p.revents & POLLOUT);
    }
    void Address(bool local, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof(addr);
        auto* a = reinterpret_cast<sockaddr*>(&addr);
        if ((local ? ::getsockname(c_.fd, a, &len) : ::getpeername(c_.fd, a, &len)) != 0) return;
        char host[NI_MAXHOST], serv[NI_MAXSERV];
        // The numeric flags keep this from asking a name server, which could hold up the worker.
        // On failure `ip` and `port` stay as the caller set them.
        if (::getnameinfo(a, len, host, sizeof(host), serv, sizeof(serv), NI_NUMERICHOST | NI_NUMERICSERV) != 0)
            return;
        ip = host;
        port = std::atoi(serv);
    }

    Connection& c_;
    Clock::time_point writeDeadline_;
    size_t offset_ = 0;
};

// The thread in Run owns `waiting` and the epoll set; the workers touch the two lists, the router
// and the log.
struct HttpFront::Impl {
    HttpSettings settings;
    Handler handler;
    HttpFront* owner = nullptr;
    Router router;
    int listenFd = -1, epollFd = -1, wakeFd = -1;
    std::atomic<bool> stopping{false};
    std::map<int, std::unique_ptr<Connection>> waiting;  // the loop's own

    std::mutex queueLock;
    std::condition_variable queueReady;
    std::deque<std::unique_ptr<Connection>> ready;     // for the workers
    std::vector<std::unique_ptr<Connection>> returned;  // from the workers
    // Workers finish requests at the same time, so calls to the owner's log function are
    // serialized here.
    std::mutex logLock;

    void Log(const std::string& line) {
        // Looked up at each call, so `log` can be set after construction, but it has to be set
        // before Run starts the workers.
        if (!owner->log) return;
        std::lock_guard guard(logLock);
        owner->log(line);
    }

    // Adds one to the eventfd's counter, which makes it readable and ends epoll_wait. Several
    // wakes may merge into one event; that is enough, since TakeReturned takes the whole list.
    void Wake() {
        const uint64_t one = 1;
        (void)!::write(wakeFd, &one, sizeof(one));
    }

    void Close(int fd) {
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
    }

    // Level-triggered, as EPOLLET is not set: bytes or connections left unread are reported again
    // by the next wait.
    void Watch(int fd) {
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.fd = fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev);
    }

    void Accept() {
        // The listening socket does not block, so this takes the pending connections until accept4
        // has none left or fails.
        for (;;) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // The parser refuses sockets past the select() limit; so does the front.
            if (waiting.size() >= settings.maxConnections || fd >= FD_SETSIZE) {
                ::close(fd);
                continue;
            }
            int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->deadline = After(settings.headerSeconds);
            Watch(fd);
            waiting.emplace(fd, std::move(c));
        }
    }

    // Takes what the client sent; hands the connection to a worker once a
    // header is whole.
    void Receive(int fd) {
        auto it = waiting.find(fd);
        if (it == waiting.end()) return;
        Connection& c = *it->second;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
            if (n > 0) {
                c.buffer.append(chunk, static_cast<size_t>(n));
                // Stopping here keeps the buffer at most one chunk of 4096 bytes above the limit,
                // however fast the client sends.
                if (c.buffer.size() > settings.maxHeaderBytes) break;
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (n < 0 && errno == EINTR) continue;
            Close(fd);  // closed by the client, or broken
            waiting.erase(it);
            return;
        }
        Examine(it);
    }

    // Leaves the connection waiting if its header is incomplete and still within the limit;
    // otherwise answers with an error and closes it, or hands it to a worker. In those cases `it`
    // is erased, so callers must not use it afterwards.
    void Examine(std::map<int, std::unique_ptr<Connection>>::iterator it) {
        Connection& c = *it->second;
        // The header's time starts anew with the first byte of a request and not with later ones,
        // so sending byte by byte does not extend it.
        if (!c.buffer.empty() && !c.started) {
            c.started = true;
            c.deadline = After(settings.headerSeconds);
        }
        const size_t end = HeaderEnd(c.buffer);
        if (end == std::string::npos || end > settings.maxHeaderBytes) {
            // A header that ends beyond the limit also gets past this return, because the buffer
            // is at least as long as that header.
            if (c.buffer.size() <= settings.maxHeaderBytes) return;
            SendBestEffort(c.fd, "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            Close(c.fd);
            waiting.erase(it);
            return;
        }
        if (ReadFacts(std::string_view(c.buffer).substr(0, end)).body) {
            // The connection has to close after this answer: the body's bytes would otherwise be
            // read as the next request.
            SendBestEffort(c.fd, "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            Close(c.fd);
            waiting.erase(it);
            return;
        }
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
        // The socket has left the epoll set by now, so the loop will not receive into the buffer
        // while a worker reads it. That must come before the push, after which the worker may
        // start.
        std::unique_ptr<Connection> taken = std::move(it->second);
        waiting.erase(it);
        {
            std::lock_guard guard(queueLock);
            ready.push_back(std::move(taken));
        }
        queueReady.notify_one();
    }

    void TakeReturned() {
        // The counter is reset before the list is taken. A worker pushes first and wakes second,
        // so a connection that misses the swap leaves a new count and another event; in the
        // reverse order its wake could be lost.
        uint64_t count = 0;
        (void)!::read(wakeFd, &count, sizeof(count));
        std::vector<std::unique_ptr<Connection>> back;
        {
            std::lock_guard guard(queueLock);
            back.swap(returned);
        }
        for (auto& c : back) {
            // No removal from the epoll set is needed, as Examine did that before the worker got
            // the connection.
            if (c->close) {
                ::close(c->fd);
                continue;
            }
            c->started = false;
            c->deadline = After(settings.idleSeconds);
            // Copied first because `c` is moved from in the emplace. The number cannot be in the
            // map already: the socket stayed open, so the system has not given it out again.
            const int fd = c->fd;
            Watch(fd);
            auto it = waiting.emplace(fd, std::move(c)).first;
            // A pipelined request may already be whole in the buffer.
            if (!it->second->buffer.empty()) Examine(it);
        }
    }

    // Runs after each wait of at most 100 ms, so on a quiet loop a connection outlives its
    // deadline by about that much. Header time and idle time both end here, without an answer.
    void Expire() {
        const auto now = Clock::now();
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (it->second->deadline > now) {
                ++it;
                continue;
            }
            Close(it->first);
            it = waiting.erase(it);
        }
    }

    void Work() {
        for (;;) {
            std::unique_ptr<Connection> c;
            {
                std::unique_lock guard(queueLock);
                queueReady.wait(guard, [&] { return stopping || !ready.empty(); });
                // Checking the list and not `stopping` lets the workers finish what is queued
                // before they leave.
                if (ready.empty()) return;
                c = std::move(ready.front());
                ready.pop_front();
            }
            // Called without the lock, so that the workers answer in parallel.
            Serve(*c);
            {
                std::lock_guard guard(queueLock);
                returned.push_back(std::move(c));
            }
            Wake();
        }
    }

    void Serve(Connection& c) {
        // Examine queues a connection only when its header is whole, so `end` is not npos here.
        const size_t end = HeaderEnd(c.buffer);
        const HeaderFacts facts = ReadFacts(std::string_view(c.buffer).substr(0, end));
        ++c.served;
        // With a limit of 3 the third request is the last. The router is told beforehand, so that
        // the answer itself announces the close.
        const bool last = !facts.keepAlive || c.served >= settings.maxRequestsPerConnection || stopping;
        ConnectionStream stream(c, settings.writeSeconds);
        bool closedByClient = false;
        // The parser may give up on a bad request before reaching the header's end, so at least
        // `end` bytes are dropped below; the rest of that header is not taken for a new request.
        const bool written = router.Process(stream, last, closedByClient);
        // Only this request's header leaves the buffer: a pipelined one stays.
        c.buffer.erase(0, std::max(end, stream.Consumed()));
        c.close = last || closedByClient || !written;
    }
};

// Keeps a logged request on one line: a newline becomes "\x0a", from the high half 0 and the low
// half 10, which is 'a'. The backslash is escaped too ("\x5c"), so a client's own "\x0a" cannot be
// confused with an escape.
std::string HttpFront::Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7f || byte == '\\') {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

HttpFront::HttpFront(HttpSettings settings, Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->handler = std::move(handler);
    impl_->owner = this;
    Impl* impl = impl_.get();
    // The loop enforces the idle time and the request count itself; httplib needs the values for
    // the Keep-Alive header of its answers.
    impl->router.set_keep_alive_timeout(static_cast<time_t>(impl->settings.idleSeconds));
    impl->router.set_keep_alive_max_count(impl->settings.maxRequestsPerConnection);
    impl->router.set_payload_max_length(0);
    // One pattern takes every path and leaves the routing to the handler. This runs on the worker
    // threads, so the handler must bear simultaneous calls. The captured pointer stays good
    // because Impl lives on the heap as long as the front.
    impl->router.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
        MapService::Query query;
        for (const auto& [key, value] : req.params) query.emplace(key, value);
        const Answer answer = impl->handler(req.path, query);
        res.status = answer.status;
        res.set_content(answer.body, answer.contentType);
        // "Being prepared" and "cannot be prepared now": when to ask again.
        if (answer.status == 202 || answer.status == 503) res.set_header("Retry-After", "2");
        impl->Log("GET " + Printable(req.target) + " -> " + std::to_string(answer.status) + " (" +
                  std::to_string(answer.body.size()) + " bytes)");
    });
}

// Run must have returned by now. These descriptors stay open after it, so a late Stop still writes
// to a valid `wakeFd`.
HttpFront::~HttpFront() {
    for (int fd : {impl_->listenFd, impl_->epollFd, impl_->wakeFd})
        if (fd >= 0) ::close(fd);
}

// Returns the port in use, or -1. Clients can connect from here on and wait in the backlog until
// Run accepts them.
int HttpFront::Bind() {
    Impl& d = *impl_;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(d.settings.host.c_str(), std::to_string(d.settings.port).c_str(), &hints, &found) != 0)
        return -1;
    // Takes the first address that can be bound and no more: a name with both an IPv6 and an IPv4
    // address is served on one of them.
    for (addrinfo* a = found; a && d.listenFd < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // The address alone is reused, never the port (SO_REUSEPORT would let
        // a second service share a port already in use).
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, d.settings.backlog) == 0) d.listenFd = fd;
        else ::close(fd);
    }
    ::freeaddrinfo(found);
    if (d.listenFd < 0) return -1;
    // Asked of the socket rather than copied from the settings, since with port 0 the system picks
    // one.
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    ::getsockname(d.listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
}

// Serves once per front: `stopping` is not reset, so a second call would end at once.
void HttpFront::Run() {
    Impl& d = *impl_;
    if (d.listenFd < 0) return;
    d.epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    d.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    d.Watch(d.listenFd);
    d.Watch(d.wakeFd);
    std::vector<std::thread> workers;
    // At least one worker starts even if the settings say 0, as queued requests would otherwise
    // stay unanswered.
    for (size_t i = 0; i < std::max<size_t>(1, d.settings.workers); ++i) workers.emplace_back([&d] { d.Work(); });
    epoll_event events[256];
    while (!d.stopping) {
        // The timeout lets Expire run when nothing happens, and bounds how late `stopping` is
        // noticed.
        const int n = ::epoll_wait(d.epollFd, events, 256, 100);
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == d.listenFd) d.Accept();
            else if (fd == d.wakeFd) d.TakeReturned();
            else d.Receive(fd);
        }
        d.Expire();
    }
    {
        std::lock_guard guard(d.queueLock);
        d.queueReady.notify_all();
    }
    // After the joins no other thread uses the lists, so they are emptied without the lock.
    for (std::thread& t : workers) t.join();
    for (auto& [fd, c] : d.waiting) ::close(fd);
    d.waiting.clear();
    for (auto* list : {&d.ready}) {
        for (auto& c : *list) ::close(c->fd);
        list->clear();
    }
    // These were answered by workers after the loop's last TakeReturned; only their sockets remain
    // to be closed.
    for (auto& c : d.returned) ::close(c->fd);
    d.returned.clear();
}

// The flag is set before anyone is woken, so that whoever wakes sees it. It takes a mutex, so it
// belongs on an ordinary thread and not in a signal handler.
void HttpFront::Stop() {
    impl_->stopping = true;
    {
        // A worker that has just found nothing to do holds this lock until it sleeps; taking it
        // here keeps the notification from falling in between and being missed.
        std::lock_guard guard(impl_->queueLock);
        impl_->queueReady.notify_all();
    }
    if (impl_->wakeFd >= 0) impl_->Wake();
}

}  // namespace mapservice
