#pragma once
// An engine of the test's own for scene markers on the map: a duty clock of
// half-second game steps, markers that go at once when they end, no incidents
// on the map before or after, and a runner for the routines the code under
// test hands over.
#include "engine/core/Routine.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentsOnMap.h"

namespace incidentstest {

class HalfSecondClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 0.5f; }
    bool IsDutyMode() const override { return duty; }
    bool duty = true;
};

class MarkerFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Utils::SetGameplayClock(&clock);
        hideDuration_ = Scene::hideDuration;
        Scene::hideDuration = 0;
        IncidentsOnMap::Clear();
    }
    void TearDown() override {
        IncidentsOnMap::Clear();
        Scene::hideDuration = hideDuration_;
        Utils::SetGameplayClock(nullptr);
        EngineFixture::TearDown();
    }

    HalfSecondClock clock;
    engine::RoutineRunnerForTests runner;

private:
    float hideDuration_ = 0;
};

}  // namespace incidentstest
