#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/mapservice/http/Loopback.h"
#include "tools/mapservice/MapService.h"
#include "tools/mapservice/http/HttpFront.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using mapservice::testing::Connect;

// One request on a connection of its own; its status line, or empty.
std::string Ask(int port, const std::string& target) {
    const int fd = Connect(port);
    if (fd < 0) return "";
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return "";
    }
    std::string answer;
    char chunk[16384];
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(5)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) != 1) continue;
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0) break;
        answer.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

// 50 players make 20 searches each on connections of their own; the
// latencies, sorted.
std::vector<double> FiftyPlayers(int port, std::atomic<int>& errors) {
    const char* targets[] = {"/Translate?q=vaduz&small=False", "/Translate?q=%C3%A8ze&small=True",
                             "/TranslateLoc?lat=47.14&lon=9.52&small=True", "/TranslateLoc", "/RandomPlace?small=True",
                             "/RandomPlaceId"};
    std::mutex lock;
    std::vector<double> latencies;
    std::vector<std::thread> players;
    for (int p = 0; p < 50; ++p) {
        players.emplace_back([&, p] {
            std::vector<double> mine;
            for (int r = 0; r < 20; ++r) {
                const auto start = Clock::now();
                const std::string status = Ask(port, targets[(p + r) % std::size(targets)]);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (status != "HTTP/1.1 200 OK") ++errors;
            }
            std::lock_guard guard(lock);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& t : players) t.join();
    std::sort(latencies.begin(), latencies.end());
    return latencies;
}

// The service over the packaged extracts, with its packaged settings, while
// 200 connections stay open saying nothing: 50 players make 1000 searches.
// Its figure is a time: it runs alone (RUN_SERIAL, tools/mapservice/CMakeLists.txt),
// never beside the suite's other tests; a build beside the suite still moves
// it, so the limit is 50 ms or twice the pace the same searches had without
// the silent connections, whichever is more.
TEST(MapServiceLoad, DISABLED_FiftyPlayersAreAnsweredQuicklyBesideTwoHundredSilentConnections) {
    mapservice::Settings settings;
    settings.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/monaco.json",
                       std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
    settings.cacheDir = (fs::temp_directory_path() / ("mapservice-load-test-" + std::to_string(::getpid()))).string();
    mapservice::MapService service(settings);
    service.log = [](const std::string&) {};
    mapservice::HttpFront front(mapservice::HttpSettings{},
                                [&](const std::string& path, const mapservice::MapService::Query& query) {
                                    return service.Handle(path.substr(path.find_last_of('/') + 1), query);
                                });
    const int port = front.Bind();
    ASSERT_GT(port, 0);
    std::thread runner([&] { front.Run(); });

    std::atomic<int> errors{0};
    // The same 1000 searches without the silent connections first: that
    // p99 is the machine's own pace, which another build beside the run
    // moves; the silent connections must not slow the answers beyond it.
    const std::vector<double> alone = FiftyPlayers(port, errors);
    std::vector<int> silent;
    for (int i = 0; i < 200; ++i) silent.push_back(Connect(port));
    EXPECT_EQ(std::count(silent.begin(), silent.end(), -1), 0);
    const std::vector<double> latencies = FiftyPlayers(port, errors);
    front.Stop();
    runner.join();
    for (int fd : silent)
        if (fd >= 0) ::close(fd);
    fs::remove_all(settings.cacheDir);

    EXPECT_EQ(errors.load(), 0);
    ASSERT_EQ(latencies.size(), 1000u);
    ASSERT_EQ(alone.size(), 1000u);
    const double p99 = latencies[989];
    EXPECT_LT(p99, std::max(50.0, 2.0 * alone[989]))
        << "median " << latencies[500] << " ms, slowest " << latencies.back() << " ms; without the silent connections p99 "
        << alone[989] << " ms";
    std::cout << "1000 requests: median " << latencies[500] << " ms, p99 " << p99 << " ms (without the silent connections "
              << alone[989] << " ms)" << std::endl;
}

}  // namespace
