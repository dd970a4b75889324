// The duty library's install fills the model's order slot with the gate (an
// order given below, by the duty controller, reaches it and is logged) and
// gives duty controllers the player's map input.
#include <gtest/gtest.h>

#include "duty/DutyWiring.h"
#include "duty/orders/OrderGate.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/duty/Order.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "tests/model/InputFixture.h"

namespace {

class DutyWiringTest : public InputFixture {
protected:
    void TearDown() override {
        OrderGate::Reset();
        InputFixture::TearDown();
    }
    // The install fills both: each starts empty and gets back what it held.
    EmptiedSeams slots_{Orders::Gate(), InputServices::makeMapInput};
};

TEST_F(DutyWiringTest, TheInstallPutsTheGateInTheOrderSlot) {
    DutyWiring::Install();
    ASSERT_TRUE(Orders::Gate()) << "the order slot is empty";
    StartDuty();
    FakeMapUnit* unit = AddUnit("A");
    manager->SelectUnit(unit);
    engine::LogCapture log;
    manager->SelectedUnitsPatrol();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Order: patrol: A"));
    EXPECT_TRUE(unit->Told("SetPatrolling on")) << "the gate did not carry the order out";

    ASSERT_TRUE(InputServices::makeMapInput) << "a duty controller would take no clicks";
    std::unique_ptr<IMapInput> input = InputServices::makeMapInput(*manager);
    EXPECT_NE(input, nullptr);
}

}  // namespace
