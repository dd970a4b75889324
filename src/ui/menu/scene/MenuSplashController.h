#pragma once
// The cover that hides the menu while its scene comes up. At start it shows,
// asks the loading screen to hide and then fades away at 1 opacity unit per
// second; only then does input pass through it, and "Play menu shown" is
// logged (scripts wait for that line before they click).
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Panel;
}  // namespace engine

class MenuSplashController : public engine::Component {
public:
    static constexpr const char* kCanvasName = "MenuSplashCanvas";
    static constexpr int kSortingOrder = 900;

    std::shared_ptr<engine::Canvas> canvasRoot;
    // The cover's group.
    std::shared_ptr<engine::Panel> canvas;

    static MenuSplashController* Create();
    ~MenuSplashController() override;

    void Start() override;
    void OnDestroy() override;

    // A cover is up (made and not yet faded): the menu takes no clicks.
    static bool Covering() { return covering_; }
    bool Faded() const { return faded_; }

private:
    engine::Routine FadeOut();
    static inline bool covering_ = false;
    bool faded_ = false;
};
