// The duty controller's and the clock's view of the management view-only
// mode goes through the view-only seam.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "model/duty/TimeController.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/duty/root/IManagementViewOnly.h"

namespace {

// Plays the management controller behind the view-only seam. A change is recorded, stored and only
// then announced, so a listener that asks IsViewOnly() from inside the event already gets the new
// value.
struct FakeController : IManagementViewOnly {
    bool viewOnly = false;
    std::vector<bool> requests;
    ChangeEvent<bool> changed;
    bool IsViewOnly() const override { return viewOnly; }
    void ChangeViewOnlny(bool v) override {
        requests.push_back(v);
        viewOnly = v;
        changed.Invoke(v);
    }
    ChangeEvent<bool>& viewOnlyChange() override { return changed; }
};

TEST(DutyScreensViewOnly, TheClockAndTheDutyFollowTheControllersViewOnlyMode) {
    TimeController::Reset();
    DutyServices::screens = &UiDutyWiring::Screens();
    EXPECT_FALSE(DutyServices::Screens().IsViewOnly()) << "without a controller there is no view-only mode";
    FakeController controller;
    ManagementViewOnly::installed = &controller;
    std::vector<bool> heard;
    engine::Subscription sub =
        ManagementViewOnly::Get().viewOnlyChange().Subscribe([&](bool v) { heard.push_back(v); });
    DutyServices::Screens().EnterViewOnlyMode();
    EXPECT_TRUE(DutyServices::Screens().IsViewOnly());
    // The capture has to exist before the speed call, because the refusal is logged during that
    // call.
    engine::LogCapture log;
    TimeController::SetTimeSpeed3();
    EXPECT_NE(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::THREE);
    EXPECT_TRUE(log.Contains("cant change time speed on management viewonly mode"));
    DutyServices::Screens().ChangeViewOnly(false);
    // One entry for each call through the duty screens: entering asks for true,
    // ChangeViewOnly(false) asks for false, and the subscriber hears both in the same order.
    EXPECT_THAT(controller.requests, testing::ElementsAre(true, false));
    EXPECT_THAT(heard, testing::ElementsAre(true, false));
    // The controller is a local of this test, so the seam must let go of it before the body
    // returns and leaves a dangling pointer.
    ManagementViewOnly::installed = nullptr;
    DutyServices::ResetToDefaults();
    TimeController::Reset();
}

}  // namespace
