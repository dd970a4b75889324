/*
 * Turns lifecycle hooks into "id.Hook" strings such as "a.Awake", appended to a vector that
 * several components can share, so one list shows how their hooks interleave. Update makes its
 * note before it runs the optional callback, so entries caused by the callback follow it.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string id) : journal_(std::move(journal)), id_(std::move(id)) {}

    std::function<void(Recorder&)> onUpdate;  // extra work inside Update

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(id_ + "." + hook); }
    // Shared ownership lets hooks write even after the test has dropped its own reference.
    std::shared_ptr<Journal> journal_;
    std::string id_;
};

}  // namespace engine::testing
