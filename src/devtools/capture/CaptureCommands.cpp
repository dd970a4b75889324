#include "devtools/capture/CaptureCommands.h"

#include <fmt/format.h>

#include <vector>

#include "devtools/capture/CaptureTools.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace {
constexpr const char* kObjectName = "CaptureScreen";

// The running screen capture, kept across scene loads until it is stopped.
engine::Handle<engine::GameObject>& Running() {
    static engine::Handle<engine::GameObject> running;
    return running;
}
}  // namespace

void CaptureCommands::Register() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "CaptureScreen", "Starts or stops writing every frame of the screen into the capture folder",
        [](const std::vector<engine::ConsoleValue>&) {
            engine::Handle<engine::GameObject>& running = Running();
            if (engine::GameObject* object = running.Get()) {
                const CapturePictures* pictures = object->GetComponent<CapturePictures>();
                engine::Log::Info(fmt::format("Screen capture stopped: {0} frames in {1}", pictures ? pictures->i : 0,
                                              CaptureFiles::Folder()));
                engine::Object::Destroy(object);
                running = {};
                return;
            }
            running = engine::GameObject::Create(kObjectName);
            engine::DontDestroyOnLoad(running);
            running.Get()->AddComponent<CapturePictures>();
            engine::Log::Info("Screen capture started: " + CaptureFiles::Folder());
        }));
}
