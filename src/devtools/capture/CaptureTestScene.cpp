/*
 * Builds a small scene that exercises the capture tools and then plays one of the sequences back.
 * Build makes the quads, cameras, textures and tools, and hands the scene component the references
 * it needs. Start then launches Run, which lets the tools work, lowers their flags, switches their
 * object off and only then starts the playback. Run relies on the file naming of the tools, so the
 * folder and prefix have to agree in both places.
 */
#include "devtools/capture/CaptureTestScene.h"

#include <fmt/format.h>

#include "app/scenes/SceneAssembly.h"
#include "devtools/capture/CaptureTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"

namespace {

// Render textures and camera tools share this size, so a picture played back fits its texture
// exactly. The shape is 16:9, as is the 4 by 2.25 playback quad.
constexpr int kPictureWidth = 160, kPictureHeight = 90;
// Frames the tools capture before the playback starts.
constexpr int kCapturedFrames = 4;

// A flat quad on the ground, in one colour or showing a picture.
engine::GameObject* GroundQuad(const char* name, engine::Vector3 at, engine::Vector2 size, engine::Color32 colour,
                               std::shared_ptr<engine::Texture> picture = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name).Get();
    object->transform()->SetPosition(at);
    object->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    object->transform()->SetLocalScale({size.x, size.y, 1});
    auto* quad = object->AddComponent<engine::MeshRendererComponent>();
    quad->renderer->mesh = std::make_shared<engine::Mesh>(engine::Mesh::Quad());
    // The colour sits on the four corners of the mesh and not on the material; the playback quad
    // passes white.
    quad->renderer->mesh->colors.assign(4, colour);
    auto material = std::make_shared<engine::Material>(name);
    if (picture) material->SetMainTexture(std::move(picture));
    quad->renderer->SetMaterial(material);
    return object;
}

// A camera looking down on the square, drawing to the screen or into a target.
engine::Camera* TopCamera(const char* name, std::shared_ptr<engine::RenderTexture> target, float depth) {
    engine::GameObject* object = engine::GameObject::Create(name).Get();
    object->transform()->SetPosition({0, 50, 0});
    object->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = object->AddComponent<engine::CameraComponent>();
    camera->camera->orthographic = true;
    camera->camera->orthographicSize = 5;
    camera->camera->backgroundColor = {0.05f, 0.22f, 0.28f, 1};
    camera->camera->targetTexture = std::move(target);
    camera->camera->depth = depth;
    // The pointer is borrowed from the camera component, so it must not be used after that
    // component is gone.
    return camera->camera.get();
}

// A camera tool capturing the camera at the pictures' size into its folder.
template <class Tool>
void Aim(Tool& tool, engine::Camera* camera, const std::string& folder, const std::string& prefix) {
    tool.captureCameras = {camera};
    // The prefix names both the folder and the files: "camera" gives
    // <folder>/camera/camera-00000.png and so on.
    tool.savePath = folder + "/" + prefix;
    tool.filePrefix = prefix;
    tool.resWidth = kPictureWidth;
    tool.resHeight = kPictureHeight;
    tool.isCapture = true;
}

}  // namespace

void CaptureTestScene::AddSceneParts() {
#ifdef CONTROLROOM_TEST_SCENES
    SceneAssembly::Add(kSceneName, 0, "application frame", [](engine::Scene&) { SceneAssembly::BuildAppFrame(); });
    SceneAssembly::Add(kSceneName, 1, "capture test", [](engine::Scene&) { Build(); });
#endif
}

void CaptureTestScene::Build() {
    const std::string folder = CaptureFiles::Folder();
    GroundQuad("CaptureSquare", {0, 0, 0}, {4, 4}, {230, 120, 40, 255});
    // One texture joins the two ends of the playback: the quad below shows it, and Run later gives
    // it to the player to draw into.
    auto playback = std::make_shared<engine::RenderTexture>(kPictureWidth, kPictureHeight);
    playback->name = "capture playback";
    GroundQuad("PlaybackScreen", {5.5f, 0.1f, 3}, {4, 2.25f}, {255, 255, 255, 255}, playback);
    auto sceneTexture = std::make_shared<engine::RenderTexture>(kPictureWidth, kPictureHeight);
    sceneTexture->name = "capture scene texture";
    // Both camera tools share this camera. It has no target of its own, which matters because the
    // tools leave the target null after each render.
    engine::Camera* screen = TopCamera("CaptureCamera", nullptr, 0);
    // Nothing else needs this camera's pointer: it feeds the texture that SaveTextureSequence
    // reads.
    TopCamera("CaptureTextureCamera", sceneTexture, -1);

    // Every tool writes into its own folder of the per-user capture folder.
    auto tools = engine::GameObject::Create("CaptureTools");
    auto* pictures = tools->AddComponent<CapturePictures>();
    pictures->FileName = folder + "/screen/shot";
    auto* byCamera = tools->AddComponent<CapturePicturesByCamera>();
    Aim(*byCamera, screen, folder, "camera");
    byCamera->fileNo = 0;  // the playback's numbers start at 0
    auto* transparent = tools->AddComponent<CapturePicutesWithTransparency>();
    Aim(*transparent, screen, folder, "transparent");
    auto* sequence = tools->AddComponent<SaveTextureSequence>();
    sequence->Texture = sceneTexture;
    sequence->SavePath = folder + "/texture/sequence";

    // The raw tool pointers point into the tools object, so Run may use them only while that
    // object exists.
    auto* scene = engine::GameObject::Create(kSceneName)->AddComponent<CaptureTestScene>();
    scene->captures = tools;
    scene->byCamera = byCamera;
    scene->transparent = transparent;
    scene->playbackTexture = playback;
}

void CaptureTestScene::Start() { StartRoutine(Run()); }

engine::Routine CaptureTestScene::Run() {
    // Each yield hands control back until the routine is next resumed, so the tools get their
    // frames between the turns of this loop.
    for (int i = 0; i < kCapturedFrames; ++i) co_yield nullptr;
    // The camera tools stop at their flag; the screen and the texture tools
    // write while they run.
    byCamera->isCapture = false;
    transparent->isCapture = false;
    // Gives the tools' Update a turn with the flag down. CapturePicturesByCamera stops its routine
    // there, so the picture count read next no longer moves.
    co_yield nullptr;
    const int32_t written = byCamera->fileNo;
    // The screen and texture tools have no flag, so switching off their object is what ends them.
    if (engine::GameObject* tools = captures.Get()) tools->SetActive(false);
    engine::Log::Info(fmt::format("CaptureTestScene: {0} camera pictures written into {1}", written,
                                  CaptureFiles::Folder()));
    // Without a picture the player would fail on its first frame, because UpdateTexture throws
    // when a file cannot be read.
    if (written <= 0) co_return;

    // The tool writes five digits and the player appends four, so the prefix supplies the leading
    // zero: "camera-0" and "0003" make camera-00003.png. This holds for numbers up to 9999.
    const std::string prefix = CaptureFiles::Folder() + "/camera/camera-0";
    auto* play = engine::GameObject::Create("CapturePlayback")->AddComponent<PlayVideoManually>();
    play->filePrefixPath = prefix;
    // The player counts from 0, so with 3 pictures written the wait below lasts until frame 2 is
    // shown.
    play->renderTexture = playbackTexture;
    // Its last written frame stays on the screen.
    while (play->frame < written - 1) co_yield nullptr;
    // Stopped at the last picture, since a further step would ask for a file that was never
    // written.
    play->gameObject()->SetActive(false);
    engine::Log::Info(fmt::format("CaptureTestScene: played back frames 0 to {0} of {1}", play->frame, prefix));
}
