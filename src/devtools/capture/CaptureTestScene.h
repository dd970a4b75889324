#pragma once
// The capture tools at work, for test builds only (a shipped game has no
// scene of authors): a camera over a square, the screen, the camera, the
// camera over a see-through background and a camera's render texture each
// written for a few frames into the per-user capture folder, then the
// camera's sequence played back onto a screen in the corner of the view.
// A developer opens it with `LoadScene CaptureTestScene`.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RenderTexture;
}

class CapturePicturesByCamera;
class CapturePicutesWithTransparency;

class CaptureTestScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "CaptureTestScene";

    // The scene's parts; nothing in a build without the tests.
    static void AddSceneParts();
    static void Build();

    engine::Handle<engine::GameObject> captures;
    CapturePicturesByCamera* byCamera = nullptr;
    CapturePicutesWithTransparency* transparent = nullptr;
    std::shared_ptr<engine::RenderTexture> playbackTexture;

    void Start() override;

private:
    engine::Routine Run();
};
