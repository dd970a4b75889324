/*
 * Talks to GeoClue through sd-bus without a thread of its own: messages move only while Start,
 * CurrentStatus or Stop runs. Start connects, obtains a client object, configures it and sends the
 * start request without waiting. CurrentStatus then processes incoming messages, lets OnStarted
 * record the answer and, once the start is accepted, reads the position anew on each call. A
 * failure in Start or CurrentStatus goes through Fail, which drops the connection and the client
 * path together, so a later Start begins afresh.
 */
#include "services/location/GeoClueLocation.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "engine/log/Log.h"

using engine::Log;

struct GeoClueLocation::Connection {
    sd_bus* bus = nullptr;
    sd_bus_slot* start = nullptr;
    // Set by the start's answer, read on the next poll.
    bool startAnswered = false;
    std::string startError;

    // The slot goes first: releasing it cancels a pending answer, so OnStarted cannot be called
    // with a destroyed connection. Both calls accept null, as after a Start that failed early.
    ~Connection() {
        sd_bus_slot_unref(start);
        sd_bus_flush_close_unref(bus);
    }
};

namespace {

// A named bus error is preferred; without one the errno code is translated. Both signs are handled
// because sd-bus calls return negative codes while sd_bus_message_get_errno gives positive ones:
// -2 and 2 yield the same text.
std::string ErrorText(const sd_bus_error& error, int code) {
    if (error.name)
        return std::string(error.name) + (error.message ? std::string(": ") + error.message : std::string());
    return std::strerror(code < 0 ? -code : code);
}

// A bus error is freed with its scope.
struct BusError {
    sd_bus_error value = SD_BUS_ERROR_NULL;
    ~BusError() { sd_bus_error_free(&value); }
};

// Owns one message reference. Strings read from a message point into it, so a path is valid only
// while its Reply lives.
struct Reply {
    sd_bus_message* value = nullptr;
    ~Reply() { sd_bus_message_unref(value); }
};

// Runs inside the sd_bus_process call of CurrentStatus. It only records the answer: calling Fail
// from here would destroy the connection still being processed.
int OnStarted(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* connection = static_cast<GeoClueLocation::Connection*>(userdata);
    connection->startAnswered = true;
    if (sd_bus_message_is_method_error(reply, nullptr)) {
        const sd_bus_error* error = sd_bus_message_get_error(reply);
        // An empty startError means the start was accepted, so a refusal without details still
        // needs some text.
        connection->startError = error ? ErrorText(*error, sd_bus_message_get_errno(reply)) : "refused";
    }
    return 1;
}

}  // namespace

GeoClueLocation::GeoClueLocation(std::string busAddress, uint64_t callTimeoutMicroseconds)
    : address_(std::move(busAddress)), timeout_(callTimeoutMicroseconds) {}

GeoClueLocation::~GeoClueLocation() { Stop(); }

// Leaves bus_ null, so callers return right after it and must not touch the connection again.
void GeoClueLocation::Fail(const std::string& reason) {
    status_ = Status::FAILED;
    reason_ = reason;
    Log::Info("Location service failed: " + reason);
    Release();
}

void GeoClueLocation::Release() {
    bus_.reset();
    client_.clear();
}

