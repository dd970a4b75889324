/*
 * Drives the HTTP client in engine::net against real httplib servers on the loopback address, so
 * requests cross actual sockets. The fixture runs a plain server on its own thread, and its
 * handlers echo input, fail, cut a body short or hang until released. Tests send requests
 * directly, through callbacks or by polling, then check the answer and the count of work in
 * flight. That count is shared by the whole process, so a test has to leave no work behind for the
 * next one. The TLS test starts its own server, and the last two tests check the URL helpers
 * without a network.
 */
#include "engine/net/Http.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Joins the header and the query value with a bar, so one body shows whether both arrived;
        // a missing one leaves its side empty.
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("x-test") + "|" + req.get_param_value("q"), "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("posted:" + req.body, "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        // Promises 100 bytes, sends 3 and drops the connection.
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("abc", 3);
                                         return false;
                                     });
        });
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on entry, before the wait, so a test can tell that its request has reached
            // the server and is now stuck there.
            ++hangRequests;
            std::unique_lock lock(hangLock);
            // The predicate makes a release that came before the wait count too, and ignores
            // spurious wakeups. The five seconds bound the hang should nobody release it.
            hangRelease.wait_for(lock, 5s, [this] { return released; });
            res.set_content("late", "text/plain");
        });
        // The system picks a free port, and binding here rather than on the thread means the port
        // is known before Url() is used.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind() blocks until the server stops, hence the thread. The loop after it
        // holds the test back until the server is running.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        {
            // The flag changes under the lock so that a handler between testing it and going to
            // sleep cannot miss the notification. The inner scope frees the lock before the
            // handlers are woken, since they need it to go on.
            std::lock_guard lock(hangLock);
            released = true;
        }
        hangRelease.notify_all();
        // Stopping makes listen_after_bind() return, which the join below depends on. Hanging
        // handlers were released first, so they do not hold up the shutdown for the rest of their
        // five seconds.
        server.stop();
        thread.join();
        // Client workers may outlast the test body; waiting here keeps them from running on into
        // the next test.
        EXPECT_TRUE(engine::net::WaitIdle(5));
    }
    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port) + target; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex hangLock;
    std::condition_variable hangRelease;
    bool released = false;
    std::atomic<int> hangRequests{0};
};

TEST_F(HttpTest, GetAndPostCarryHeadersQueryAndBody) {
    engine::net::HttpRequest get;
    // The value travels as a%20b%26c. Unencoded, the ampersand would end the parameter and the
    // server would see only the part before it.
    get.url = Url("/echo?q=" + engine::net::PercentEncode("a b&c"));
    get.headers = {{"x-test", "v1"}};
    engine::net::HttpResponse answer = engine::net::Send(get);
    EXPECT_TRUE(answer.received);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "v1|a b&c");

    engine::net::HttpRequest post;
    post.method = "POST";
    post.url = Url("/echo");
    post.body = "{\"k\":1}";
    EXPECT_EQ(engine::net::Send(post).body, "posted:{\"k\":1}");
}

TEST_F(HttpTest, FailuresAreNotReceivedButHttpErrorsAre) {
    engine::net::HttpRequest request;
    request.url = Url("/missing");
    engine::net::HttpResponse missing = engine::net::Send(request);
    EXPECT_TRUE(missing.received);
    EXPECT_EQ(missing.status, 404);

    request.url = Url("/truncated");
    engine::net::HttpResponse truncated = engine::net::Send(request);
    // The status line arrives intact, so only the missing 97 of the 100 promised bytes can tell
    // this failure from a success.
    EXPECT_FALSE(truncated.received) << "a body cut short is a failure even after status 200";
    EXPECT_FALSE(truncated.error.empty());

    request.url = "http://127.0.0.1:1/nothing-listens";
    EXPECT_FALSE(engine::net::Send(request).received);
    request.url = "not a url";
    EXPECT_FALSE(engine::net::Send(request).received);
}

TEST_F(HttpTest, TimeOutEndsAHangingRequest) {
    engine::net::HttpRequest request;
    request.url = Url("/hang");
    request.timeoutSeconds = 0.3;
    const auto start = std::chrono::steady_clock::now();
    engine::net::HttpResponse answer = engine::net::Send(request);
    EXPECT_FALSE(answer.received);
    // The handler holds its reply for up to five seconds, so ending in under three shows that the
    // 0.3 second limit cut the request off, with slack for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpTest, DownloadStreamsTheBodyInChunks) {
    engine::net::HttpRequest request;
    request.url = Url("/big");
    std::string collected;
    int chunks = 0;
    // The callback gets each piece as it comes and returns true to go on or false to cancel. What
    // it receives is not kept in the answer, whose body stays empty.
    engine::net::HttpResponse answer = engine::net::Download(request, [&](const char* data, std::size_t n) {
        collected.append(data, n);
        ++chunks;
        return true;
    });
    EXPECT_TRUE(answer.received);
    EXPECT_EQ(collected, std::string(100000, 'x'));
    EXPECT_GT(chunks, 1);
    EXPECT_TRUE(answer.body.empty());

    answer = engine::net::Download(request, [](const char*, std::size_t) { return false; });
    EXPECT_FALSE(answer.received) << "a cancelled download did not arrive";
}

