#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {
class Transform;
}  // namespace engine

// Which named elements of the on-site background are shown. Scripts may
// switch them before the side view exists; the side view applies them.
class BackgroundActivation {
public:
    bool operator[](const std::string& name) const;
    void Set(const std::string& name, bool shown);
    void SetChild(const std::string& name, bool shown);
    void SetupBackground(engine::Transform* container);

    engine::Transform* backgroundImagesContainer = nullptr;
    std::optional<std::map<std::string, bool>> preActivate;
};
