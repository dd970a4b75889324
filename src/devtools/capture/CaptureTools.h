#pragma once
// Authoring tools for trailers and animations: frame sequences written as PNG
// files (the screen, chosen cameras, cameras over a transparent background, a
// render texture), a PNG sequence played back into a render texture, and a
// walking head camera's motion turned into a looping animation. The capture
// tools fix the engine's frame step at their start (never reset): every
// rendered frame then advances the game by 1 / their rate. A file that
// cannot be written fails that frame's work, which the engine logs.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class RenderTexture;
class Texture2D;
class Transform;
}  // namespace engine

class PlayVideoManually;

namespace CaptureFiles {
// "<user-dir>/Captures": where the tools write unless their settings say otherwise.
std::string Folder();
// Writes the texture as a PNG, making its folder; throws when it cannot.
void WritePng(const engine::Texture2D& texture, const std::string& path);
// The window as drawn, or a blank picture of the screen's size without one.
std::shared_ptr<engine::Texture2D> Screen();
// Reads a render target into `into` (resized to it).
void Read(engine::RenderTexture* source, engine::Texture2D& into);
// Draws the picture over the whole target.
void Copy(engine::Texture2D& picture, engine::RenderTexture& target);
}  // namespace CaptureFiles

class CapturePictures : public engine::Component {
public:
    std::string FileName = CaptureFiles::Folder() + "/112";
    int32_t Framerate = 20;
    int32_t i = 0;
    void Start() override;
    void OnEnable() override { i = 0; }
    void Update() override;
};

class CapturePicturesByCamera : public engine::Component {
public:
    std::vector<engine::Camera*> captureCameras;
    bool isCapture = false;
    std::string savePath = CaptureFiles::Folder(), filePrefix = "capture";
    int32_t Framerate = 20, resWidth = 640, resHeight = 320, fileNo = 1;
    std::shared_ptr<engine::RenderTexture> rtW;
    std::shared_ptr<engine::Texture2D> screenShotW;
    bool captureRunning = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Capture();
    engine::RoutineHandle routine_;
};

class CapturePicutesWithTransparency : public engine::Component {
public:
    std::vector<engine::Camera*> captureCameras;
    bool isCapture = false;
    std::string savePath = CaptureFiles::Folder(), filePrefix = "capture";
    int32_t Framerate = 20, resWidth = 640, resHeight = 320, fileNo = 1;
    std::vector<PlayVideoManually*> screensToUpdate;
    std::shared_ptr<engine::RenderTexture> rtW, rtB;
    std::shared_ptr<engine::Texture2D> screenShotW, screenShotB, screenShotR;

    // The colour over no background from the same picture over black and over white.
    static engine::Color32 Unblend(engine::Color32 black, engine::Color32 white);
    void Start() override;
    void Update() override;

private:
    void Pass(engine::Color background, engine::RenderTexture& target, engine::Texture2D& into);
};

class PlayVideoManually : public engine::Component {
public:
    std::string filePrefixPath;
    float framePerUpdate = 1;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    float frameFraction = 0;
    int32_t frame = -1;
    std::shared_ptr<engine::Texture2D> tex;

    void OnEnable() override;
    void Update() override;
    // Loads the current frame's file ("<prefix>0000.png") into the texture and the target.
    void UpdateTexture();
};

class SaveTextureSequence : public engine::Component {
public:
    std::shared_ptr<engine::RenderTexture> Texture;
    std::string SavePath = CaptureFiles::Folder() + "/sequence";
    int32_t i = 100000;
    std::shared_ptr<engine::Texture2D> tex;
    void Start() override;
    void Update() override;
};

// Records a head camera while it walks and makes a looping animation of its
// motion (the loop's drift removed, its start blended into its continuation).
class HeadbobAnalyzer : public engine::Component {
public:
    int32_t FramesToAnalyze = 105, LoopingLength = 35, BlendRangeRadius = 10;
    engine::Transform* TargetHeadCamera = nullptr;
    std::string ExportFileName = "Headbob";
    int32_t AnalyzedFrames = 0;
    std::vector<engine::Vector3> Position;
    std::vector<engine::Quaternion> Rotation;

    struct Curves {
        // Keys at k / 30 s: position x, y, z and Euler angles x, y, z in degrees.
        std::array<std::vector<engine::Vector2>, 6> keys;
    };
    // The loop of LoopingLength samples out of the recorded ones.
    static Curves BuildLoop(std::vector<engine::Vector3> position, std::vector<engine::Quaternion> rotation,
                            int32_t framesToAnalyze, int32_t loopingLength, int32_t blendRangeRadius);
    Curves built;

    void Start() override;
    void Update() override;
};
