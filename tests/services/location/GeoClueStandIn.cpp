#include "GeoClueStandIn.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

extern char** environ;

// ---- PrivateBus ----------------------------------------------------------------------

PrivateBus::PrivateBus() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the pattern
    // afterwards holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "cr-bus-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = std::string("no temporary folder: ") + std::strerror(errno);
        return;
    }
    // Set only once the folder exists; an empty value tells the destructor that there is nothing
    // to remove.
    dir_ = pattern;
    const std::string config = dir_ + "/bus.conf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the daemon is spawned to read it.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n  <type>session</type>\n  <listen>unix:path="
                          << dir_ << "/bus</listen>\n  <auth>EXTERNAL</auth>\n"
                          << "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    // The daemon prints its address on the pipe once it listens.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    const std::string configArg = "--config-file=" + config;
    // The child inherits the pipe's write end under the same number: if pipe() gave 5 and 6, the
    // argument reads --print-address=6.
    const std::string printArg = "--print-address=" + std::to_string(pipeFds[1]);
    // With --nofork the daemon keeps the process id that the spawn returns, which the destructor
    // needs to signal and reap it.
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                    const_cast<char*>("--nofork"), const_cast<char*>(printArg.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int spawned = posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read below would never see end of file when
    // the daemon exits without printing, and would block for good.
    close(pipeFds[1]);
    // posix_spawnp returns its error number instead of setting errno. The process id is then
    // unspecified, so it goes back to -1 to keep the destructor from signalling some other
    // process.
    if (spawned != 0) {
        daemon_ = -1;
        close(pipeFds[0]);
        error_ = std::string("dbus-daemon did not start: ") + std::strerror(spawned);
        return;
    }
    // Read byte by byte up to the newline, as the daemon keeps its end open while it runs and
    // waiting for end of file would hang.
    std::string line;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeFds[0]);
    if (line.empty())
        error_ = "dbus-daemon printed no address";
    else
        address_ = line;
}

