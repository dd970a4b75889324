// Runs the game (or a launcher of it) against a local map web service:
//
//   hermetic_run USER_DIR [--map-service EXE CACHE_DIR] [--as-written] -- PROGRAM ARGS...
//
// Serves 127.0.0.1 on a free port, with one host per server set (cdn0, st0,
// gen0 as path prefixes); every request is answered 404, since a packaged city
// needs nothing from the service, and printed, so a test sees what was asked.
// USER_DIR/Config/devConfig.json is given web-service lists naming it, unless
// the seed put its own loopback lists there; the seed's other settings stay.
// Without an incident seed of the seed's own, the run gets a fixed one.
// A per-user folder without a player configuration gets one with the
// tutorials off: they stop the clock and wait for clicks that a run's script
// does not make. A run about tutorials seeds its own.
// With --map-service the project's map service EXE is started on loopback
// beside it (its bakes kept in CACHE_DIR) and the generator list names it, so
// the game's searches, districts and tiles come from the packaged extracts;
// the service is stopped when PROGRAM ends.
// With --as-written the seed's developer configuration stays as a user wrote
// it, byte for byte, but for the README's map-service address 127.0.0.1:8080,
// which becomes the started service's port: no lists, time-out or incident
// seed are added, so the run plays the configuration the README gives.
// The system D-Bus is one that does not exist (no device location), unless
// PROGRAM is a launcher that names a bus of its own.
// Exits with PROGRAM's exit code (128 + signal when it was killed).
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int Usage() {
    std::fprintf(stderr, "usage: hermetic_run USER_DIR [--map-service EXE CACHE_DIR] [--as-written] -- PROGRAM ARGS...\n");
    return 2;
}

// True when every address of the list names the loopback address.
bool AllLoopback(const json& list) {
    if (!list.is_array() || list.empty()) return false;
    for (const json& entry : list)
        if (!entry.is_string() || entry.get<std::string>().rfind("127.0.0.1:", 0) != 0) return false;
    return true;
}

// The README's address of the map service, as a user writes it.
constexpr const char* kReadmeAddress = "127.0.0.1:8080";

// Puts the started service's port in place of the README's address in the
// seed's developer configuration, changing nothing else; false with the
// reason when there is no such file or address.
bool PointAtService(const fs::path& userDir, int mapServicePort, std::string& reason) {
    const fs::path file = userDir / "Config" / "devConfig.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = file.string() + " cannot be read: --as-written needs the seed's own configuration";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string config = text.str();
    const std::size_t at = config.find(kReadmeAddress);
    if (at == std::string::npos || mapServicePort <= 0) {
        reason = file.string() + " names no map service at " + kReadmeAddress + ", or no service was started";
        return false;
    }
    config.replace(at, std::string(kReadmeAddress).size(), "127.0.0.1:" + std::to_string(mapServicePort));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << config;
    if (!out) {
        reason = "cannot write " + file.string();
        return false;
    }
    return true;
}

// A player configuration with the tutorials off, unless the seed brings one.
bool SeedPlayer(const fs::path& userDir, std::string& reason) {
    const fs::path player = userDir / "Config" / "playerConfig.json";
    if (fs::exists(player)) return true;
    std::error_code ec;
    fs::create_directories(player.parent_path(), ec);
    std::ofstream out(player, std::ios::trunc);
    out << json{{"options", {{"gameplay", {{"runTutorials", false}}}}}}.dump(2) << "\n";
    if (!out) {
        reason = "cannot write " + player.string();
        return false;
    }
    return true;
}

