#pragma once
// The measured frame rate, shown as "N fps" while the developer configuration's
// fpsCounter is on, and three frame-rate figures for the whole run (lowest,
// average, average in the middle half of duties) kept whether shown or not.
#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class FpsDisplay : public SceneSingleton<FpsDisplay> {
public:
    static constexpr const char* kCanvasName = "FpsDisplay";

    static inline float frameCountMin = 2147483648.0f;
    static inline float frameAvarage = 0;
    static inline float frameAvarageInMidDuty = 0;

    float frequency = 0.5f;
    std::shared_ptr<engine::Text> guiTextFps;

    // Made with the gameplay scene, on a canvas of its own.
    static FpsDisplay* Build();
    static void ToggleFpsDisplay();

    // Back to no frame counted (each duty's end-of-duty lines cover that duty).
    static void ResetFigures();

    int32_t FramesPerSec() const { return framesPerSec_; }
    // One frame of the given length counted into the figures; a frame of no
    // length has no rate and is left out.
    void CountFrame(float frameSeconds);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Sample();

    std::shared_ptr<engine::Canvas> canvas_;
    int32_t framesPerSec_ = 0;
    static inline int32_t count = 0, count2 = 0;
    static inline float help = 0, help2 = 0;
};
