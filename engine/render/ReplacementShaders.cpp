/*
 * Keeps two process-wide tables: fragment sources by name, and the name each camera draws with. A
 * camera holds only a name, so the two can be set in either order.
 */
#include "engine/render/ReplacementShaders.h"

#include <unordered_map>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/PerCamera.h"

namespace engine {

namespace {
std::unordered_map<std::string, ReplacementShader>& Shaders() {
    static std::unordered_map<std::string, ReplacementShader> shaders;
    return shaders;
}
std::uint64_t g_nextRevision = 0;

PerCamera<std::string>& CameraShaders() {
    static PerCamera<std::string> shaders;
    return shaders;
}
}  // namespace

void ReplacementShaders::Register(const std::string& name, std::string fragment) {
    // Names share one counter, incremented before use: the first registration gets 1, and
    // registering a name again overwrites its entry with a higher revision.
    Shaders()[name] = {std::move(fragment), ++g_nextRevision};
}

const ReplacementShader* ReplacementShaders::Find(const std::string& name) {
    const auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : &it->second;
}

void SetCameraReplacementShader(const std::shared_ptr<Camera>& camera, std::optional<std::string> name) {
    CameraShaders().Set(camera, std::move(name));
}

std::optional<std::string> CameraReplacementShaderOf(const Camera& camera) { return CameraShaders().Of(camera); }

}  // namespace engine
