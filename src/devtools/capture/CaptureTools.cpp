/*
 * Writes the screen, cameras and render textures as numbered PNG files, plays such files back, and
 * turns a recorded camera movement into a loop of curves. The tools are components: Start prepares
 * the time step and any buffers, and Update handles a frame. Reading pixels, drawing and writing
 * files go through CaptureFiles, which uses the window's device or a null one. The time step is
 * shared by the whole game, so with several tools the last Start to set it decides. The head-bob
 * analysis stands apart: it records first and calculates once at the end.
 */
#include "devtools/capture/CaptureTools.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"

using engine::Log;

namespace {

constexpr float kPi = 3.14159265358979f;

// A rate of 25 gives a step of 0.04 seconds; zero or a negative rate leaves the present step alone
// and avoids a division by zero.
void CaptureRate(int32_t framerate) {
    if (framerate > 0) engine::Time::SetFixedStep(1.0f / static_cast<float>(framerate));
}

// The window's device (OpenGL or SDL's renderer); a null device headless.
engine::RenderDevice* Device() {
    // Static, so the returned pointer outlives the call and callers need no null check.
    static engine::NullRenderDevice none;
    engine::Display* display = engine::Display::Main();
    if (display && !display->IsHeadless()) return &display->Device();
    return &none;
}

// Each capture camera renders once into the target.
void RenderInto(const std::vector<engine::Camera*>& cameras, const std::shared_ptr<engine::RenderTexture>& target) {
    for (engine::Camera* camera : cameras) {
        if (!camera) continue;
        // The target is set to null afterwards, not to its earlier value, so the cameras handed in
        // should be ones that draw to the screen.
        camera->targetTexture = target;
        engine::RenderCameraNow(*camera);
        camera->targetTexture = nullptr;
    }
}

// Number 7 with the prefix "camera" ends in "camera-00007.png"; the padding keeps files in order
// by name up to 99999.
std::string Numbered(const std::string& folder, const std::string& prefix, int32_t number) {
    return fmt::format("{0}/{1}-{2:05}.png", folder, prefix, number);
}

// Unity-style angles of a rotation made as yaw, then pitch, then roll.
engine::Vector3 EulerDegrees(engine::Quaternion q) {
    // Rounding can push the sine slightly past 1, where asin gives no number, hence the clamp. A
    // quarter turn about x has w and x near 0.707, so the sine is 1 and the pitch 90 degrees.
    const float sinPitch = std::clamp(2 * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    const float yaw = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    const float roll = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
    auto degrees = [](float r) {
        // fmod keeps the sign, so negative angles are lifted by a full turn: -90 becomes 270.
        float d = std::fmod(r * 180 / kPi, 360.0f);
        return d < 0 ? d + 360 : d;
    };
    return {degrees(pitch), degrees(yaw), degrees(roll)};
}

engine::Quaternion Interpolate(engine::Quaternion a, engine::Quaternion b, float t) {
    // The short way round, renormalised: close samples need no more.
    if (engine::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    // A straight mix of the components: t at 0 gives a and t at 1 gives b, taken with the sign
    // chosen above.
    engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A mix of length zero cannot be normalised, so the first rotation is returned.
    return n > 0 ? engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : a;
}

}  // namespace

// ---- files -----------------------------------------------------------------------------

std::string CaptureFiles::Folder() { return engine::Paths::UserDir() + "/Captures"; }

void CaptureFiles::WritePng(const engine::Texture2D& texture, const std::string& path) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code is not looked at: if the folder cannot be made, saving fails next and the
    // exception there reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!texture.SaveToPng(path)) throw std::runtime_error("cannot write " + path);
}

std::shared_ptr<engine::Texture2D> CaptureFiles::Screen() {
    // A screen size of zero still gives a picture of one pixel.
    auto picture = std::make_shared<engine::Texture2D>(std::max(1, engine::Screen::width()),
                                                       std::max(1, engine::Screen::height()));
    Device()->ReadPixels(nullptr, *picture);
    return picture;
}

// The source is passed on as it is; a null one reads the screen, as in Screen above.
void CaptureFiles::Read(engine::RenderTexture* source, engine::Texture2D& into) { Device()->ReadPixels(source, into); }

// Draws the picture as two triangles over the whole target. Texture coordinates run from 0 to 1
// whatever the picture's size, so it is stretched to fit: for a 160 by 90 target the corners lie
// at (0, 0) and (160, 90).
void CaptureFiles::Copy(engine::Texture2D& picture, engine::RenderTexture& target) {
    engine::RenderDevice* device = Device();
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    const engine::Color32 white{255, 255, 255, 255};
    const std::vector<engine::DeviceVertex> quad = {
        {0, 0, white, 0, 0}, {w, 0, white, 1, 0}, {w, h, white, 1, 1}, {0, h, white, 0, 1}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    device->BeginTarget(&target, engine::Rect{0, 0, w, h}, engine::Color{0, 0, 0, 0});
    device->DrawTriangles(&picture, quad, indices, 6);
    device->EndTarget();
}

// ---- the screen --------------------------------------------------------------------------

void CapturePictures::Start() { CaptureRate(Framerate); }

// The number goes up only after the write succeeds, so i less its starting value is the count of
// pictures written, which the CaptureScreen command relies on.
void CapturePictures::Update() {
    CaptureFiles::WritePng(*CaptureFiles::Screen(), fmt::format("{0}{1:05}.png", FileName, i));
    ++i;
}

// ---- cameras -------------------------------------------------------------------------------

void CapturePicturesByCamera::Awake() { engine::DontDestroyOnLoad(gameObject()); }

// The buffers take their size here, so the resolution has to be set before Start runs.
void CapturePicturesByCamera::Start() {
    CaptureRate(Framerate);
    rtW = std::make_shared<engine::RenderTexture>(resWidth, resHeight, 24);
    screenShotW = std::make_shared<engine::Texture2D>(resWidth, resHeight);
}

void CapturePicturesByCamera::Update() {
    // The running check keeps a second routine from starting beside the first, which would share
    // its target and its numbers.
    if (isCapture && !routine_.IsRunning()) {
        captureRunning = true;
        routine_ = StartRoutine(Capture());
    } else if (!isCapture) {
        captureRunning = false;
        StopRoutine(routine_);
    }
}

// Endless by design: only StopRoutine ends it. After the first turn, each resume writes the
// picture drawn before and goes straight on to draw the next. A stop between the two drops the
// picture that was drawn but not yet read.
engine::Routine CapturePicturesByCamera::Capture() {
    while (true) {
        RenderInto(captureCameras, rtW);
        // The target keeps what was drawn; it is read once the frame is over.
        co_yield nullptr;
        CaptureFiles::Read(rtW.get(), *screenShotW);
        const std::string path = Numbered(savePath, filePrefix, fileNo);
        Log::Info(fmt::format("Exported to {0}", path));
        // Raised before the write, so a picture that cannot be written still uses up its number.
        ++fileNo;
        CaptureFiles::WritePng(*screenShotW, path);
    }
}

// ---- transparency ---------------------------------------------------------------------------

engine::Color32 CapturePicutesWithTransparency::Unblend(engine::Color32 black, engine::Color32 white) {
    auto f = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Over black a pixel shows only its own share, and over white it also lets through 1 - alpha,
    // so the difference of the shots is 1 - alpha, averaged over three channels. Equal shots give
    // alpha 1; black against white gives alpha 0, with the mean of the two, 128, as its colour.
    const float alpha = 1 - ((f(white.r) - f(black.r)) + (f(white.g) - f(black.g)) + (f(white.b) - f(black.b))) / 3;
    return {byte((f(black.r) + f(white.r)) / 2), byte((f(black.g) + f(white.g)) / 2),
            byte((f(black.b) + f(white.b)) / 2), byte(alpha)};
}

void CapturePicutesWithTransparency::Start() {
    CaptureRate(Framerate);
    rtW = std::make_shared<engine::RenderTexture>(resWidth, resHeight, 24);
    rtB = std::make_shared<engine::RenderTexture>(resWidth, resHeight, 24);
    screenShotW = std::make_shared<engine::Texture2D>(resWidth, resHeight);
    screenShotB = std::make_shared<engine::Texture2D>(resWidth, resHeight);
    screenShotR = std::make_shared<engine::Texture2D>(resWidth, resHeight);
}

void CapturePicutesWithTransparency::Pass(engine::Color background, engine::RenderTexture& target,
                                          engine::Texture2D& into) {
    // The background and the video screens must be set before the cameras render. UpdateTexture
    // reloads the current frame without moving on, so both passes show the same video picture.
    engine::Shader::SetGlobalColor("_TransparencyHelper_BackgroundColor", background);
    for (PlayVideoManually* screen : screensToUpdate)
        if (screen) screen->UpdateTexture();
    for (engine::Camera* camera : captureCameras)
        if (camera) camera->backgroundColor = background;
    // This shared pointer owns nothing and will not delete the target. It may be dropped at the
    // end because RenderInto has set each camera's target back to null by then.
    std::shared_ptr<engine::RenderTexture> shared(std::shared_ptr<engine::RenderTexture>{}, &target);
    RenderInto(captureCameras, shared);
    CaptureFiles::Read(&target, into);
}

void CapturePicutesWithTransparency::Update() {
    if (!isCapture) return;
    // Both passes run within one Update, so the scene stands still between them; movement would
    // show up as a difference and be taken for transparency.
    Pass(engine::Color{1, 1, 1, 1}, *rtW, *screenShotW);
    Pass(engine::Color{0, 0, 0, 1}, *rtB, *screenShotB);
    screenShotR->Resize(resWidth, resHeight);
    for (int x = 0; x < resWidth; ++x)
        for (int y = 0; y < resHeight; ++y)
            screenShotR->SetPixel(x, y, Unblend(screenShotB->GetPixel(x, y), screenShotW->GetPixel(x, y)));
    CaptureFiles::WritePng(*screenShotR, Numbered(savePath, filePrefix, fileNo));
    ++fileNo;
}

// ---- playback ---------------------------------------------------------------------------------

void PlayVideoManually::OnEnable() {
    frameFraction = 0;
    // With -1 here, the first Update sees frame 0 as a change and loads it.
    frame = -1;
}

void PlayVideoManually::Update() {
    if (!tex) tex = std::make_shared<engine::Texture2D>(2, 2);
    // With 0.5 frames per update the shown frames run 0, 0, 1, 1, and a file is loaded only when
    // the whole number changes.
    const auto whole = static_cast<int32_t>(std::floor(frameFraction));
    if (whole != frame) {
        frame = whole;
        UpdateTexture();
    }
    frameFraction += framePerUpdate;
}

void PlayVideoManually::UpdateTexture() {
    if (!tex) tex = std::make_shared<engine::Texture2D>(2, 2);
    // Pass may call this before the first Update, while frame is still -1, so the number is held
    // at 0 or above.
    const std::string path = fmt::format("{0}{1:04}.png", filePrefixPath, std::max(frame, 0));
    std::shared_ptr<engine::Texture2D> loaded = engine::Texture2D::LoadFromFile(path);
    // Thrown before tex is replaced, so the previous picture stays in place.
    if (!loaded) throw std::runtime_error("cannot read frame " + path);
    tex = loaded;
    if (renderTexture) CaptureFiles::Copy(*tex, *renderTexture);
}

// ---- a render texture's frames -------------------------------------------------------------

void SaveTextureSequence::Start() {
    // Without a texture the buffer still gets a valid size of one pixel.
    tex = std::make_shared<engine::Texture2D>(Texture ? Texture->width() : 1, Texture ? Texture->height() : 1);
    engine::Time::SetFixedStep(1.0f / 25);
}

void SaveTextureSequence::Update() {
    CaptureFiles::Read(Texture.get(), *tex);
    tex->Apply();
    // These numbers have no leading zeros: "-10.png" sorts by name ahead of "-2.png".
    CaptureFiles::WritePng(*tex, fmt::format("{0}-{1}.png", SavePath, i));
    ++i;
}

// ---- head bob -------------------------------------------------------------------------------------

void HeadbobAnalyzer::Start() {
    // The 30 frames a second match the key times in BuildLoop, which divides the frame index by
    // 30.
    engine::Time::SetTargetFrameRate(30);
    // The extra frames beyond FramesToAnalyze are recorded as well, and the recording is complete
    // only when the whole buffer is full.
    Position.assign(static_cast<std::size_t>(FramesToAnalyze + BlendRangeRadius), {});
    Rotation.assign(Position.size(), engine::Quaternion::Identity());
}

void HeadbobAnalyzer::Update() {
    // Without a head camera no frame is counted, so recording waits for one. Once the buffer is
    // full this line also keeps the loop from being built again.
    if (AnalyzedFrames >= static_cast<int32_t>(Position.size()) || !TargetHeadCamera) return;
    Position[AnalyzedFrames] = TargetHeadCamera->position();
    Rotation[AnalyzedFrames] = TargetHeadCamera->rotation();
    ++AnalyzedFrames;
    if (AnalyzedFrames < static_cast<int32_t>(Position.size())) return;
    Log::Info(fmt::format("Analyzed {0}/{1} Frames", Position.size(), Rotation.size()));
    built = BuildLoop(Position, Rotation, FramesToAnalyze, LoopingLength, BlendRangeRadius);
    Log::Error("Cannot export animation since its not Editor mode");
}

// Works on copies, so the recorded movement stays unchanged. The steps depend on their order: cut
// out the window, remove the drift, blend the ends, then unwrap the angles and store the keys.
HeadbobAnalyzer::Curves HeadbobAnalyzer::BuildLoop(std::vector<engine::Vector3> position,
                                                   std::vector<engine::Quaternion> rotation, int32_t framesToAnalyze,
                                                   int32_t loopingLength, int32_t blendRangeRadius) {
    const int32_t L = loopingLength, M = blendRangeRadius;
    // The window ends at framesToAnalyze: with 100 frames, a loop of 30 and a radius of 5 it
    // covers frames 65 to 99, which is 35 samples. A shorter recording gives fewer.
    const int32_t first = std::max(0, framesToAnalyze - L - M);
    const auto count = static_cast<std::size_t>(std::max(0, std::min<int32_t>(L + M, static_cast<int32_t>(position.size()) - first)));
    std::vector<engine::Vector3> p(position.begin() + first, position.begin() + first + static_cast<long>(count));
    std::vector<engine::Quaternion> r(rotation.begin() + first, rotation.begin() + first + static_cast<long>(count));
    Curves curves;
    // A loop of one frame would make the span below zero and divide by it.
    if (p.empty() || L < 2) return curves;
    // The drift between the loop's ends, taken before any change.
    const engine::Vector3 p0 = p[0], p1 = p[std::min<std::size_t>(static_cast<std::size_t>(L - 1), p.size() - 1)];
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float fi = static_cast<float>(i), span = static_cast<float>(L - 1);
        // Takes away the straight line from p0 to p1, so both ends of the loop land on zero. If a
        // coordinate goes from 0 to 2.9 over 30 frames, frame 10 loses 1.0. Samples past the end
        // follow the same line further.
        p[i] = p[i] - (p0 * (span - fi) + p1 * fi) * (1.0f / span);
    }
    // The loop's start blended into what follows its end.
    const float divisor = M < 3 ? 1.0f : static_cast<float>(M - 1);
    for (int32_t j = 0; j < M && static_cast<std::size_t>(L + j) < p.size(); ++j) {
        // With a radius of 5 the weights are 1, 0.75, 0.5, 0.25 and 0. Key 0 thus becomes the
        // sample that followed the loop's last key, which makes the jump back smooth, while key 4
        // keeps its own value. The divisor of 1 covers a radius of 1, where M - 1 would be zero.
        const float v = std::clamp(1 - static_cast<float>(j) / divisor, 0.0f, 1.0f);
        p[j] = engine::Vector3::Lerp(p[j], p[L + j], v);
        r[j] = Interpolate(r[j], r[L + j], v);
    }
    engine::Vector3 previous;
    for (std::size_t k = 0; k < p.size(); ++k) {
        Log::Info(fmt::format("Processing frame: {0}", k));
        engine::Vector3 angles = EulerDegrees(r[k]);
        // Angles are shifted by full turns to lie within 180 degrees of the key before: 2 after
        // 359 becomes 362, so a curve does not swing back through a whole turn. The first key has
        // nothing to follow.
        if (k > 0) {
            for (float* a : {&angles.x, &angles.y, &angles.z}) {
                const float prev = a == &angles.x ? previous.x : a == &angles.y ? previous.y : previous.z;
                while (*a - prev > 180) *a -= 360;
                while (*a - prev < -180) *a += 360;
            }
        }
        // Keeps the shifted angles, so turns add up from key to key.
        previous = angles;
        if (k >= static_cast<std::size_t>(L)) continue;  // the curves keep the first L keys
        const float t = static_cast<float>(k) / 30.0f;
        const float values[6] = {p[k].x, p[k].y, p[k].z, angles.x, angles.y, angles.z};
        // Curves 0 to 2 hold the position and 3 to 5 the angles in degrees; key 15 lies at 0.5
        // seconds.
        for (int c = 0; c < 6; ++c) curves.keys[c].push_back({t, values[c]});
    }
    return curves;
}
