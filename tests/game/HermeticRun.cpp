// Runs the game (or a launcher of it) against a local map web service:
//
//   hermetic_run USER_DIR -- PROGRAM ARGS...
//
// Serves 127.0.0.1 on a free port, with one host per server set (cdn0, st0,
// gen0 as path prefixes); every request is answered 404, since a packaged city
// needs nothing from the service, and printed, so a test sees what was asked.
// USER_DIR/Config/devConfig.json is given web-service lists naming it, unless
// the seed put its own loopback lists there; the seed's other settings stay.
// A per-user folder without a player configuration gets one with the
// tutorials off: they stop the clock and wait for clicks that a run's script
// does not make. A run about tutorials seeds its own.
// Exits with PROGRAM's exit code (128 + signal when it was killed).
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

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
    std::fprintf(stderr, "usage: hermetic_run USER_DIR -- PROGRAM ARGS...\n");
    return 2;
}

// True when every address of the list names the loopback address.
bool AllLoopback(const json& list) {
    if (!list.is_array() || list.empty()) return false;
    for (const json& entry : list)
        if (!entry.is_string() || entry.get<std::string>().rfind("127.0.0.1:", 0) != 0) return false;
    return true;
}

// Writes the fixture's lists into the developer configuration; false with the
// reason when the file cannot be read or written.
bool SeedConfiguration(const fs::path& userDir, int port, std::string& reason) {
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
    const fs::path player = userDir / "Config" / "playerConfig.json";
    if (!fs::exists(player)) {
        std::ofstream out(player, std::ios::trunc);
        out << json{{"options", {{"gameplay", {{"runTutorials", false}}}}}}.dump(2) << "\n";
        if (!out) {
            reason = "cannot write " + player.string();
            return false;
        }
    }
    return true;
}

int RunChild(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("hermetic_run: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::perror("hermetic_run: exec");
        _exit(127);
    }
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
    if (argc < 4 || std::string(argv[2]) != "--") return Usage();
    const fs::path userDir = argv[1];
    std::vector<std::string> command(argv + 3, argv + argc);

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
    if (SeedConfiguration(userDir, port, reason))
        code = RunChild(command);
    else
        std::fprintf(stderr, "hermetic_run: %s\n", reason.c_str());

    server.stop();
    serving.join();
    std::lock_guard guard(lock);
    std::printf("hermetic_run: the local web service on port %d answered %zu request(s)\n", port, requests.size());
    for (const std::string& request : requests) std::printf("hermetic_run: request %s\n", request.c_str());
    return code;
}