TEST_F(HttpTest, AsyncFormsAnswerOffTheCallingThread) {
    engine::net::HttpRequest request;
    request.url = Url("/echo?q=x");
    std::atomic<bool> done{false};
    std::thread::id callbackThread;
    std::string body;
    // The callback writes to locals of this test by reference from another thread. They may be
    // read only after WaitIdle() reports that the worker has ended, and a failed wait leaves the
    // test at once.
    engine::net::SendAsync(request, [&](engine::net::HttpResponse r) {
        callbackThread = std::this_thread::get_id();
        body = r.body;
        done = true;
    });
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_TRUE(done);
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    // No x-test header was set, so nothing stands before the bar.
    EXPECT_EQ(body, "|x");

    auto polled = engine::net::WebRequest::Start(request);
    // Gives up after 500 polls of at least 5 ms, about 2.5 seconds, so a lost answer fails the
    // test instead of hanging it.
    for (int i = 0; i < 500 && !polled->IsDone(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(polled->IsDone());
    EXPECT_EQ(polled->Response().status, 200);
    EXPECT_EQ(polled->Url(), request.url);
}

// A polled request is outside work until its starter has read the answer: the
// worker ends before the starter's next poll, and a busy machine may put
// frames between the two. Dropped unread, it no longer counts.
TEST_F(HttpTest, AWebRequestCountsInFlightUntilItsAnswerIsTaken) {
    engine::net::HttpRequest request;
    request.url = Url("/echo?q=taken");
    auto polled = engine::net::WebRequest::Start(request);
    EXPECT_GT(engine::net::InFlight(), 0);
    ASSERT_TRUE(engine::net::WaitIdle(5)) << "the worker ended";
    // WaitIdle() waits for workers only, while InFlight() also counts answers not yet taken; hence
    // idle and one at the same time. The exact figure needs every earlier test to have left
    // nothing pending.
    EXPECT_EQ(engine::net::InFlight(), 1) << "answered, not read yet";
    // The poll that returns true is what takes the answer off the count; Response() is read only
    // afterwards.
    ASSERT_TRUE(polled->IsDone());
    EXPECT_EQ(engine::net::InFlight(), 0);
    EXPECT_EQ(polled->Response().body, "|taken");
    EXPECT_TRUE(polled->IsDone()) << "a second poll answers alike";
    EXPECT_EQ(engine::net::InFlight(), 0);

    auto dropped = engine::net::WebRequest::Start(request);
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_EQ(engine::net::InFlight(), 1);
    dropped.reset();
    EXPECT_EQ(engine::net::InFlight(), 0) << "no one will read it";
}

TEST_F(HttpTest, JoiningTheWorkersCutsOffTheirTransfersAndWaitsForThem) {
    // Workers whose answers would come only when the server lets go of them.
    std::atomic<int> answered{0};
    // One slot per request, sized up front. The index is captured by value because the loop
    // variable changes while the callbacks are still to come.
    std::vector<std::string> errors(3);
    std::mutex errorsLock;
    for (int i = 0; i < 3; ++i) {
        engine::net::HttpRequest request;
        request.url = Url("/hang");
        engine::net::SendAsync(request, [&, i](engine::net::HttpResponse r) {
            std::lock_guard lock(errorsLock);
            errors[i] = r.received ? "answered " + r.body : r.error;
            ++answered;
        });
    }
    while (hangRequests.load() < 3) std::this_thread::sleep_for(1ms);
    // All three requests are inside the hanging handler by now, so this has to break off running
    // transfers. It returns after the callbacks have run, which is why the results below are read
    // without the lock.
    engine::net::JoinWorkers();
    EXPECT_EQ(engine::net::InFlight(), 0) << "every worker ended and was joined";
    EXPECT_EQ(answered.load(), 3);
    for (const std::string& e : errors) EXPECT_EQ(e, "Cancelled") << "cut off, not served";

    // Afterwards workers run again.
    engine::net::HttpRequest echo;
    echo.url = Url("/echo?q=again");
    std::string body;
    EXPECT_TRUE(engine::net::RunOnWorker([&] { body = engine::net::Send(echo).body; }));
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_EQ(body, "|again");
}

TEST_F(HttpTest, ACancelledTokenStopsItsRequestsOnly) {
    engine::net::CancelToken token = engine::net::MakeCancelToken();
    engine::net::HttpRequest hanging;
    hanging.url = Url("/hang");
    hanging.cancel = token;
    // The copy carries the same token, so it has to be cleared for this request to be independent
    // of the cancellation.
    engine::net::HttpRequest other = hanging;
    other.cancel = nullptr;
    other.url = Url("/echo?q=other");
    std::string cut, kept;
    engine::net::SendAsync(hanging, [&](engine::net::HttpResponse r) { cut = r.received ? r.body : r.error; });
    while (hangRequests.load() < 1) std::this_thread::sleep_for(1ms);
    // Called only once the server has the request, so it tests breaking off a transfer under way,
    // not refusing one before it starts.
    engine::net::Cancel(token);
    engine::net::SendAsync(other, [&](engine::net::HttpResponse r) { kept = r.body; });
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_EQ(cut, "Cancelled");
    EXPECT_EQ(kept, "|other");

    // A request whose token is cancelled already is never sent.
    const int before = hangRequests.load();
    engine::net::HttpResponse refused = engine::net::Send(hanging);
    EXPECT_FALSE(refused.received);
    EXPECT_EQ(refused.error, "Cancelled");
    EXPECT_EQ(hangRequests.load(), before);
}

// A run confined to one host sends nothing elsewhere and says so at error
// level (a strict test run then fails); its own host still answers.
TEST_F(HttpTest, ARunConfinedToOneHostRefusesEveryOther) {
    engine::net::AllowOnlyHost("127.0.0.1");
    engine::LogCapture log;
    engine::net::HttpRequest request;
    request.url = Url("/echo?q=1");
    EXPECT_EQ(engine::net::Send(request).body, "|1");
    // Hosts are compared as written: localhost is refused although it usually names the same
    // machine, and so is another loopback address. The last entry puts a user name before the
    // host, which must not be mistaken for it.
    for (const char* other : {"http://localhost:1/x", "http://example.invalid/", "http://127.0.0.2:80/a",
                              "http://user@10.0.0.1:8080/p?q"}) {
        SCOPED_TRACE(other);
        request.url = other;
        const engine::net::HttpResponse refused = engine::net::Send(request);
        EXPECT_FALSE(refused.received);
        EXPECT_EQ(refused.error, "Host not allowed");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, other));
    }
    // The confinement is not tied to this test's scope, so it is lifted here. A host refused a
    // moment ago may now fail only for some other reason.
    engine::net::AllowOnlyHost("");
    request.url = "http://127.0.0.2:1/closed";
    EXPECT_NE(engine::net::Send(request).error, "Host not allowed");
}

