#pragma once
// Layouts that differ between portrait and landscape: each component changes
// one aspect of an element (offsets, anchors, size, visibility, sprite, font
// size, scaling) to its portrait or landscape form, at its start and on every
// orientation change while it lives. Widths W are those of the named parent
// or canvas as of the last layout pass.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

class ScreenOrientationBehavior {
public:
    virtual ~ScreenOrientationBehavior() = default;
    // Applies the current orientation and follows the changes.
    void Start();
    void InvokeOnOrientation(ScreenOrientation orientation);
    virtual void OnPortraitOrientation() = 0;
    virtual void OnLandscapeOrientation() = 0;

private:
    engine::Subscription changed_;
};

// Re-applies a layout while landscape whenever the watched rectangle's size
// has changed, first at once and then every `interval` seconds of real time.
class LandscapeSizeWatch {
public:
    void Start(engine::Widget* watched, float interval, std::function<void()> apply);
    void Stop() { hook_.Stop(); }
    bool running() const { return hook_.running(); }
    engine::Vector2 lastSize;

private:
    AfterLayoutHook hook_;
    double next_ = 0;
};

bool SizesEqual(engine::Vector2 a, engine::Vector2 b);
engine::Vector2 SizeOf(const engine::Widget& w);

// A side or middle panel of a wide screen.
class ScalePanelBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit ScalePanelBaseOnOrientation(std::shared_ptr<engine::Widget> own) : rect(std::move(own)) {}
    std::shared_ptr<engine::Widget> rect;
    engine::Widget* parent = nullptr;
    bool leftPanel = false, middlePanel = false;
    float defaultOffsetX = 30;
    bool dontUseVerticalOffset = false;
    float defaultOffsetUp = 0, defaultOffsetBottom = 0;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
    void ApplyLandscape();

private:
    LandscapeSizeWatch watch_;
};

class ActiveObjectOnOrientation : public ScreenOrientationBehavior {
public:
    std::shared_ptr<engine::Widget> objectToActive;
    bool activeOnLandScape = true;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// Anchors from a template rectangle of each orientation.
class ChangeAnchorOnOrientation : public ScreenOrientationBehavior {
public:
    bool menuAlwayWork = false, changeAnchorMin = true;
    std::shared_ptr<engine::Widget> changeRectTransform;
    engine::Vector2 portraitAnchorMin, portraitAnchorMax, landscapeAnchorMin, landscapeAnchorMax;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;

private:
    bool Works() const;
};

class ChangeSizeOnOrientation : public ScreenOrientationBehavior {
public:
    std::shared_ptr<engine::Widget> changeRectTransform;
    engine::Vector2 portraitSize, portraitPosition, landscapeSize, landscapePosition;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

class ChangeFontSizeOrintation : public ScreenOrientationBehavior {
public:
    std::shared_ptr<engine::Text> text;
    float fontSizePortrait = 24, fontSizeLandscape = 24;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

class LandScapeOffset : public ScreenOrientationBehavior {
public:
    static constexpr float LandscapeOffset = 20;
    explicit LandScapeOffset(std::shared_ptr<engine::Widget> own) : rect(std::move(own)) {}
    std::shared_ptr<engine::Widget> rect;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;

private:
    void Remember();
    bool remembered_ = false;
    float left_ = 0, right_ = 0;
};

// The main menu's logo and menu: side by side with the wall in landscape.
class MainMenuBaseOnOrientation : public ScreenOrientationBehavior {
public:
    engine::Widget* parentCanvasTransform = nullptr;
    std::shared_ptr<engine::Widget> logoTransform, menuTransform;
    engine::Vector2 lastSizeDelta;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;

private:
    void ApplyLandscape();
    LandscapeSizeWatch watch_;
};

// Margins applied where they are above 0; (top, bottom, left, right).
class MarginSetterBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit MarginSetterBaseOnOrientation(std::shared_ptr<engine::Widget> own) : rect(std::move(own)) {}
    std::shared_ptr<engine::Widget> rect;
    float portraitTop = 0, portraitBottom = 0, portraitLeft = 0, portraitRight = 0;
    float landscapeTop = 0, landscapeBottom = 0, landscapeLeft = 0, landscapeRight = 0;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;

private:
    void Apply(float top, float bottom, float left, float right);
};

class PopUpHolderBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit PopUpHolderBaseOnOrientation(std::shared_ptr<engine::Widget> own) : rect(std::move(own)) {}
    std::shared_ptr<engine::Widget> rect;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

class SelectSpriteBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit SelectSpriteBaseOnOrientation(std::shared_ptr<engine::Image> own) : image(std::move(own)) {}
    std::shared_ptr<engine::Image> image;
    std::shared_ptr<engine::Sprite> portraitSprite, landscapeSprite;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// A scaled canvas follows the screen's width in portrait, its height in landscape.
class CanvasScalerBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit CanvasScalerBaseOnOrientation(std::shared_ptr<engine::Canvas> own) : canvas(std::move(own)) {}
    std::shared_ptr<engine::Canvas> canvas;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};
