// Runs the game (or a launcher of it) with the device at a given place:
//
//   geoclue_stand_in LAT LON -- PROGRAM ARGS...
//
// Starts a D-Bus of its own with a stand-in GeoClue on it that locates at
// LAT LON, names that bus as the system bus of PROGRAM, and reports when
// PROGRAM ends how many clients GeoClue started. Exits with PROGRAM's exit
// code (128 + signal when it was killed).
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "../services/location/GeoClueStandIn.h"

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[3]) != "--") {
        std::fprintf(stderr, "usage: geoclue_stand_in LAT LON -- PROGRAM ARGS...\n");
        return 2;
    }
    const double lat = std::atof(argv[1]), lon = std::atof(argv[2]);
    PrivateBus bus;
    if (bus.address().empty()) {
        std::fprintf(stderr, "geoclue stand-in: %s\n", bus.error().c_str());
        return 2;
    }
    FakeGeoClue geoclue(bus.address(), FakeGeoClue::Behaviour::LOCATES, lat, lon);
    if (!geoclue.ready()) {
        std::fprintf(stderr, "geoclue stand-in: %s\n", geoclue.error().c_str());
        return 2;
    }
    setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("geoclue stand-in: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[4], argv + 4);
        std::perror("geoclue stand-in: exec");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 2;
    }
    std::printf("geoclue stand-in: %d client(s) started at %s %s\n", geoclue.clientsStarted(), argv[1], argv[2]);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 2;
}