// A key and a certificate for 127.0.0.1 signed by that key: no store trusts it.
struct SelfSigned {
    // Both objects belong to this struct and are freed in its destructor.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so expiry is not what makes the client refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Naming the subject as its own issuer makes the certificate self-signed. The signature
        // covers the fields set above, so signing comes last.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(HttpsTest, TheClientSpeaksTlsAndRefusesAnUntrustedCertificate) {
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    std::atomic<int> served{0};
    server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
        // Counts requests that got past the handshake; the test expects none.
        ++served;
        res.set_content("answer", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    // The client shakes hands over TLS and checks the certificate: a
    // self-signed one fails the handshake, so nothing is asked.
    engine::net::HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/secret";
    request.timeoutSeconds = 5;
    const engine::net::HttpResponse answer = engine::net::Send(request);
    EXPECT_FALSE(answer.received);
    EXPECT_EQ(answer.error, "SSLServerVerification");
    EXPECT_EQ(served.load(), 0);

    server.stop();
    thread.join();
}

TEST(HostOfTest, TakesTheHostOutOfAUrl) {
    // The host ends at a port, path or query, whichever comes first, and user details before it
    // are dropped. Brackets of an IPv6 address stay, as its own colons must not be read as a port.
    // A scheme is optional, and a slash inside a query does not count as a path.
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:9/cdn", "127.0.0.1"}, {"https://a.example.com/x?y", "a.example.com"},
        {"http://h", "h"},                        {"http://u:p@h:1/", "h"},
        {"http://[::1]:80/p", "[::1]"},           {"127.0.0.1:5/path", "127.0.0.1"},
        {"http://h?q=a/b", "h"},                  {"", ""},
    };
    for (const auto& [url, host] : cases) EXPECT_EQ(engine::net::HostOf(url), host) << url;
}

TEST(PercentEncodeTest, KeepsOnlyUnreservedCharacters) {
    // Encoding works byte by byte with upper-case hex digits, so a two-byte UTF-8 letter becomes
    // two escapes. In that input the letter d is written as \x64 because a plain d after \xb3
    // would be read as one more hex digit.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Warszawa", "Warszawa"},
        {"a b", "a%20b"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"../etc/passwd", "..%2Fetc%2Fpasswd"},
        {"\xc5\x81\xc3\xb3\x64\xc5\xba", "%C5%81%C3%B3d%C5%BA"},
        {"-_.~", "-_.~"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::net::PercentEncode(c.in), c.out) << c.in;
}

}  // namespace
