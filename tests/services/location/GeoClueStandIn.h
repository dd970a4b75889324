#pragma once
// A D-Bus of a test's own (Debian's dbus-daemon on a socket in a temporary
// folder) and a stand-in GeoClue on it, serving from a thread of its own the
// manager, one client and its location, or one of the ways a real service
// fails a client.
#include <sys/types.h>

#include <memory>
#include <string>
#include <thread>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    // Empty when the daemon did not start (the reason in `error`).
    const std::string& address() const { return address_; }
    const std::string& error() const { return error_; }

private:
    std::string dir_, address_, error_;
    pid_t daemon_ = -1;
};

class FakeGeoClue {
public:
    enum class Behaviour {
        LOCATES,        // starts and has a fix at once
        REFUSES,        // the start is refused, as an agent's "no" is
        NEVER_LOCATES,  // starts but never gets a fix
        NEVER_ANSWERS,  // the manager takes the request and never answers
    };
    FakeGeoClue(const std::string& busAddress, Behaviour behaviour, double latitude, double longitude);
    ~FakeGeoClue();
    FakeGeoClue(const FakeGeoClue&) = delete;
    FakeGeoClue& operator=(const FakeGeoClue&) = delete;

    // Whether it holds GeoClue's name on the bus (the reason in `error`).
    bool ready() const;
    std::string error() const;
    int clientsStarted() const;
    int clientsStopped() const;
    std::string desktopId() const;
    unsigned accuracy() const;
    // The fix moves (a started client's Location then gives the new place).
    void MoveTo(double latitude, double longitude);

    struct State;

private:
    std::unique_ptr<State> state_;
    std::thread thread_;
};
