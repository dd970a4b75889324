#pragma once
// Fits screen elements to the safe area, the part of the screen where a
// notch or rounded corners cut nothing off, or fills the strips outside it.
// A desktop window's safe area is the whole window; the developer switch
// `notchTesting` puts the configured test area in its place.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"

struct Notch {
    // The device's safe area in pixels, y from the bottom (or the test area).
    static engine::Rect SafeArea();
    // The screen height outside the safe area, in units of a 1080-pixel screen.
    static float GetOffsetY();
    static float GetOffsetY(int screenHeight, float safeHeight);
};

class NotchCorrecter {
public:
    explicit NotchCorrecter(std::shared_ptr<engine::Widget> element);
    virtual ~NotchCorrecter() = default;

    bool applySafeAreaToBottom = false;
    std::shared_ptr<engine::Widget> rectTransform;
    bool safeAreaWasApplied = false;
    bool blockOnRectTransformDimensionsChange = false;

    // Creation: the orientation manager first when there is none yet, then
    // the fitting; afterwards every size change of the element refits it.
    void Awake();
    void OnEnable();
    void OnRectTransformDimensionsChange();
    void ApplySafeArea();
    virtual void ApplySafeArea(engine::Rect safeArea, bool moveLowerLeft);

protected:
    engine::Vector2 screen_;

private:
    AfterLayoutHook sizeWatch_;
    engine::Vector2 lastSize_{-1, -1};
};

class NotchCorrecterReverse : public NotchCorrecter {
public:
    using NotchCorrecter::NotchCorrecter;
    using NotchCorrecter::ApplySafeArea;
    void ApplySafeArea(engine::Rect safeArea, bool moveLowerLeft) override;
};

class NotchCorrecterReverseBottom : public NotchCorrecter {
public:
    using NotchCorrecter::NotchCorrecter;
    using NotchCorrecter::ApplySafeArea;
    bool forceUsage = false;
    void ApplySafeArea(engine::Rect safeArea, bool moveLowerLeft) override;
};

class NotchCorrecterReverseLeft : public NotchCorrecter {
public:
    using NotchCorrecter::NotchCorrecter;
    using NotchCorrecter::ApplySafeArea;
    void ApplySafeArea(engine::Rect safeArea, bool moveLowerLeft) override;
};

class NotchCorrecterReverseRight : public NotchCorrecter {
public:
    using NotchCorrecter::NotchCorrecter;
    using NotchCorrecter::ApplySafeArea;
    void ApplySafeArea(engine::Rect safeArea, bool moveLowerLeft) override;
};

// Moves its element up by the notch offset when made.
struct RemoveDispatcherButtonNotch {
    static void Awake(engine::Widget& element);
};
