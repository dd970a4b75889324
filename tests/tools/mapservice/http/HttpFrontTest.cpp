/*
 * Drives the HTTP front through raw loopback sockets, so a test controls which bytes arrive and
 * when. The fixture binds a front to a port, runs its serving loop on a second thread, and stops
 * and joins it after each test. Requests go out through Send; the reading helpers poll in short
 * slices against a deadline, so a front that never answers fails an expectation instead of hanging
 * the suite. The log text is shared between the front's callback and the test body under a mutex.
 */
#include "tests/tools/mapservice/http/Loopback.h"
#include "tools/mapservice/http/HttpFront.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using mapservice::Answer;
using mapservice::HttpFront;
using mapservice::HttpSettings;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using mapservice::testing::Connect;

// Loops because send may accept only part of the text. MSG_NOSIGNAL turns a write to a closed
// connection into an error instead of a SIGPIPE that would end the test program; on an error it
// returns silently and the caller notices by the answer.
void Send(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// What the service sends until it closes, `limit` bytes are read or
// `seconds` pass.
std::string Receive(int fd, size_t limit, double seconds) {
    std::string got;
    const auto start = Clock::now();
    char chunk[65536];
    // The limit is tested before each read, not within it, so the result may overshoot: with a
    // limit of 16 one recv can still append up to 65536 bytes.
    while (got.size() < limit && SecondsSince(start) < seconds) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) != 1) continue;
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0) break;
        got.append(chunk, static_cast<size_t>(n));
    }
    return got;
}

// One answer of a kept connection, read by its Content-Length.
std::string ReceiveOne(int fd, double seconds) {
    std::string got;
    const auto start = Clock::now();
    char byte = 0;
    // Reading single bytes stops exactly behind the blank line, so no body byte is taken before
    // the length is known.
    while (got.find("\r\n\r\n") == std::string::npos && SecondsSince(start) < seconds) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) != 1) continue;
        if (::recv(fd, &byte, 1, 0) <= 0) return got;
        got += byte;
    }
    const size_t at = got.find("Content-Length: ");
    if (at == std::string::npos) return got;
    // 16 is the length of "Content-Length: "; stoul stops at the first non-digit, so the headers
    // that follow do not matter.
    const size_t length = std::stoul(got.substr(at + 16));
    return got + Receive(fd, length, seconds);
}

// True once the service has closed the connection (within `seconds`).
bool ClosedWithin(int fd, double seconds) {
    const auto start = Clock::now();
    char chunk[4096];
    // Pending answer bytes are read and thrown away, since the close only shows after them. A
    // reset counts as closed too. A descriptor of -1 is ignored by poll, so a failed Connect ends
    // in false.
    while (SecondsSince(start) < seconds) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) != 1) continue;
        if (::recv(fd, chunk, sizeof(chunk), 0) <= 0) return true;
    }
    return false;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A front on loopback whose every answer is 100 KB of text, with short
// limits so that the slow-client cases take a second.
class HttpFrontTest : public ::testing::Test {
protected:
    void SetUp() override { Start(Settings()); }
    void TearDown() override { Halt(); }

