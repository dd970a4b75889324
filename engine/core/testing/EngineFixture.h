#pragma once
// GoogleTest fixture for code that needs scenes, components and routines:
// every test starts from a freshly reset engine in fixed-step mode (1/60 s)
// and the engine is reset again afterwards.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Reset();
        Time::SetFixedStep(kStep);
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        Engine::Reset();
        Time::SetFixedStep(0);
    }

    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame();
    }
    // Runs frames until pred() holds, at most maxFrames; answers whether it held.
    template <class Pred>
    static bool RunUntil(Pred pred, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Engine::Frame();
        }
        return pred();
    }
};

}  // namespace engine::testing
