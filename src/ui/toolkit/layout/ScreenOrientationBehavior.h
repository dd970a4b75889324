#pragma once
// Layouts that differ between portrait and landscape: each component changes
// one aspect of an element (offsets, anchors, size, visibility, sprite, font
// size, scaling, grid alignment, video clip) to its portrait or landscape form, at its start and on every
// orientation change while it lives. Widths W are those of the named parent
// or canvas as of the last layout pass.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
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
    // The size the screens are laid out for: a tall window shows a screen's
    // whole width, smaller, with room to spare below.
    static constexpr engine::Vector2 kReferenceResolution{1280, 720};
    explicit CanvasScalerBaseOnOrientation(std::shared_ptr<engine::Canvas> own) : canvas(std::move(own)) {}
    std::shared_ptr<engine::Canvas> canvas;
    // Scales the canvas with the screen from the reference size.
    void ScaleWithScreen();
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// Keeps a rectangle at a width-to-height ratio. Envelope parent: centred on
// its parent and just large enough to cover it whole (a video that fills the
// screen without bars), and marked as covering it, so a clipping parent's
// cut is meant; none leaves the rectangle alone.
class AspectRatioFitter {
public:
    enum class AspectMode { None, EnvelopeParent };
    explicit AspectRatioFitter(std::shared_ptr<engine::Widget> own);
    AspectRatioFitter(const AspectRatioFitter&) = delete;
    AspectRatioFitter& operator=(const AspectRatioFitter&) = delete;
    std::shared_ptr<engine::Widget> rect;
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    // Fits the rectangle to its parent's size as of the last layout pass;
    // every later pass fits it again.
    void Apply();

private:
    AfterLayoutHook hook_;
};

// A full-screen video's picture: covers the screen at the clip's shape of
// each orientation.
class AspectRatioFilterBaseOnOrientation : public ScreenOrientationBehavior {
public:
    static constexpr float VIDEO_WIDTH = 1080, VIDEO_HEIGHT = 1920;
    explicit AspectRatioFilterBaseOnOrientation(std::shared_ptr<AspectRatioFitter> own) : fitter(std::move(own)) {}
    std::shared_ptr<AspectRatioFitter> fitter;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// A back button: an arrow alone in portrait, the arrow with its label in landscape.
class BackBtnBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit BackBtnBaseOnOrientation(std::shared_ptr<engine::Widget> own) : rect(std::move(own)) {}
    std::shared_ptr<engine::Widget> rect;
    std::shared_ptr<engine::Widget> backBtnText;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// A background turned a half turn in landscape: the picture shown then is its
// upright one with the pixels turned about the middle (made once, from the
// first picture the image shows; a picture that cannot be read stays upright).
class BackImage : public ScreenOrientationBehavior {
public:
    explicit BackImage(std::shared_ptr<engine::Image> own) : image(std::move(own)) {}
    std::shared_ptr<engine::Image> image;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
    // The upright picture's half-turned form (null for none or an unreadable one).
    static std::shared_ptr<engine::Sprite> HalfTurned(const engine::Sprite* upright);

private:
    void Remember();
    bool remembered_ = false;
    std::shared_ptr<engine::Sprite> upright_, turned_;
};

// The end-of-duty summary: stacked in portrait, where buttons switch its
// parts; side by side in landscape.
class DutySummaryBaseOnOrientation : public ScreenOrientationBehavior {
public:
    engine::Widget* canvasRectTransform = nullptr;
    std::shared_ptr<engine::Widget> activationButtonsHolder, incidentPanelRectTransform, summaryRectTransform;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// A grid of one column in portrait, four in landscape, its cells as wide as
// the canvas allows.
class GridLayoutAlignmentBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit GridLayoutAlignmentBaseOnOrientation(std::shared_ptr<engine::Widget> own);
    GridLayoutAlignmentBaseOnOrientation(const GridLayoutAlignmentBaseOnOrientation&) = delete;
    GridLayoutAlignmentBaseOnOrientation& operator=(const GridLayoutAlignmentBaseOnOrientation&) = delete;
    std::shared_ptr<engine::Widget> rect;  // the grid's own rectangle, whose size is watched
    engine::Widget* canvasRectTransform = nullptr;
    engine::GridLayoutGroup* gridLayout = nullptr;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
    // The cell width of the current orientation; called when the size changes.
    void FitCells();

private:
    AfterLayoutHook hook_;
    engine::Vector2 lastSize_{-1, -1};
};

// The loading screen's tips panel and start button, a little lower in portrait.
class LoadingScreenBaseOnOrientation : public ScreenOrientationBehavior {
public:
    std::shared_ptr<engine::Widget> tipsPanelRectTransform, buttonsLayoutElement, startButtonRectTransform;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// A fixed-size rectangle at half its size in landscape: its full size is the
// one it has the first time it is used, and what it holds stretched follows.
class ObjScaleBaseOnOrientation : public ScreenOrientationBehavior {
public:
    static constexpr float kLandscapeScale = 0.5f;
    explicit ObjScaleBaseOnOrientation(std::shared_ptr<engine::Widget> own) : rect(std::move(own)) {}
    std::shared_ptr<engine::Widget> rect;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;

private:
    void Apply(float scale);
    bool remembered_ = false;
    engine::Vector2 fullSize_;
};

// A video made in a tall and a wide cut.
class SelectVideoBaseOnOrientation : public ScreenOrientationBehavior {
public:
    explicit SelectVideoBaseOnOrientation(engine::VideoPlayer* own) : player(own) {}
    engine::VideoPlayer* player = nullptr;
    std::shared_ptr<engine::VideoClip> portraitVideo, landScapeVideo;
    void OnPortraitOrientation() override;
    void OnLandscapeOrientation() override;
};

// The orientation layouts of one screen, living with its object: each is
// started once its fields are set.
class OrientationLayouts : public engine::Component {
public:
    template <class T, class... A>
    T& Add(A&&... args) {
        auto layout = std::make_unique<T>(std::forward<A>(args)...);
        T& added = *layout;
        layouts_.push_back(std::move(layout));
        return added;
    }
    // A screen's canvas scaled from the reference size, as CanvasScalerBaseOnOrientation does.
    void ScaleCanvas(std::shared_ptr<engine::Canvas> canvas);
    size_t size() const { return layouts_.size(); }

private:
    std::vector<std::unique_ptr<ScreenOrientationBehavior>> layouts_;
};
