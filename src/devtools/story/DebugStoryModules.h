#pragma once
// The developer's on-screen list of story modules: the running ones and
// every module of the game with its state and running events, on its own
// canvas. It is shown while the configuration's printActiveStoryModules is
// set and rewritten at each module's duty start and when the duty time runs out.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/updates/SceneSingleton.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class DebugStoryModules : public SceneSingleton<DebugStoryModules> {
public:
    static constexpr const char* kCanvasName = "DebugStoryModules";
    // Made with the gameplay scene.
    static DebugStoryModules* Build();

    void Start() override;
    void OnDestroy() override;

    // Rewrites the list (nothing while the setting is off).
    void PrintActiveSM();
    // The console's toggle: shows or hides the list and sets the setting.
    void Toggle();
    bool Shown() const;
    const std::string& ShownText() const;

private:
    void Show(bool shown);

    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Text> text;
    std::vector<engine::Subscription> subscriptions;
};
