#include "engine/render/ReplacementShaders.h"

#include <unordered_map>
#include <utility>

#include "engine/render/Camera.h"

namespace engine {

namespace {
std::unordered_map<std::string, ReplacementShader>& Shaders() {
    static std::unordered_map<std::string, ReplacementShader> shaders;
    return shaders;
}
std::uint64_t g_nextRevision = 0;

struct CameraShader {
    std::weak_ptr<Camera> camera;
    std::string name;
};
std::unordered_map<const Camera*, CameraShader>& CameraShaders() {
    static std::unordered_map<const Camera*, CameraShader> shaders;
    return shaders;
}
}  // namespace

void ReplacementShaders::Register(const std::string& name, std::string fragment) {
    Shaders()[name] = {std::move(fragment), ++g_nextRevision};
}

const ReplacementShader* ReplacementShaders::Find(const std::string& name) {
    const auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : &it->second;
}

void SetCameraReplacementShader(const std::shared_ptr<Camera>& camera, std::optional<std::string> name) {
    if (!camera) return;
    auto& shaders = CameraShaders();
    std::erase_if(shaders, [](const auto& entry) { return entry.second.camera.expired(); });
    if (name)
        shaders[camera.get()] = {camera, std::move(*name)};
    else
        shaders.erase(camera.get());
}

std::optional<std::string> CameraReplacementShaderOf(const Camera& camera) {
    auto& shaders = CameraShaders();
    if (shaders.empty()) return std::nullopt;
    const auto it = shaders.find(&camera);
    if (it == shaders.end() || it->second.camera.lock().get() != &camera) return std::nullopt;
    return it->second.name;
}

}  // namespace engine
