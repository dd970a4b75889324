#pragma once
// A fresh engine for tests that make units: the test vehicle types, the
// units' hooks reset (outside management, radio messages recorded), a maker
// of units and a game clock stepped by hand.
#include <string>
#include <vector>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/unit/Unit.h"

namespace unitstest {

class UnitsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterVehicles();
        Unit::hooks.inManagement = [] { return false; };
        Unit::hooks.tellOnRadio = [this](Unit&, const std::string& message) { radio.push_back(message); };
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }

    UnitMaker maker;
    ClockGuard clock;
    std::vector<std::string> radio;
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

}  // namespace unitstest
