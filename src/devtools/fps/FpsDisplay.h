#pragma once
// The measured frame rate, shown as "N fps" while the developer configuration's
// fpsCounter is on, and three frame-rate figures for the whole run (lowest,
// average, average in the middle half of duties) kept whether shown or not
// and never started afresh.
#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "foundation/updates/SceneSingleton.h"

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
    // Switches the display's object, and its text with it, off and on.
    static void ToggleFpsDisplay();

    // Back to no frame counted, as at start-up.
    static void ResetFigures();
    // The figures open each duty's end-of-duty diagnostics.
    static void InstallDiagnostics();

    int32_t FramesPerSec() const { return framesPerSec_; }
    // One frame of the given length counted into the figures; a frame of no
    // length has no rate and is left out.
    void CountFrame(float frameSeconds);

    void Start() override;
    void Update() override;
    // The text lies on a canvas of its own, not under the object: it is
    // shown and hidden with the object here.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Sample();

    std::shared_ptr<engine::Canvas> canvas_;
    // The developer configuration asks for the text (read at start).
    bool textWanted_ = false;
    int32_t framesPerSec_ = 0;
    static inline int32_t count = 0, count2 = 0;
    static inline float help = 0, help2 = 0;
};
