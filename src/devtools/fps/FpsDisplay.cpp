/*
 * Measures the frame rate in two separate ways. The Sample routine works out the displayed number
 * from the frames passed over a stretch of real time, while Update feeds single frames to
 * CountFrame for the lowest and average rates. Those figures are static and outlive the object, so
 * a later display goes on adding to them.
 */
#include "devtools/fps/FpsDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/DutyDiagnostics.h"
#include "model/duty/TimeController.h"

namespace {
constexpr int kSortingOrder = 901;  // over the duty screen, under the console
}  // namespace

FpsDisplay* FpsDisplay::Build() {
    auto* display = engine::GameObject::Create("FpsDisplay")->AddComponent<FpsDisplay>();
    display->canvas_ = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    display->guiTextFps = display->canvas_->AddChild<engine::Text>("FpsText");
    // With anchors and pivot on the same corner, the position below is simply the text's inset
    // from that corner, 8 units along each axis.
    display->guiTextFps->SetAnchors({0, 1}, {0, 1});
    display->guiTextFps->SetPivot({0, 1});
    display->guiTextFps->SetAnchoredPosition({8, -8});
    display->guiTextFps->SetSizeDelta({120, 24});
    display->guiTextFps->SetFontSize(16);
    display->guiTextFps->SetRichText(false);
    return display;
}

void FpsDisplay::ToggleFpsDisplay() {
    if (FpsDisplay* display = instance()) display->gameObject()->SetActive(!display->gameObject()->activeSelf());
}

void FpsDisplay::Start() {
    StartRoutine(Sample());
    gameObject()->SetActive(true);
    // The figures are kept either way; only the text waits for the setting.
    textWanted_ = DevSection<DevConfig>().fpsCounter;
    if (canvas_) canvas_->SetActive(textWanted_);
}

void FpsDisplay::OnEnable() {
    // Uses the setting rather than true, so switching the object back on does not reveal a text
    // the configuration left off. The canvas is tested because Build assigns it only after the
    // component has been added.
    if (canvas_) canvas_->SetActive(textWanted_);
}

void FpsDisplay::OnDisable() {
    if (canvas_) canvas_->SetActive(false);
}

void FpsDisplay::OnDestroy() {
    SceneSingleton<FpsDisplay>::OnDestroy();
    // The canvas belongs to the UI system, not to this object, so it has to be removed there by
    // hand.
    if (canvas_) engine::UiSystem::Main().RemoveCanvas(canvas_.get());
    canvas_.reset();
}

engine::Routine FpsDisplay::Sample() {
    while (true) {
        const long frames = engine::Time::frameCount();
        const double since = engine::Time::realtimeSinceStartupAsDouble();
        co_yield engine::WaitForSeconds(frequency);
        // The time that really passed is measured, as a wait ends on a frame and can overrun its
        // length: 31 frames in 0.52 s give 59.6, shown as 60.
        const double seconds = engine::Time::realtimeSinceStartupAsDouble() - since;
        // Avoids a division by zero and keeps the previous number; the loop waits again before its
        // next try.
        if (seconds <= 0) continue;
        framesPerSec_ = static_cast<int32_t>(std::nearbyint(static_cast<double>(engine::Time::frameCount() - frames) / seconds));
        if (guiTextFps) guiTextFps->SetText(std::to_string(framesPerSec_) + " fps");
    }
}

void FpsDisplay::ResetFigures() {
    // The lowest rate starts high, not at 0, or no frame could ever lower it.
    frameCountMin = 2147483648.0f;
    frameAvarage = frameAvarageInMidDuty = 0;
    // The sums and counts must go together with the averages, since CountFrame recomputes the
    // averages from them and would bring the old values back.
    count = count2 = 0;
    help = help2 = 0;
}

void FpsDisplay::InstallDiagnostics() {
    // They cover the whole run: no duty's end starts them afresh.
    DutyDiagnostics::Add("fps",
                         {[] {
                              engine::Log::Info("frameCountMin =" + std::to_string(frameCountMin));
                              engine::Log::Info("frameAvarage =" + std::to_string(frameAvarage));
                              engine::Log::Info("frameAvarageInMidDuty =" + std::to_string(frameAvarageInMidDuty));
                          },
                          nullptr},
                         true);
}

// Unscaled time keeps the game's speed setting out of the figures.
void FpsDisplay::Update() { CountFrame(engine::Time::unscaledDeltaTime()); }

void FpsDisplay::CountFrame(float frameSeconds) {
    // Written as a negation so that a NaN length is left out too.
    if (!(frameSeconds > 0)) return;
    const float rate = 1.0f / frameSeconds;
    frameCountMin = std::min(frameCountMin, rate);
    help += rate;
    ++count;
    // This is the mean of the single rates, not frames over time: frames of 0.01 s and 0.1 s count
    // as 100 and 10 and average 55.
    frameAvarage = help / static_cast<float>(count);
    const float length = TimeController::DutyTime();
    // Without a duty length the progress is 0, which keeps the frame out of the middle figure. In
    // a duty of 600 s, frames strictly between 150 s and 450 s count.
    const float progress = length > 0 ? TimeController::TimeSinceDutyStart() / length : 0.0f;
    if (progress > 0.25f && progress < 0.75f) {
        help2 += rate;
        ++count2;
        frameAvarageInMidDuty = help2 / static_cast<float>(count2);
    }
}