    static HttpSettings Settings() {
        HttpSettings s;
        s.workers = 2;
        s.headerSeconds = 1;
        s.idleSeconds = 1;
        s.writeSeconds = 2;
        return s;
    }
    // Any earlier front must have been halted, because assigning to a thread that is still
    // joinable terminates the program. With `run` false the port is bound but nobody serves it
    // until Run is called.
    void Start(const HttpSettings& settings, bool run = true) {
        front = std::make_unique<HttpFront>(settings, [](const std::string& path, const mapservice::MapService::Query&) {
            // The path leads the body so that a test can tell answers apart; "/again" gives 6 +
            // 102400 = 102406 bytes.
            return Answer{200, "text/plain", path + std::string(100 * 1024, 'x')};
        });
        front->log = [this](const std::string& line) {
            std::lock_guard guard(logLock);
            logged += line + "\n";
        };
        port = front->Bind();
        ASSERT_GT(port, 0);
        if (run) Run();
    }
    void Run() {
        runner = std::thread([this] { front->Run(); });
    }
    void Halt() {
        // Tests may call Halt themselves, so the TearDown that follows can find no front. The
        // order matters: Stop lets the loop end, join waits for it, and only then may the front
        // go, as the runner's lambda still uses it.
        if (!front) return;
        front->Stop();
        if (runner.joinable()) runner.join();
        front.reset();
    }
    // One plain request on a connection of its own: its answer's status line
    // and how long it took.
    std::string Get(const std::string& target, double* seconds = nullptr) {
        const auto start = Clock::now();
        const int fd = Connect(port);
        if (fd < 0) return "no connection";
        // Connection: close lets Receive end at the service's close rather than at its 10 second
        // limit, which keeps the measured time meaningful.
        Send(fd, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const std::string answer = Receive(fd, 1 << 20, 10);
        ::close(fd);
        if (seconds) *seconds = SecondsSince(start);
        return answer.substr(0, answer.find("\r\n"));
    }

    std::unique_ptr<HttpFront> front;
    std::thread runner;
    int port = 0;
    std::mutex logLock;
    std::string logged;
};

TEST_F(HttpFrontTest, HostileRequestsGetABoundedAnswer) {
    std::string ranges = "bytes=0-";
    // Gives 2701 ranges in 8 + 2700 * 3 = 8108 bytes of header value.
    for (int i = 0; i < 2700; ++i) ranges += ",0-";
    struct Case {
        const char* name;
        std::string request;
        const char* statusLine;
    };
    const Case cases[] = {
        // Every answer is whole: 2700 copies of it would be 270 MB.
        {"many ranges", "GET /a HTTP/1.1\r\nHost: x\r\nRange: " + ranges + "\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK"},
        {"one range", "GET /a HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK"},
        // The service takes no bodies; the body is never read.
        {"a large body", "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 200000000\r\n\r\n" + std::string(1000, 'b'),
         "HTTP/1.1 413 Payload Too Large"},
        {"a chunked body", "GET /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"a huge header", "GET /a HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(64 * 1024, 'p') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = Connect(port);
        ASSERT_GE(fd, 0);
        Send(fd, c.request);
        // The read limit of 4 MB lies above the 1 MB checked below, so an oversized answer is seen
        // as such and not cut to a passing size.
        const std::string answer = Receive(fd, 4 << 20, 5);
        ::close(fd);
        EXPECT_LT(answer.size(), 1u << 20);
        EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.statusLine);
        // A Range header is ignored altogether: status 200 with the full text, no partial content.
        EXPECT_EQ(answer.find("Content-Range"), std::string::npos);
    }
}

TEST_F(HttpFrontTest, SlowAndSilentClientsNeitherHoldWorkersNorStayOpen) {
    // Twenty clients trickling a header byte by byte and forty saying nothing,
    // against two workers.
    std::vector<int> slow, silent;
    for (int i = 0; i < 20; ++i) slow.push_back(Connect(port));
    for (int i = 0; i < 40; ++i) silent.push_back(Connect(port));
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        // The header has no closing blank line and is 237 bytes long, so at 100 ms a byte it would
        // take over 23 seconds, far beyond the one second allowed.
        const std::string header = "GET /slow HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(200, 'y');
        for (size_t i = 0; i < header.size() && trickling; ++i) {
            // The front closes these connections while the trickle goes on, so sends to a closed
            // peer are expected here.
            for (int fd : slow) ::send(fd, &header[i], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    double seconds = 0;
    EXPECT_EQ(Get("/now", &seconds), "HTTP/1.1 200 OK");
    // Half a second is less than the one second header limit, so an answer that had to wait for
    // slow clients to time out would fail.
    EXPECT_LT(seconds, 0.5);
    // The header's time runs from its first byte however slowly it comes.
    for (int fd : slow) EXPECT_TRUE(ClosedWithin(fd, 3));
    for (int fd : silent) EXPECT_TRUE(ClosedWithin(fd, 1));
    // The thread is joined before the descriptors are closed; otherwise it could write to a number
    // the system has already given to another socket.
    trickling = false;
    trickle.join();
    for (int fd : slow) ::close(fd);
    for (int fd : silent) ::close(fd);
}

TEST_F(HttpFrontTest, KeptConnectionsAnswerEveryRequestOrSayTheyClose) {
    // Two requests in one send: both are answered, in order.
    int fd = Connect(port);
    // The second request asks for the close, which ends Receive early.
    Send(fd, "GET /first HTTP/1.1\r\nHost: x\r\n\r\nGET /second HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string answers = Receive(fd, 1 << 20, 5);
    ::close(fd);
    EXPECT_EQ(Count(answers, "HTTP/1.1 200 OK"), 2u);
    EXPECT_LT(answers.find("/firstxxx"), answers.find("/secondxxx"));
    // Needed beside the order check: npos is the largest size_t, so a missing second answer would
    // pass the less-than above.
    EXPECT_NE(answers.find("/secondxxx"), std::string::npos);

    // An HTTP/1.0 client asking to keep the connection is told it closes, and it does.
    fd = Connect(port);
    Send(fd, "GET /old HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    answers = Receive(fd, 1 << 20, 5);
    EXPECT_NE(answers.find("Connection: close"), std::string::npos) << answers.substr(0, 300);
    EXPECT_EQ(answers.find("Keep-Alive"), std::string::npos) << answers.substr(0, 300);
    // A tenth of a second is enough because a recv after the peer's close returns 0 at once; it
    // fails if Receive merely ran into its time limit.
    EXPECT_TRUE(ClosedWithin(fd, 0.1));
    ::close(fd);

    // A kept HTTP/1.1 connection serves one request after another.
    fd = Connect(port);
    for (int i = 0; i < 3; ++i) {
        Send(fd, "GET /again HTTP/1.1\r\nHost: x\r\n\r\n");
        const std::string answer = ReceiveOne(fd, 5);
        EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << i;
        // The 4 is the blank line's "\r\n\r\n" and the 6 is the length of "/again".
        EXPECT_EQ(answer.size() - answer.find("\r\n\r\n") - 4, 100 * 1024 + 6u) << i;
    }
    ::close(fd);
}

TEST_F(HttpFrontTest, TheLogShowsNoControlBytesOfARequest) {
    EXPECT_EQ(Get("/a?q=\x1b[31mred\x07"), "HTTP/1.1 200 OK");
    std::lock_guard guard(logLock);
    ASSERT_NE(logged.find("GET /a?q=\\x1b[31mred\\x07 -> 200"), std::string::npos) << logged;
    // The newline is the one the fixture's callback adds. Without the cast, bytes from 0x80 up
    // would be negative where char is signed and fail the comparison.
    for (const char c : logged) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

TEST_F(HttpFrontTest, ABurstOfConnectionsWaitsInTheQueue) {
    Halt();
    // Bound but not yet serving: every connection of a burst of 200 is queued
    // by the system, none dropped.
    Start(Settings(), false);
    std::vector<int> burst;
    for (int i = 0; i < 200; ++i) {
        // Non-blocking sockets let connect return before the handshake is done, so the whole burst
        // is under way together.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        burst.push_back(fd);
    }
    size_t established = 0;
    for (int fd : burst) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof(error);
        // POLLOUT also reports a connect that failed; SO_ERROR tells the two apart, 0 meaning
        // established.
        if (::poll(&p, 1, 200) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
            ++established;
    }
    // The assertion below leaves the test at once, so on a failure the sockets are closed before
    // it.
    if (established != burst.size()) for (int fd : burst) ::close(fd);
    ASSERT_EQ(established, burst.size());
    Run();
    for (int fd : burst) {
        // Back to blocking mode, as Send gives up on the first error and a full buffer would count
        // as one.
        int flags = 0;
        ::ioctl(fd, FIONBIO, &flags);
        Send(fd, "GET /b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    }
    size_t answered = 0;
    for (int fd : burst) {
        // rfind at position 0 is a starts-with test, and its bool adds 0 or 1.
        answered += Receive(fd, 16, 5).rfind("HTTP/1.1 200", 0) == 0;
        ::close(fd);
    }
    EXPECT_EQ(answered, burst.size());
}

}  // namespace