void GeoClueLocation::Start() {
    // A second call while a client is active changes nothing; after STOPPED or FAILED it makes a
    // new connection.
    if (status_ == Status::INITIALISING || status_ == Status::RUNNING) return;
    reason_.clear();
    auto connection = std::make_unique<Connection>();
    int r = 0;
    if (address_.empty()) {
        r = sd_bus_open_system(&connection->bus);
    } else {
        r = sd_bus_new(&connection->bus);
        if (r >= 0) r = sd_bus_set_address(connection->bus, address_.c_str());
        // Makes sd-bus greet the other end as a message bus; otherwise a connection to a given
        // address is taken as a direct link to a peer.
        if (r >= 0) r = sd_bus_set_bus_client(connection->bus, 1);
        if (r >= 0) r = sd_bus_start(connection->bus);
    }
    if (r < 0) {
        Fail(std::string("no system bus: ") + std::strerror(-r));
        return;
    }
    // Applies to the calls that wait in place. With the default of 2,000,000 microseconds, the
    // three calls below can hold up the caller for nearly 6 seconds if each answer comes just in
    // time.
    sd_bus_set_method_call_timeout(connection->bus, timeout_);
    // Handed over before the first call, so that Fail can release the connection from here on.
    bus_ = std::move(connection);

    {
        BusError error;
        Reply reply;
        r = sd_bus_call_method(bus_->bus, kService, kManagerPath, kManagerInterface, "GetClient", &error.value,
                               &reply.value, "");
        const char* path = nullptr;
        if (r >= 0) r = sd_bus_message_read(reply.value, "o", &path);
        if (r < 0 || !path) {
            Fail("no GeoClue client: " + ErrorText(error.value, r));
            return;
        }
        // Copied, because the path belongs to the reply, which is freed at the end of this block.
        client_ = path;
    }
    {
        BusError error;
        // GeoClue wants the desktop id before the client is started, so both properties are set
        // ahead of the start request.
        r = sd_bus_set_property(bus_->bus, kService, client_.c_str(), kClientInterface, "DesktopId", &error.value,
                                "s", kDesktopId);
        if (r >= 0)
            r = sd_bus_set_property(bus_->bus, kService, client_.c_str(), kClientInterface, "RequestedAccuracyLevel",
                                    &error.value, "u", kAccuracyCity);
        if (r < 0) {
            Fail("GeoClue refused the client's settings: " + ErrorText(error.value, r));
            return;
        }
    }
    // The agent may ask the user first: the answer is taken on a later poll,
    // and may take longer than the calls answered at once.
    Reply call;
    r = sd_bus_message_new_method_call(bus_->bus, &call.value, kService, client_.c_str(), kClientInterface, "Start");
    // Its own limit of 60,000,000 microseconds, one minute, replaces the short one. If it runs
    // out, OnStarted receives an error reply and the next status is FAILED.
    if (r >= 0) r = sd_bus_call_async(bus_->bus, &bus_->start, call.value, OnStarted, bus_.get(), 60'000'000);
    if (r < 0) {
        Fail(std::string("GeoClue's start was not sent: ") + std::strerror(-r));
        return;
    }
    status_ = Status::INITIALISING;
    Log::Info("Location service started (GeoClue client " + client_ + ")");
}

void GeoClueLocation::ReadLocation() {
    BusError error;
    Reply reply;
    int r = sd_bus_get_property(bus_->bus, kService, client_.c_str(), kClientInterface, "Location", &error.value,
                                &reply.value, "o");
    const char* path = nullptr;
    if (r >= 0) r = sd_bus_message_read(reply.value, "o", &path);
    if (r < 0 || !path) {
        Fail("GeoClue gave no location: " + ErrorText(error.value, r));
        return;
    }
    // "/" until GeoClue has a fix.
    if (std::strcmp(path, "/") == 0) return;
    double lat = 0, lon = 0;
    // Longitude is read only after latitude succeeded, so at most one of the two errors is filled,
    // and the message below picks the one with a name.
    BusError latError, lonError;
    r = sd_bus_get_property_trivial(bus_->bus, kService, path, kLocationInterface, "Latitude", &latError.value, 'd',
                                    &lat);
    if (r >= 0)
        r = sd_bus_get_property_trivial(bus_->bus, kService, path, kLocationInterface, "Longitude", &lonError.value,
                                        'd', &lon);
    if (r < 0) {
        Fail("GeoClue's location cannot be read: " +
             ErrorText(latError.value.name ? latError.value : lonError.value, r));
        return;
    }
    // Stored only after both reads succeeded, so a failure leaves the previous pair whole. RUNNING
    // is set nowhere else, which keeps the initial 0, 0 from passing as a fix.
    latitude_ = static_cast<float>(lat);
    longitude_ = static_cast<float>(lon);
    status_ = Status::RUNNING;
}

IDeviceLocation::Status GeoClueLocation::CurrentStatus() {
    // A running client is asked again: the last position is GeoClue's latest.
    if ((status_ != Status::INITIALISING && status_ != Status::RUNNING) || !bus_) return status_;
    int r = 0;
    // One call handles at most one message, so it is repeated until 0 says that nothing is left.
    // It does not wait for new messages.
    while ((r = sd_bus_process(bus_->bus, nullptr)) > 0) {
    }
    if (r < 0) {
        Fail(std::string("the bus failed: ") + std::strerror(-r));
        return status_;
    }
    if (!bus_->startAnswered) return status_;
    if (!bus_->startError.empty()) {
        Fail("GeoClue refused to start: " + bus_->startError);
        return status_;
    }
    // Makes one to three calls that wait for their answers, on each poll after the start was
    // accepted. It may also end in Fail, so the status is read afterwards.
    ReadLocation();
    return status_;
}

void GeoClueLocation::Stop() {
    // A client whose start was answered is stopped; one still waiting goes
    // with the connection, which GeoClue sees closing.
    if (bus_ && bus_->startAnswered && bus_->startError.empty() && !client_.empty()) {
        BusError error;
        sd_bus_call_method(bus_->bus, kService, client_.c_str(), kClientInterface, "Stop", &error.value, nullptr, "");
    }
    Release();
    // A failure stays visible after Stop, together with its reason, until the next Start.
    if (status_ != Status::FAILED) status_ = Status::STOPPED;
}
