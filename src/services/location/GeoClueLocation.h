#pragma once
// The device's location from GeoClue, the desktop's location service, over
// the system D-Bus (DBUS_SYSTEM_BUS_ADDRESS names another bus, as for every
// D-Bus client). No bus, no GeoClue on it, or a start its agent refuses make
// the status FAILED, the reason logged; a started client without a fix yet is
// INITIALISING. The calls GeoClue answers at once are made in place, bounded
// by a time-out; the start, which may wait for the user's answer to the
// agent's question, is answered on a later poll.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/menu/scene/MenuServices.h"

class GeoClueLocation : public IDeviceLocation {
public:
    // An empty address is the system bus's.
    explicit GeoClueLocation(std::string busAddress = {}, uint64_t callTimeoutMicroseconds = 2'000'000);
    ~GeoClueLocation() override;
    GeoClueLocation(const GeoClueLocation&) = delete;
    GeoClueLocation& operator=(const GeoClueLocation&) = delete;

    void Start() override;
    void Stop() override;
    Status CurrentStatus() override;
    float Latitude() const override { return latitude_; }
    float Longitude() const override { return longitude_; }
    // Why the service failed, empty while it has not.
    const std::string& FailureReason() const { return reason_; }

    // GeoClue's names.
    static constexpr const char* kService = "org.freedesktop.GeoClue2";
    static constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
    static constexpr const char* kManagerInterface = "org.freedesktop.GeoClue2.Manager";
    static constexpr const char* kClientInterface = "org.freedesktop.GeoClue2.Client";
    static constexpr const char* kLocationInterface = "org.freedesktop.GeoClue2.Location";
    // The game is named to GeoClue (and its agent) by its desktop id.
    static constexpr const char* kDesktopId = "controlroom";
    // A city's accuracy is all the search needs.
    static constexpr uint32_t kAccuracyCity = 4;

    struct Connection;

private:
    void Fail(const std::string& reason);
    void Release();
    void ReadLocation();

    std::string address_;
    uint64_t timeout_;
    std::unique_ptr<Connection> bus_;
    std::string client_;
    Status status_ = Status::STOPPED;
    std::string reason_;
    float latitude_ = 0, longitude_ = 0;
};
