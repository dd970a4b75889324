// The screen shake's envelopes and its routine over a main camera: the jitter
// stays on the map plane within the envelope, the camera comes back to where
// it rested, and the wheel zoom is off for the shake and back afterwards,
// also when shakes overlap or one is stopped early.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/input/IMapViewInput.h"
#include "model/input/InputServices.h"
#include "services/shake/ScreenShake.h"

namespace {

struct EnvelopeCase {
    ScreenShakeMode mode;
    float progress;
    float expected;
};

TEST(ScreenShakeEnvelopes, EachModeShapesTheStrengthOverTheShake) {
    const EnvelopeCase cases[] = {
        {ScreenShakeMode::CONSTANT, 0.0f, 2.0f},    {ScreenShakeMode::CONSTANT, 0.7f, 2.0f},
        {ScreenShakeMode::EASE_OUT, 0.0f, 2.0f},    {ScreenShakeMode::EASE_OUT, 0.75f, 0.5f},
        {ScreenShakeMode::EASE_IN, 0.0f, 0.0f},     {ScreenShakeMode::EASE_IN, 0.25f, 0.5f},
        {ScreenShakeMode::EASE_IN_OUT, 0.0f, 0.0f}, {ScreenShakeMode::EASE_IN_OUT, 0.5f, 2.0f},
        {ScreenShakeMode::EASE_IN_OUT, 0.25f, 1.5f},
    };
    for (const EnvelopeCase& c : cases)
        EXPECT_FLOAT_EQ(ScreenShake::Amplitude(c.mode, 2.0f, c.progress), c.expected)
            << "mode " << static_cast<int>(c.mode) << " at " << c.progress;
    EXPECT_EQ(ScreenShake::strengthModifierDictionary().size(), 4u) << "every mode has its envelope";
}

// The map view's wheel-zoom switch as the shake flips it.
class WheelSwitch : public IMapViewInput {
public:
    void ToggleScrollWheel() override {
        on = !on;
        ++flips;
    }
    bool on = true;
    int flips = 0;
};

class ScreenShakeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InputServices::mapView = &wheel;
        runner = engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        auto* cameras = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
        camera = engine::GameObject::Create("GameCamera")->AddComponent<CameraBase>();
        camera->transform()->SetLocalPosition(kRest);
        cameras->currentCamera = camera;
        // Full strength in both directions, so each frame's offset is the amplitude.
        ScreenShake::random = [] { return 1.0f; };
        RunFrames(1);
    }
    SeamSwap<decltype(InputServices::mapView)> keptMapView_{InputServices::mapView};
    engine::Vector3 At() const { return camera->transform()->localPosition(); }
    // The camera's offset from its rest along x, frame by frame, while `frames` frames run.
    std::vector<float> Offsets(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            EXPECT_FLOAT_EQ(At().y, kRest.y) << "the height never changes";
            EXPECT_FLOAT_EQ(At().x - kRest.x, At().z - kRest.z) << "both plane axes move by the amplitude";
            out.push_back(At().x - kRest.x);
        }
        return out;
    }

    static constexpr engine::Vector3 kRest{3, 12, -4};
    WheelSwitch wheel;
    RoutineRunner* runner = nullptr;
    CameraBase* camera = nullptr;
    SeamSwap<decltype(ScreenShake::random)> keptRandom_{ScreenShake::random};
};

TEST_F(ScreenShakeTest, AShakeJittersWithinItsEnvelopeAndPutsTheCameraBack) {
    // Ten frames of 1/60 s: EASE_IN grows from nothing towards full strength.
    engine::RoutineHandle shake =
        runner->StartRoutine(ScreenShake::ShakeRoutine(2.0f, 10 * kStep, ScreenShakeMode::EASE_IN));
    EXPECT_EQ(At(), kRest) << "no movement at the start";
    const std::vector<float> offsets = Offsets(8);
    for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_GT(offsets[i], offsets[i - 1]);
    EXPECT_NEAR(offsets.front(), 2.0f * 0.1f, 1e-4f);
    EXPECT_NEAR(offsets.back(), 2.0f * 0.8f, 1e-4f);
    EXPECT_FALSE(wheel.on) << "no wheel zoom while the screen shakes";
    ASSERT_TRUE(RunUntil([&] { return !shake.IsRunning(); }, 3));
    EXPECT_EQ(At(), kRest);
    EXPECT_TRUE(wheel.on);
    EXPECT_EQ(wheel.flips, 2);
}

TEST_F(ScreenShakeTest, AShakeOfNoDurationMovesNothingAndLeavesTheWheelZoomAsItWas) {
    runner->StartRoutine(ScreenShake::ShakeRoutine(5.0f, 0.0f, ScreenShakeMode::CONSTANT));
    RunFrames(1);
    EXPECT_EQ(At(), kRest);
    EXPECT_EQ(wheel.flips, 2);
    EXPECT_TRUE(wheel.on);
}

// A second shake starting during a first one found the camera displaced; the
// camera comes back to its rest all the same, whichever ends last.
TEST_F(ScreenShakeTest, OverlappingShakesLeaveTheCameraAtItsRest) {
    for (bool secondEndsLast : {true, false}) {
        SCOPED_TRACE(secondEndsLast ? "second ends last" : "first ends last");
        runner->StartRoutine(ScreenShake::ShakeRoutine(1.0f, (secondEndsLast ? 4 : 12) * kStep, ScreenShakeMode::CONSTANT));
        RunFrames(2);
        ASSERT_NE(At(), kRest);
        runner->StartRoutine(ScreenShake::ShakeRoutine(0.5f, 6 * kStep, ScreenShakeMode::CONSTANT));
        EXPECT_TRUE(wheel.on) << "each shake flips the switch once at its start";
        RunFrames(15);
        EXPECT_EQ(At(), kRest);
        EXPECT_TRUE(wheel.on);
    }
}

TEST_F(ScreenShakeTest, AShakeStoppedEarlyStillPutsBackTheCameraAndTheWheelZoom) {
    engine::RoutineHandle shake = runner->StartRoutine(ScreenShake::ShakeRoutine(1.0f, 5.0f, ScreenShakeMode::CONSTANT));
    RunFrames(3);
    ASSERT_FALSE(wheel.on);
    runner->StopRoutine(shake);
    EXPECT_EQ(At(), kRest);
    EXPECT_TRUE(wheel.on);
}

TEST_F(ScreenShakeTest, WithoutACameraTheShakeStillRunsItsTime) {
    CameraManager::instance()->currentCamera = nullptr;
    engine::RoutineHandle shake = runner->StartRoutine(ScreenShake::ShakeRoutine(1.0f, 3 * kStep, ScreenShakeMode::CONSTANT));
    RunFrames(2);
    EXPECT_TRUE(shake.IsRunning());
    EXPECT_EQ(At(), kRest);
    RunFrames(3);
    EXPECT_FALSE(shake.IsRunning());
    EXPECT_TRUE(wheel.on);
}

}  // namespace
