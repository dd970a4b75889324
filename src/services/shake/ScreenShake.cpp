#include "services/shake/ScreenShake.h"

#include <cmath>
#include <random>

#include "app/CameraManager.h"
#include "app/config/IncidentsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/ui/DisplaySettings.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/input/InputServices.h"

// A draw of its own, seeded like the incidents: a cut-scene's shake moves its
// camera, and a seeded run's pictures must be the same on every run.
SeamFn<float()> ScreenShake::random{"ScreenShake::random", [] {
    static std::mt19937 engine{IncidentsConfig::OwnDrawSeed()};
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(engine);
}};

const std::map<ScreenShakeMode, ScreenShake::Envelope>& ScreenShake::strengthModifierDictionary() {
    static const std::map<ScreenShakeMode, Envelope> table = {
        {ScreenShakeMode::CONSTANT, [](float s, float) { return s; }},
        {ScreenShakeMode::EASE_OUT, [](float s, float p) { return (1 - p) * s; }},
        {ScreenShakeMode::EASE_IN, [](float s, float p) { return s * p; }},
        {ScreenShakeMode::EASE_IN_OUT, [](float s, float p) { return (1 - (2 * p - 1) * (2 * p - 1)) * s; }},
    };
    return table;
}

float ScreenShake::Amplitude(ScreenShakeMode mode, float strength, float progress) {
    const auto& table = strengthModifierDictionary();
    auto found = table.find(mode);
    return found == table.end() ? 0.0f : found->second(strength, progress);
}

void ScreenShake::Shake(float strength, float duration, ScreenShakeMode mode) {
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) {
        engine::Log::Warning("No routine runner: the screen does not shake");
        return;
    }
    runner->StartRoutine(ShakeRoutine(strength, duration, mode));
}

namespace {

// The rest position of each shaken camera while shakes of it run: a shake
// that starts during another one jitters around the same rest, so the camera
// is not left where the earlier shake had moved it.
struct Rest {
    int shakes = 0;
    engine::Vector3 position;
};
std::map<CameraBase*, Rest>& Rests() {
    static std::map<CameraBase*, Rest> rests;
    return rests;
}

// One shake's hold on the wheel zoom and the camera, given back when the
// shake ends or its routine is stopped (the wheel zoom would otherwise stay
// off for the rest of the run).
class ShakeHold {
public:
    ShakeHold() {
        InputServices::ToggleScrollWheel();
        CameraManager* cameras = CameraManager::instance();
        CameraBase* main = cameras ? cameras->currentCamera : nullptr;
        if (!main) return;
        camera_ = engine::Handle<CameraBase>(main);
        key_ = main;
        Rest& rest = Rests()[key_];
        if (rest.shakes++ == 0) rest.position = main->transform()->localPosition();
    }
    ~ShakeHold() {
        if (key_) {
            auto found = Rests().find(key_);
            if (found != Rests().end() && --found->second.shakes == 0) {
                if (CameraBase* live = camera_.Get()) live->transform()->SetLocalPosition(found->second.position);
                Rests().erase(found);
            }
        }
        InputServices::ToggleScrollWheel();
    }
    ShakeHold(const ShakeHold&) = delete;
    ShakeHold& operator=(const ShakeHold&) = delete;

    // Puts the camera at its rest moved by (dx, dz) on the map plane.
    void Offset(float dx, float dz) {
        CameraBase* live = camera_.Get();
        if (!live) return;
        const engine::Vector3 rest = Rests()[key_].position;
        live->transform()->SetLocalPosition({rest.x + dx, rest.y, rest.z + dz});
    }

private:
    engine::Handle<CameraBase> camera_;
    CameraBase* key_ = nullptr;
};

}  // namespace

engine::Routine ScreenShake::ShakeRoutine(float strength, float duration, ScreenShakeMode mode) {
    ShakeHold hold;
    Vibration::Vibrate(static_cast<long long>(std::lround(std::max(0.0f, duration) * 1000.0f)));
    float timer = 0;
    while (timer < duration) {
        const float amplitude = Amplitude(mode, strength, timer / duration);
        const float r1 = random();
        const float r2 = random();
        hold.Offset(amplitude * r1, amplitude * r2);
        timer += engine::Time::deltaTime();
        co_yield nullptr;
    }
}