// Ends and reaps the daemon before its folder goes, since the socket lives there. The wait is
// repeated when a signal interrupts it, and the error_code overload keeps a failed removal from
// throwing out of a destructor.
PrivateBus::~PrivateBus() {
    if (daemon_ > 0) {
        kill(daemon_, SIGTERM);
        int status = 0;
        while (waitpid(daemon_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

// ---- FakeGeoClue ---------------------------------------------------------------------

namespace {
constexpr const char* kClientPath = "/org/freedesktop/GeoClue2/Client/1";
constexpr const char* kLocationPath = "/org/freedesktop/GeoClue2/Client/1/Location/1";
}  // namespace

// Shared between the test's thread and the serving thread. The lock guards the coordinates and the
// desktop id, and the atomics stand alone; behaviour, ready and error are plain because they are
// written before the thread starts.
struct FakeGeoClue::State {
    Behaviour behaviour;
    double latitude, longitude;
    sd_bus* bus = nullptr;
    sd_bus_slot* slots[3] = {nullptr, nullptr, nullptr};
    // A reference to the first unanswered GetClient call, released in the destructor.
    sd_bus_message* held = nullptr;
    std::atomic<bool> stop{false};
    bool ready = false;
    std::string error;
    std::atomic<int> started{0}, stopped{0};
    std::atomic<bool> located{false};
    std::atomic<unsigned> accuracy{0};
    mutable std::mutex lock;
    std::string desktopId;
};

namespace {
using State = FakeGeoClue::State;
using Behaviour = FakeGeoClue::Behaviour;

// Returning 1 without a reply marks the call as handled, so sd-bus sends no error in its place and
// the caller is left to its own time-out.
int GetClient(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    if (state->behaviour == Behaviour::NEVER_ANSWERS) {
        if (!state->held) state->held = sd_bus_message_ref(m);
        return 1;
    }
    return sd_bus_reply_method_return(m, "o", kClientPath);
}

// A refusal returns the negative code from sd_bus_error_set, which sd-bus turns into an error
// reply, and is not counted as a start. Otherwise the count and the fix are set before the reply,
// so a caller that has its answer already finds both.
int StartClient(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto* state = static_cast<State*>(userdata);
    if (state->behaviour == Behaviour::REFUSES)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "'controlroom' disallowed, no agent for UID 0");
    ++state->started;
    if (state->behaviour == Behaviour::LOCATES) state->located = true;
    return sd_bus_reply_method_return(m, "");
}

int StopClient(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    ++state->stopped;
    state->located = false;
    return sd_bus_reply_method_return(m, "");
}

int GetLocation(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    // The path "/" stands for no fix yet: a client sees it before Start, after Stop, and
    // throughout under NEVER_LOCATES.
    return sd_bus_message_append(reply, "o", state->located ? kLocationPath : "/");
}

int GetDesktopId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                 sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    std::lock_guard guard(state->lock);
    return sd_bus_message_append(reply, "s", state->desktopId.c_str());
}

int SetDesktopId(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
                 sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    const char* id = nullptr;
    const int r = sd_bus_message_read(value, "s", &id);
    if (r < 0) return r;
    std::lock_guard guard(state->lock);
    // The text read belongs to the message, so it is copied here for desktopId() to return later.
    state->desktopId = id;
    return 1;
}

int GetAccuracy(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                sd_bus_error*) {
    // The append call is variadic and cannot take an atomic, hence the explicit load.
    return sd_bus_message_append(reply, "u", static_cast<State*>(userdata)->accuracy.load());
}

int SetAccuracy(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
                sd_bus_error*) {
    uint32_t level = 0;
    const int r = sd_bus_message_read(value, "u", &level);
    if (r < 0) return r;
    static_cast<State*>(userdata)->accuracy = level;
    return 1;
}

int GetLatitude(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    std::lock_guard guard(state->lock);
    return sd_bus_message_append(reply, "d", state->latitude);
}

int GetLongitude(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                 sd_bus_error*) {
    auto* state = static_cast<State*>(userdata);
    std::lock_guard guard(state->lock);
    return sd_bus_message_append(reply, "d", state->longitude);
}

const sd_bus_vtable kManager[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetClient", "", "o", GetClient, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

// The type strings must match what the handlers read and append: "o" an object path, "s" a string,
// "u" a 32-bit unsigned, "d" a double. The unprivileged flag opens a method or a property's setter
// to ordinary callers.
const sd_bus_vtable kClient[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Start", "", "", StartClient, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Stop", "", "", StopClient, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("Location", "o", GetLocation, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("DesktopId", "s", GetDesktopId, SetDesktopId, 0, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_WRITABLE_PROPERTY("RequestedAccuracyLevel", "u", GetAccuracy, SetAccuracy, 0,
                             SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable kLocation[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Latitude", "d", GetLatitude, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Longitude", "d", GetLongitude, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};
}  // namespace

FakeGeoClue::FakeGeoClue(const std::string& busAddress, Behaviour behaviour, double latitude, double longitude)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.behaviour = behaviour;
    s.latitude = latitude;
    s.longitude = longitude;
    // Each step runs only if the one before succeeded, so r keeps the first failure. Being a bus
    // client makes sd-bus say Hello to the daemon, without which no name could be requested.
    int r = sd_bus_new(&s.bus);
    if (r >= 0) r = sd_bus_set_address(s.bus, busAddress.c_str());
    if (r >= 0) r = sd_bus_set_bus_client(s.bus, 1);
    if (r >= 0) r = sd_bus_start(s.bus);
    if (r < 0) {
        s.error = std::string("connect: ") + std::strerror(-r);
        return;
    }
    const struct {
        const char* path;
        const char* interface;
        const sd_bus_vtable* table;
    } objects[] = {{"/org/freedesktop/GeoClue2/Manager", "org.freedesktop.GeoClue2.Manager", kManager},
                   {kClientPath, "org.freedesktop.GeoClue2.Client", kClient},
                   {kLocationPath, "org.freedesktop.GeoClue2.Location", kLocation}};
    for (size_t i = 0; i < 3; ++i) {
        // The State's address is the userdata of all three objects; it lives on the heap and stays
        // put until the destructor has joined the thread.
        r = sd_bus_add_object_vtable(s.bus, &s.slots[i], objects[i].path, objects[i].interface, objects[i].table, &s);
        if (r < 0) {
            s.error = std::string(objects[i].path) + ": " + std::strerror(-r);
            return;
        }
    }
    // Held before the constructor returns, so a client started next finds it.
    r = sd_bus_request_name(s.bus, "org.freedesktop.GeoClue2", 0);
    // With no flags the request does not queue: if another connection already owns the name, it
    // fails here and ready() stays false.
    if (r < 0) {
        s.error = std::string("name: ") + std::strerror(-r);
        return;
    }
    s.ready = true;
    // Started last, as a bus connection must not be used by two threads at once. Pending work is
    // drained without pausing; when there is none, the wait lasts at most 20,000 microseconds, so
    // a stop is noticed within about 20 ms.
    thread_ = std::thread([&s] {
        while (!s.stop) {
            const int r = sd_bus_process(s.bus, nullptr);
            if (r < 0) break;
            if (r == 0) sd_bus_wait(s.bus, 20'000);
        }
    });
}

// The thread is joined before anything it uses is released; it is not joinable if the constructor
// gave up early. The held message and the slots go before the bus they belong to, and the unref
// calls accept null for those never set.
FakeGeoClue::~FakeGeoClue() {
    state_->stop = true;
    if (thread_.joinable()) thread_.join();
    sd_bus_message_unref(state_->held);
    for (sd_bus_slot* slot : state_->slots) sd_bus_slot_unref(slot);
    sd_bus_flush_close_unref(state_->bus);
}

bool FakeGeoClue::ready() const { return state_->ready; }
std::string FakeGeoClue::error() const { return state_->error; }
int FakeGeoClue::clientsStarted() const { return state_->started; }
int FakeGeoClue::clientsStopped() const { return state_->stopped; }
unsigned FakeGeoClue::accuracy() const { return state_->accuracy; }
// Changes only the coordinates: without a started client that has a fix, Location still gives "/".
void FakeGeoClue::MoveTo(double latitude, double longitude) {
    std::lock_guard guard(state_->lock);
    state_->latitude = latitude;
    state_->longitude = longitude;
}
std::string FakeGeoClue::desktopId() const {
    std::lock_guard guard(state_->lock);
    return state_->desktopId;
}
