#pragma once
// A setting some cameras carry, kept beside them rather than in them: a
// camera that is gone is never answered for, and its entry goes at the next set.
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace engine {

class Camera;

template <class T>
class PerCamera {
public:
    void Set(const std::shared_ptr<Camera>& camera, std::optional<T> value) {
        if (!camera) return;
        std::erase_if(entries_, [](const auto& entry) { return entry.second.camera.expired(); });
        if (value)
            entries_[camera.get()] = {camera, std::move(*value)};
        else
            entries_.erase(camera.get());
    }

    std::optional<T> Of(const Camera& camera) const {
        if (entries_.empty()) return std::nullopt;
        const auto it = entries_.find(&camera);
        if (it == entries_.end() || it->second.camera.lock().get() != &camera) return std::nullopt;
        return it->second.value;
    }

private:
    struct Entry {
        std::weak_ptr<Camera> camera;
        T value;
    };
    std::unordered_map<const Camera*, Entry> entries_;
};

}  // namespace engine
