// The GeoClue location provider against a D-Bus of the test's own: a stand-in
// GeoClue that locates, and each way the platform fails a client.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GeoClueStandIn.h"
#include "services/location/GeoClueLocation.h"

namespace {

using Status = IDeviceLocation::Status;

// The start's answer comes over the socket: poll as the city search does,
// without its second between polls (bounded, as a lost answer must fail).
Status PollWhileInitialising(GeoClueLocation& location) {
    Status status = location.CurrentStatus();
    for (int i = 0; i < 500 && status == Status::INITIALISING; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        status = location.CurrentStatus();
    }
    return status;
}

TEST(GeoClueLocationTest, AStartedClientReportsTheStandInsLatestPositionAndStopsItsClient) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << bus.error();
    FakeGeoClue geoclue(bus.address(), FakeGeoClue::Behaviour::LOCATES, 47.1410, 9.5215);
    ASSERT_TRUE(geoclue.ready()) << geoclue.error();

    GeoClueLocation location(bus.address());
    EXPECT_EQ(location.CurrentStatus(), Status::STOPPED);
    location.Start();
    ASSERT_EQ(PollWhileInitialising(location), Status::RUNNING) << location.FailureReason();
    EXPECT_NEAR(location.Latitude(), 47.1410f, 1e-4f);
    EXPECT_NEAR(location.Longitude(), 9.5215f, 1e-4f);
    // GeoClue (and its agent) know the game by its desktop id; a city is all it asks for.
    EXPECT_EQ(geoclue.desktopId(), "controlroom");
    EXPECT_EQ(geoclue.accuracy(), GeoClueLocation::kAccuracyCity);
    EXPECT_EQ(geoclue.clientsStarted(), 1);
    // A second start while it runs asks GeoClue nothing more.
    location.Start();
    EXPECT_EQ(geoclue.clientsStarted(), 1);
    // Each poll of a running client gives GeoClue's latest fix.
    geoclue.MoveTo(43.7384, 7.4246);
    EXPECT_EQ(location.CurrentStatus(), Status::RUNNING);
    EXPECT_NEAR(location.Latitude(), 43.7384f, 1e-4f);
    EXPECT_NEAR(location.Longitude(), 7.4246f, 1e-4f);

    location.Stop();
    EXPECT_EQ(location.CurrentStatus(), Status::STOPPED);
    EXPECT_EQ(geoclue.clientsStopped(), 1);
}

// Each failure ends in FAILED with its reason, never in a hang or a crash.
TEST(GeoClueLocationTest, EveryWayThePlatformFailsEndsInAFailureWithItsReason) {
    enum class Setup { NO_BUS, NO_SERVICE, REFUSED, NO_ANSWER };
    const struct {
        const char* name;
        Setup setup;
        const char* reason;
    } cases[] = {
        {"no bus at the address", Setup::NO_BUS, "no system bus"},
        {"a bus without GeoClue", Setup::NO_SERVICE, "org.freedesktop.DBus.Error.ServiceUnknown"},
        {"the agent refuses the start", Setup::REFUSED, "org.freedesktop.DBus.Error.AccessDenied"},
        {"GeoClue never answers", Setup::NO_ANSWER, "no GeoClue client"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateBus bus;
        ASSERT_FALSE(bus.address().empty()) << bus.error();
        std::unique_ptr<FakeGeoClue> geoclue;
        if (c.setup == Setup::REFUSED || c.setup == Setup::NO_ANSWER) {
            geoclue = std::make_unique<FakeGeoClue>(bus.address(),
                                                    c.setup == Setup::REFUSED ? FakeGeoClue::Behaviour::REFUSES
                                                                              : FakeGeoClue::Behaviour::NEVER_ANSWERS,
                                                    0, 0);
            ASSERT_TRUE(geoclue->ready()) << geoclue->error();
        }
        const std::string address =
            c.setup == Setup::NO_BUS ? std::string("unix:path=/nonexistent/controlroom-bus") : bus.address();
        GeoClueLocation location(address, 200'000);
        location.Start();
        EXPECT_EQ(PollWhileInitialising(location), Status::FAILED);
        EXPECT_NE(location.FailureReason().find(c.reason), std::string::npos) << location.FailureReason();
        // Failed, it stays failed until started again; stopping leaves the reason.
        location.Stop();
        EXPECT_EQ(location.CurrentStatus(), Status::FAILED);
        if (geoclue) {
            EXPECT_EQ(geoclue->clientsStarted(), 0);
        }
    }
}

// A client that starts but never gets a fix stays initialising (the city
// search's time-out ends the wait); a new start after a failure tries again.
TEST(GeoClueLocationTest, WithoutAFixTheClientStaysInitialisingAndAFailedOneStartsAgain) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << bus.error();
    {
        FakeGeoClue geoclue(bus.address(), FakeGeoClue::Behaviour::NEVER_LOCATES, 0, 0);
        ASSERT_TRUE(geoclue.ready()) << geoclue.error();
        GeoClueLocation location(bus.address());
        location.Start();
        for (int i = 0; i < 500 && geoclue.clientsStarted() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(geoclue.clientsStarted(), 1);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(location.CurrentStatus(), Status::INITIALISING);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    GeoClueLocation location(bus.address(), 200'000);
    location.Start();
    ASSERT_EQ(location.CurrentStatus(), Status::FAILED);
    FakeGeoClue geoclue(bus.address(), FakeGeoClue::Behaviour::LOCATES, 43.7384, 7.4246);
    ASSERT_TRUE(geoclue.ready()) << geoclue.error();
    location.Start();
    ASSERT_EQ(PollWhileInitialising(location), Status::RUNNING) << location.FailureReason();
    EXPECT_TRUE(location.FailureReason().empty());
    EXPECT_NEAR(location.Latitude(), 43.7384f, 1e-4f);
}

}  // namespace
