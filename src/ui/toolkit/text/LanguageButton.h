#pragma once
// The toolkit's smallest widgets: a button that switches the language, the
// Escape key as a window's back button, a toggle that shows one of two
// objects, a button that replays a tutorial, and the nudge of an image onto
// whole pixels.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"

class LanguageButton {
public:
    std::shared_ptr<engine::Button> button;
    std::string key;   // a language code
    std::string path;  // read by nothing
    void Start();
    void ChooseLanguage();
};

class EscapeToPrivieWindow {
public:
    std::shared_ptr<engine::Button> b;
    // Watches the Escape key after every layout pass while it lives.
    void Start();
    void Update();

private:
    AfterLayoutHook hook_;
};

class ExclusiveToggle {
public:
    std::shared_ptr<engine::Toggle> toggle;
    std::shared_ptr<engine::Widget> activeWhenOn, activeWhenOff;
    ExclusiveToggle() = default;
    ~ExclusiveToggle();
    ExclusiveToggle(const ExclusiveToggle&) = delete;
    ExclusiveToggle& operator=(const ExclusiveToggle&) = delete;
    // Follows the toggle's changes; the state it has now waits for the first.
    void Awake(const std::shared_ptr<engine::Toggle>& own);
    void Toggled(bool on);

private:
    int listener_ = 0;
};

class ReplayTutorialButton {
public:
    std::shared_ptr<engine::Button> button;
    std::string TutorialToRun;
    void Start();
};

class OnePixelImageReparator {
public:
    explicit OnePixelImageReparator(std::shared_ptr<engine::Image> image) : image_(std::move(image)) {}
    float offset = 0;
    float leftEdge = 0;  // read-out: the image's left edge in world units
    // Tries shifts of −1 to 1 in tenths until the left edge lies within a
    // tenth of a whole unit; `edge` gives the edge for the image as it stands.
    bool Repair(const std::function<float()>& edge);

private:
    std::shared_ptr<engine::Image> image_;
};
