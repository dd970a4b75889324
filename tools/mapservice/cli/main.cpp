// Serves the game's map web service from OpenStreetMap extracts.
// Usage: mapservice --cache DIR [--city DESCRIPTION.json]... [--host ADDRESS]
//                   [--port N] [--port-file FILE] [--ip-city NAME]
//                   [--bake-seconds S] [--retry-seconds S] [--max-extract-mb N] [--max-bake-mb N]
// Without --city it serves the packaged extracts (data/osm). --port 0 (the
// default) takes a free port; --port-file receives the port once it listens.
// SIGINT or SIGTERM stops it.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <thread>

#include "tools/mapservice/MapService.h"
#include "tools/mapservice/http/HttpFront.h"

namespace {

int Usage() {
    std::cerr << "usage: mapservice --cache DIR [--city DESCRIPTION.json]... [--host ADDRESS] [--port N]\n"
                 "                  [--port-file FILE] [--ip-city NAME] [--bake-seconds S] [--retry-seconds S]\n"
                 "                  [--max-extract-mb N] [--max-bake-mb N] [--data-dir DIR]\n";
    return 2;
}

// The option's value as a number within min..max; a text that is not one
// names the option ("--port needs a whole number 0..65535, not 'abc'").
template <class T>
T NumberOption(const std::string& option, const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        std::ostringstream range;
        range << min << ".." << max;
        throw std::invalid_argument(option + " needs " +
                                    (std::is_integral_v<T> ? "a whole number " : "a number ") + range.str() +
                                    ", not '" + text + "'");
    }
    return value;
}

// The endpoint is the path's last part: the game's server entries may carry a
// prefix ("127.0.0.1:8080/gen0").
std::string Endpoint(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    mapservice::Settings settings;
    std::string host = "127.0.0.1", portFile, dataDir = CONTROLROOM_DATA_DIR;
    int port = 0;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--city") settings.cities.push_back(value());
            else if (arg == "--cache") settings.cacheDir = value();
            else if (arg == "--host") host = value();
            else if (arg == "--port") port = NumberOption<int>(arg, value(), 0, 65535);
            else if (arg == "--port-file") portFile = value();
            else if (arg == "--ip-city") settings.ipCity = value();
            else if (arg == "--bake-seconds") settings.bakeSeconds = NumberOption<double>(arg, value(), 0, 86400);
            else if (arg == "--retry-seconds") settings.retrySeconds = NumberOption<double>(arg, value(), 0, 86400);
            else if (arg == "--max-extract-mb")
                settings.maxExtractBytes = NumberOption<long long>(arg, value(), 1, 1 << 20) << 20;
            else if (arg == "--max-bake-mb") settings.maxBakeBytes = NumberOption<long long>(arg, value(), 1, 1 << 20) << 20;
            else if (arg == "--data-dir") dataDir = value();
            else return Usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "mapservice: " << e.what() << '\n';
        return Usage();
    }
    if (settings.cacheDir.empty()) return Usage();
    if (settings.cities.empty())
        for (const char* city : {"monaco.json", "liechtenstein.json"})
            settings.cities.push_back((std::filesystem::path(dataDir) / "osm" / city).string());

    // The signals are taken by a thread of their own, before any other starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<mapservice::MapService> service;
    try {
        service = std::make_unique<mapservice::MapService>(settings);
    } catch (const std::exception& e) {
        std::cerr << "mapservice: " << e.what() << '\n';
        return 1;
    }

    mapservice::HttpSettings http;
    http.host = host;
    http.port = port;
    mapservice::HttpFront front(http, [&](const std::string& path, const mapservice::MapService::Query& query) {
        return service->Handle(Endpoint(path), query);
    });
    front.log = mapservice::MapService::WriteLogLine;
    const int bound = front.Bind();
    if (bound <= 0) {
        mapservice::MapService::WriteLogLine("cannot listen on " + host + ":" + std::to_string(port));
        return 1;
    }
    if (!portFile.empty()) {
        const std::string temp = portFile + ".tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            out << bound << '\n';
        }
        std::filesystem::rename(temp, portFile);
    }
    mapservice::MapService::WriteLogLine("listening on " + host + ":" + std::to_string(bound));

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        front.Stop();
    });
    front.Run();
    // Stopped by a signal: the stopper has returned; stopped otherwise, wake it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