// Writes the fixture's lists into the developer configuration; false with the
// reason when the file cannot be read or written.
bool SeedConfiguration(const fs::path& userDir, int port, int mapServicePort, std::string& reason) {
    const fs::path file = userDir / "Config" / "devConfig.json";
    json config = json::object();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        config = json::parse(in, nullptr, false);
        if (config.is_discarded() || !config.is_object()) {
            reason = file.string() + " is not a JSON object";
            return false;
        }
        // Without the version the game drops the file, and the lists with it.
        if (!config.contains("overrideProdConfigVersion")) {
            reason = file.string() + " has no overrideProdConfigVersion: the game would ignore its web-service lists";
            return false;
        }
    } else {
        config["overrideProdConfigVersion"] = 1;
    }
    json& web = config["webService"];
    if (!web.is_object()) web = json::object();
    const std::string base = "127.0.0.1:" + std::to_string(port) + "/";
    const std::pair<const char*, const char*> lists[] = {
        {"cdnAdresses", "cdn0"}, {"storageAddresses", "st0"}, {"generateAddresses", "gen0"}};
    for (const auto& [key, host] : lists)
        if (!AllLoopback(web[key])) web[key] = json::array({base + host});
    if (mapServicePort > 0) {
        web["generateAddresses"] = json::array({"127.0.0.1:" + std::to_string(mapServicePort) + "/gen0"});
        // The run's first request makes the map service bake its city, which on
        // a loaded machine took longer than the game's 60 s request timeout.
        if (!web.contains("timeout")) web["timeout"] = 600;
    }
    // A run draws the same game each time: without a seed of its own the
    // incident draws (and the shared random stream with them) would follow
    // the clock.
    json& incidents = config["incidents"];
    if (!incidents.is_object()) incidents = json::object();
    if (!incidents.contains("seed") || incidents["seed"] == 0) incidents["seed"] = 1;

    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << config.dump(1);
        if (!out) {
            reason = "cannot write " + temp.string();
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        reason = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return SeedPlayer(userDir, reason);
}

pid_t StartChild(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("hermetic_run: fork");
        return -1;
    }
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::perror("hermetic_run: exec");
        _exit(127);
    }
    return child;
}

// Starts the map service on a free loopback port and waits until it listens;
// its port, or -1 (the service stopped, or took over two minutes to read its
// extracts).
int StartMapService(const std::string& exe, const fs::path& cacheDir, pid_t& pid) {
    std::error_code ec;
    fs::create_directories(cacheDir, ec);
    const fs::path portFile = cacheDir / "port";
    fs::remove(portFile, ec);
    pid = StartChild({exe, "--cache", cacheDir.string(), "--host", "127.0.0.1", "--port", "0", "--port-file",
                      portFile.string()});
    if (pid < 0) return -1;
    for (int i = 0; i < 1200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return -1;
        }
        std::ifstream in(portFile);
        int port = 0;
        if (in >> port && port > 0) return port;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

void StopMapService(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

int RunChild(const std::vector<std::string>& command) {
    const pid_t child = StartChild(command);
    if (child < 0) return 2;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 2;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const fs::path userDir = argv[1];
    int next = 2;
    std::string mapServiceExe;
    fs::path mapServiceCache;
    if (std::string(argv[next]) == "--map-service") {
        if (argc < next + 4) return Usage();
        mapServiceExe = argv[next + 1];
        mapServiceCache = argv[next + 2];
        next += 3;
    }
    bool asWritten = false;
    if (next < argc && std::string(argv[next]) == "--as-written") {
        asWritten = true;
        ++next;
    }
    if (next >= argc || std::string(argv[next]) != "--") return Usage();
    std::vector<std::string> command(argv + next + 1, argv + argc);
    if (command.empty()) return Usage();
    // The machine's GeoClue would put this machine's city into the run.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (userDir / "no-system-bus").string()).c_str(), 1);

    pid_t mapService = -1;
    int mapServicePort = 0;
    if (!mapServiceExe.empty()) {
        mapServicePort = StartMapService(mapServiceExe, mapServiceCache, mapService);
        if (mapServicePort <= 0) {
            std::fprintf(stderr, "hermetic_run: the map service %s did not start\n", mapServiceExe.c_str());
            StopMapService(mapService);
            return 2;
        }
        std::printf("hermetic_run: the map service listens on port %d\n", mapServicePort);
    }

    httplib::Server server;
    std::mutex lock;
    std::vector<std::string> requests;
    server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(lock);
        requests.push_back("GET " + req.target);
        res.status = 404;
    });
    server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(lock);
        requests.push_back("POST " + req.target);
        res.status = 404;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "hermetic_run: cannot listen on 127.0.0.1\n");
        return 2;
    }
    std::thread serving([&] { server.listen_after_bind(); });

    std::string reason;
    int code = 2;
    const bool seeded = asWritten ? PointAtService(userDir, mapServicePort, reason) && SeedPlayer(userDir, reason)
                                  : SeedConfiguration(userDir, port, mapServicePort, reason);
    if (seeded)
        code = RunChild(command);
    else
        std::fprintf(stderr, "hermetic_run: %s\n", reason.c_str());
    StopMapService(mapService);

    server.stop();
    serving.join();
    std::lock_guard guard(lock);
    std::printf("hermetic_run: the local web service on port %d answered %zu request(s)\n", port, requests.size());
    for (const std::string& request : requests) std::printf("hermetic_run: request %s\n", request.c_str());
    return code;
}
