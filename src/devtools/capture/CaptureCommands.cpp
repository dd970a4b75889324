/*
 * Registers a developer command that switches a screen capture on and off. The capture is an
 * object with a CapturePictures component, and a handle kept between calls tells whether the next
 * call starts or stops it. The number of the first picture is kept beside it, because the stop
 * message works out the frame count from the difference.
 */
#include "devtools/capture/CaptureCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/capture/CaptureTools.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"

namespace {
constexpr const char* kObjectName = "CaptureScreen";

// The running screen capture, kept across scene loads until it is stopped.
engine::Handle<engine::GameObject>& Running() {
    // A function-local static is made on the first call and then shared by later ones, which is
    // how the command remembers the capture between two calls.
    static engine::Handle<engine::GameObject> running;
    return running;
}

// The number of the running capture's first picture.
int32_t& FirstPicture() {
    static int32_t first = 0;
    return first;
}
// The number after the highest picture "<prefix>NNNNN.png" already written.
int32_t NextFreeNumber(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path base(prefix);
    // The last part of the prefix is the start of the file names, and the part before it is the
    // folder to search.
    const std::string stem = base.filename().string();
    int32_t next = 0;
    std::error_code ec;
    // With the error code passed in, a folder that does not exist yet gives an empty walk instead
    // of an exception, and the numbering starts at 0.
    for (const auto& entry : fs::directory_iterator(base.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stem) || !name.ends_with(".png")) continue;
        // The 4 is the length of ".png": "shot00007.png" with the stem "shot" leaves "00007", so
        // the next free number is 8.
        const std::string digits = name.substr(stem.size(), name.size() - stem.size() - 4);
        int32_t number = 0;
        const auto [ptr, err] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole rest must be a number, so "shot12b.png" is ignored. Gaps are not filled: with
        // pictures 2 and 7 present the answer is 8.
        if (!digits.empty() && err == std::errc() && ptr == digits.data() + digits.size() && number >= next)
            next = number + 1;
    }
    return next;
}

}  // namespace

void CaptureCommands::Register() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "CaptureScreen", "Starts or stops writing every frame of the screen into the capture folder",
        [](const std::vector<engine::ConsoleValue>&) {
            engine::Handle<engine::GameObject>& running = Running();
            if (engine::GameObject* object = running.Get()) {
                // The counter has to be read before the object is destroyed. A capture that began
                // at 8 and stands at 20 has written 12 frames.
                const CapturePictures* pictures = object->GetComponent<CapturePictures>();
                engine::Log::Info(fmt::format("Screen capture stopped: {0} frames in {1}",
                                              pictures ? pictures->i - FirstPicture() : 0, CaptureFiles::Folder()));
                engine::Object::Destroy(object);
                running = {};
                return;
            }
            // A headless run draws nothing: its pictures would be blank.
            const engine::Display* display = engine::Display::Main();
            // Refused before anything is created, so the handle stays empty and the command can be
            // tried again.
            if (!display || display->IsHeadless())
                throw std::runtime_error("a headless run has no window to capture");
            running = engine::GameObject::Create(kObjectName);
            engine::DontDestroyOnLoad(running);
            CapturePictures* pictures = running.Get()->AddComponent<CapturePictures>();
            // A new capture goes on after the pictures of the last one instead
            // of writing over them.
            pictures->i = FirstPicture() = NextFreeNumber(pictures->FileName);
            engine::Log::Info(fmt::format("Screen capture started: {0} from picture {1}", CaptureFiles::Folder(),
                                          pictures->i));
        }));
}
