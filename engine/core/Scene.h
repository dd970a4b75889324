#pragma once
// A loaded scene: a name and the root objects built into it. Scene objects stay
// valid (IsLoaded() false) after they are unloaded, until the engine is reset.
#include <string>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
struct SceneGraph;
}

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    // Distinguishes two loads of the same scene.
    int handle() const { return handle_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // In sibling order; objects marked for destruction included until they go.
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }

private:
    friend struct detail::SceneGraph;
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
