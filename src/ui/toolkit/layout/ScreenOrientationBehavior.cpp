/*
 * Switches screen elements between a portrait and a landscape form. Start applies the current
 * orientation and then subscribes to changes; both routes go through InvokeOnOrientation, which
 * reduces the orientations to two virtual handlers. Layouts whose offsets depend on a parent's
 * width also run a LandscapeSizeWatch, started by the landscape handler and stopped by the
 * portrait one. Some layouts remember the element's original values on first use, before they
 * write anything, so that portrait can restore them.
 */
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "foundation/ui/DisplaySettings.h"
#include "foundation/maths/RectTransformExtensions.h"

using namespace RectTransformExtensions;

// The handler runs inside this call, so the layout's fields must be set beforehand. The
// subscription captures this, so the object must stay at its address while subscribed.
void ScreenOrientationBehavior::Start() {
    InvokeOnOrientation(DeviceOrientationManager::CurrentOrientation());
    changed_ = DeviceOrientationManager::OnScreenOrientationChanged.Subscribe(
        [this](ScreenOrientation o) { InvokeOnOrientation(o); });
}

void ScreenOrientationBehavior::InvokeOnOrientation(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown: OnPortraitOrientation(); return;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight: OnLandscapeOrientation(); return;
        // An orientation outside the four known ones is logged and still gets a layout, the
        // portrait one.
        default:
            engine::Log::Error("Orientation is unknown");
            OnPortraitOrientation();
    }
}

bool SizesEqual(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Compares the squared distance, so sizes less than 0.00001 apart count as equal. From 128
    // upwards neighbouring floats lie further apart than that, and the test amounts to exact
    // equality.
    return dx * dx + dy * dy < 1e-10f;
}

engine::Vector2 SizeOf(const engine::Widget& w) {
    // Takes the laid-out rectangle, not sizeDelta, which for a stretched element is merely the
    // difference from its parent.
    const engine::Rect r = w.canvasRect();
    return {r.width, r.height};
}

// The watched pointer is not owned and must outlive the running watch. The apply callback has to
// store the new size in lastSize; otherwise the sizes would still differ and it would run again at
// each check.
void LandscapeSizeWatch::Start(engine::Widget* watched, float interval, std::function<void()> apply) {
    next_ = 0;
    hook_ = AfterLayoutHook([this, watched, interval, apply = std::move(apply)] {
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        if (now < next_ || !watched) return;
        // The time moves on even when the size is unchanged. With an interval of 10, a check at
        // second 3 means that a resize at second 4 is noticed at second 13 or just after.
        next_ = now + interval;
        if (!SizesEqual(SizeOf(*watched), lastSize)) apply();
    });
}

// ---- ScalePanelBaseOnOrientation

void ScalePanelBaseOnOrientation::OnPortraitOrientation() {
    // Stopped before the offsets are written, or a later landscape refit would overwrite the
    // portrait ones.
    watch_.Stop();
    if (!rect) return;
    SetRight(*rect, defaultOffsetX);
    SetLeft(*rect, defaultOffsetX);
    if (!dontUseVerticalOffset) {
        SetTop(*rect, defaultOffsetUp);
        SetBottom(*rect, defaultOffsetBottom);
    }
}

void ScalePanelBaseOnOrientation::OnLandscapeOrientation() {
    watch_.Stop();
    ApplyLandscape();
    // ApplyLandscape has just recorded the parent's size, so the watch's first check does nothing
    // unless layout has changed that size since.
    watch_.Start(parent, 10.0f, [this] { ApplyLandscape(); });
}

// Insets are measured from the parent's edges. For a parent 1000 wide, a middle panel spans 330 to
// 670, a left panel defaultOffsetX to 350, and a right panel 650 to 980. middlePanel takes
// precedence over leftPanel, and the right panel alone gets new top and bottom offsets here.
void ScalePanelBaseOnOrientation::ApplyLandscape() {
    if (!rect || !parent) return;
    const float w = SizeOf(*parent).x;
    if (middlePanel) {
        SetLeft(*rect, 0.33f * w);
        SetRight(*rect, 0.33f * w);
    } else {
        const float r = w - 0.35f * w;
        if (leftPanel) {
            SetRight(*rect, r);
            SetLeft(*rect, defaultOffsetX);
        } else {
            SetLeft(*rect, r);
            SetRight(*rect, 20);
            SetBottom(*rect, 20);
            SetTop(*rect, 20);
        }
    }
    watch_.lastSize = SizeOf(*parent);
}

// ---- the smaller ones

void ActiveObjectOnOrientation::OnPortraitOrientation() {
    // With activeOnLandScape false the roles swap: the object shows in portrait and hides in
    // landscape.
    if (objectToActive) objectToActive->SetActive(!activeOnLandScape);
}
void ActiveObjectOnOrientation::OnLandscapeOrientation() {
    if (objectToActive) objectToActive->SetActive(activeOnLandScape);
}

// The target is tested first, so the handlers may use it once this returns true. menuAlwayWork
// bypasses the configuration switch, which is read anew at each turn.
bool ChangeAnchorOnOrientation::Works() const {
    return changeRectTransform &&
           (menuAlwayWork || DevSection<DevConfig>().changeSizeOnOrientationAndChangeAnchorOnOrientation);
}
void ChangeAnchorOnOrientation::OnPortraitOrientation() {
    if (!Works()) return;
    changeRectTransform->SetAnchors(portraitAnchorMin, portraitAnchorMax);
}
void ChangeAnchorOnOrientation::OnLandscapeOrientation() {
    if (!Works()) return;
    // With changeAnchorMin off, landscape moves the upper anchor alone, while portrait sets both.
    if (changeAnchorMin) changeRectTransform->SetAnchorMin(landscapeAnchorMin);
    changeRectTransform->SetAnchorMax(landscapeAnchorMax);
}

void ChangeSizeOnOrientation::OnPortraitOrientation() {
    if (!changeRectTransform || !DevSection<DevConfig>().changeSizeOnOrientationAndChangeAnchorOnOrientation)
        return;
    // Size and position change together under the one switch; there is no per-element bypass as in
    // ChangeAnchorOnOrientation.
    changeRectTransform->SetSizeDelta(portraitSize);
    changeRectTransform->SetAnchoredPosition(portraitPosition);
}
void ChangeSizeOnOrientation::OnLandscapeOrientation() {
    if (!changeRectTransform || !DevSection<DevConfig>().changeSizeOnOrientationAndChangeAnchorOnOrientation)
        return;
    changeRectTransform->SetSizeDelta(landscapeSize);
    changeRectTransform->SetAnchoredPosition(landscapePosition);
}

// A Chromebook keeps the sizes its layout was made with.
void ChangeFontSizeOrintation::OnPortraitOrientation() {
    if (text && !ChromeBook::IsChromeBook()) text->SetFontSize(fontSizePortrait);
}
void ChangeFontSizeOrintation::OnLandscapeOrientation() {
    if (text && !ChromeBook::IsChromeBook()) text->SetFontSize(fontSizeLandscape);
}

// Both handlers call this before they write. If the screen starts in landscape, remembering later
// would store the landscape offset as the portrait one. Without a rect nothing is marked, so one
// assigned later is still remembered.
void LandScapeOffset::Remember() {
    if (remembered_ || !rect) return;
    remembered_ = true;
    left_ = OffsetMin(*rect).x;
    // OffsetMax is negative for an edge inside the parent, so -30 is kept as a right margin of 30,
    // the form SetRight takes.
    right_ = -OffsetMax(*rect).x;
}
void LandScapeOffset::OnPortraitOrientation() {
    Remember();
    if (!rect) return;
    SetLeft(*rect, left_);
    SetRight(*rect, right_);
}
void LandScapeOffset::OnLandscapeOrientation() {
    Remember();
    if (!rect) return;
    SetLeft(*rect, LandscapeOffset);
    SetRight(*rect, LandscapeOffset);
}

void MainMenuBaseOnOrientation::OnPortraitOrientation() {
    // The watch has to end first, or its next refit would bring the landscape offsets back.
    watch_.Stop();
    for (const auto& t : {logoTransform, menuTransform}) {
        if (!t) continue;
        SetLeft(*t, 0);
        SetRight(*t, 0);
    }
}
void MainMenuBaseOnOrientation::ApplyLandscape() {
    if (!parentCanvasTransform) return;
    const float w = SizeOf(*parentCanvasTransform).x;
    for (const auto& t : {logoTransform, menuTransform}) {
        if (!t) continue;
        SetLeft(*t, 80);
        // On a canvas 1000 wide the right inset is 600, so within a parent of that width the
        // element spans 80 to 400.
        SetRight(*t, w - 0.4f * w);
    }
    lastSizeDelta = SizeOf(*parentCanvasTransform);
    // The watch compares against its own copy; without this line it would refit at each one-second
    // check.
    watch_.lastSize = lastSizeDelta;
}
void MainMenuBaseOnOrientation::OnLandscapeOrientation() {
    watch_.Stop();
    ApplyLandscape();
    watch_.Start(parentCanvasTransform, 1.0f, [this] { ApplyLandscape(); });
}

// A value of 0 or less means leave that side alone. With a left margin of 40 for portrait and 0
// for landscape, the 40 therefore stays after a turn to landscape.
void MarginSetterBaseOnOrientation::Apply(float top, float bottom, float left, float right) {
    if (!rect) return;
    if (top > 0) SetTop(*rect, top);
    if (bottom > 0) SetBottom(*rect, bottom);
    if (left > 0) SetLeft(*rect, left);
    if (right > 0) SetRight(*rect, right);
}
void MarginSetterBaseOnOrientation::OnPortraitOrientation() {
    Apply(portraitTop, portraitBottom, portraitLeft, portraitRight);
}
void MarginSetterBaseOnOrientation::OnLandscapeOrientation() {
    Apply(landscapeTop, landscapeBottom, landscapeLeft, landscapeRight);
}

void PopUpHolderBaseOnOrientation::OnPortraitOrientation() {
    if (!rect) return;
    SetLeft(*rect, 0);
    SetRight(*rect, 0);
}
void PopUpHolderBaseOnOrientation::OnLandscapeOrientation() {
    if (!rect) return;
    // Within a parent 1280 wide this leaves the holder 740.
    SetLeft(*rect, 270);
    SetRight(*rect, 270);
}

void SelectSpriteBaseOnOrientation::OnPortraitOrientation() {
    if (image) image->SetSprite(portraitSprite);
}
void SelectSpriteBaseOnOrientation::OnLandscapeOrientation() {
    if (image) image->SetSprite(landscapeSprite);
}

// Sets the mode and the reference size; which screen side drives the scale is left to the
// orientation handlers.
void CanvasScalerBaseOnOrientation::ScaleWithScreen() {
    if (!canvas) return;
    canvas->scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    canvas->scaler.referenceResolution = kReferenceResolution;
}

void OrientationLayouts::ScaleCanvas(std::shared_ptr<engine::Canvas> canvas) {
    // The layout is owned by layouts_ through a unique_ptr, so this reference stays valid when the
    // vector grows. Start comes last and sets the matched side at once.
    auto& scaler = Add<CanvasScalerBaseOnOrientation>(std::move(canvas));
    scaler.ScaleWithScreen();
    scaler.Start();
}

void CanvasScalerBaseOnOrientation::OnPortraitOrientation() {
    // 0 matches the width: a window 720 wide scales the 1280 reference by 0.5625.
    if (canvas) canvas->scaler.matchWidthOrHeight = 0;
}
void CanvasScalerBaseOnOrientation::OnLandscapeOrientation() {
    // 1 matches the height: a window 1080 high scales the 720 reference by 1.5.
    if (canvas) canvas->scaler.matchWidthOrHeight = 1;
}

// ---- fitted rectangles

AspectRatioFitter::AspectRatioFitter(std::shared_ptr<engine::Widget> own)
    : rect(std::move(own)), hook_([this] { Apply(); }) {}

void AspectRatioFitter::Apply() {
    // Written ahead of the early returns, so that switching the mode to None also clears the mark.
    if (rect) rect->coversParent = aspectMode == AspectMode::EnvelopeParent;
    if (!rect || aspectMode == AspectMode::None || aspectRatio <= 0) return;
    const engine::Widget* parent = rect->parent();
    if (!parent) return;
    const engine::Vector2 size = SizeOf(*parent);
    // A parent that has no size yet cannot be covered; a later layout pass fits the rectangle
    // then.
    if (size.x <= 0 || size.y <= 0) return;
    // The smallest rectangle of the ratio that covers the parent.
    engine::Vector2 fitted{size.x, size.x / aspectRatio};
    // Width is tried first. For a parent of 1000 by 900 at 16:9 that gives a height of 562.5, too
    // low, so the height leads and the result is 1600 by 900.
    if (fitted.y < size.y) fitted = {size.y * aspectRatio, size.y};
    const engine::Vector2 delta = fitted - size;
    // The hook runs this after layout passes, so a rectangle that already fits must be left
    // untouched, or it would be written and laid out again each time.
    if (rect->anchorMin == engine::Vector2{0, 0} && rect->anchorMax == engine::Vector2{1, 1} &&
        SizesEqual(rect->sizeDelta, delta) && SizesEqual(rect->anchoredPosition, {0, 0}))
        return;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // With the anchors stretched over the parent, sizeDelta is added to the parent's size; in the
    // example above it is 600 by 0.
    rect->SetSizeDelta(delta);
    // Settled now, so that the frame already drawn after this pass shows it.
    engine::LayoutWidget(*rect, parent->canvasRect());
}

void AspectRatioFilterBaseOnOrientation::OnPortraitOrientation() {
    if (!fitter) return;
    fitter->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    fitter->aspectRatio = VIDEO_WIDTH / VIDEO_HEIGHT;
    // Fits at once instead of waiting for the fitter's hook to run after the next layout pass.
    fitter->Apply();
}
void AspectRatioFilterBaseOnOrientation::OnLandscapeOrientation() {
    if (!fitter) return;
    fitter->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    fitter->aspectRatio = VIDEO_HEIGHT / VIDEO_WIDTH;
    fitter->Apply();
}

void BackBtnBaseOnOrientation::OnPortraitOrientation() {
    if (backBtnText) backBtnText->SetActive(false);
    // Narrowed to the arrow's width now that the label is hidden; the height is kept.
    if (rect) rect->SetSizeDelta({45, rect->sizeDelta.y});
}
void BackBtnBaseOnOrientation::OnLandscapeOrientation() {
    if (backBtnText) backBtnText->SetActive(true);
    if (rect) rect->SetSizeDelta({300, rect->sizeDelta.y});
}

std::shared_ptr<engine::Sprite> BackImage::HalfTurned(const engine::Sprite* upright) {
    if (!upright || !upright->texture) return nullptr;
    auto* source = dynamic_cast<engine::Texture2D*>(upright->texture.get());
    // Pixels of an unreadable texture cannot be fetched; the null result makes BackImage show the
    // upright sprite in landscape too.
    if (!source || !source->isReadable()) return nullptr;
    const int w = source->width(), h = source->height();
    std::vector<engine::Color32> pixels = source->GetPixels32();
    // The sides are widened before multiplying so that the product cannot overflow int. A pixel
    // count that does not match them would make the reversal meaningless.
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return nullptr;
    // A half turn about the axis out of the screen: each pixel goes to the one
    // mirrored through the middle, which reverses the rows and each row.
    std::reverse(pixels.begin(), pixels.end());
    // The turned pixels go into a new texture, so other users of the source see no change.
    auto turned = std::make_shared<engine::Texture2D>(w, h);
    turned->SetPixels32(pixels);
    turned->Apply();
    const engine::Rect r = upright->rect;
    // The sprite's rectangle and pivot are mirrored too. In a 100 by 50 texture, a 30 by 20
    // rectangle at (10, 5) moves to (60, 25), and a pivot of (0.25, 0) becomes (0.75, 1).
    auto sprite = engine::Sprite::Create(
        turned, engine::Rect{static_cast<float>(w) - r.x - r.width, static_cast<float>(h) - r.y - r.height, r.width, r.height},
        {1 - upright->pivot.x, 1 - upright->pivot.y}, upright->pixelsPerUnit);
    sprite->name = upright->name;
    return sprite;
}

void BackImage::Remember() {
    if (remembered_ || !image) return;
    // Marked even if the turning fails, so the pixel work is tried once. A sprite given to the
    // image later is not picked up and is replaced at the next turn.
    remembered_ = true;
    upright_ = image->sprite;
    turned_ = HalfTurned(upright_.get());
}
void BackImage::OnPortraitOrientation() {
    Remember();
    if (image) image->SetSprite(upright_);
}
void BackImage::OnLandscapeOrientation() {
    Remember();
    if (image) image->SetSprite(turned_ ? turned_ : upright_);
}

void DutySummaryBaseOnOrientation::OnPortraitOrientation() {
    if (activationButtonsHolder) activationButtonsHolder->SetActive(true);
    if (incidentPanelRectTransform) {
        SetLeft(*incidentPanelRectTransform, 20);
        SetRight(*incidentPanelRectTransform, 20);
        SetTop(*incidentPanelRectTransform, 150);
    }
    if (summaryRectTransform) {
        SetLeft(*summaryRectTransform, 20);
        SetRight(*summaryRectTransform, 20);
        SetTop(*summaryRectTransform, 166);
    }
}
void DutySummaryBaseOnOrientation::OnLandscapeOrientation() {
    if (activationButtonsHolder) activationButtonsHolder->SetActive(false);
    // Without a canvas the width counts as 0, and the insets derived from it become 0.
    const float w = canvasRectTransform ? SizeOf(*canvasRectTransform).x : 0;
    if (incidentPanelRectTransform) {
        SetLeft(*incidentPanelRectTransform, 20);
        // On a canvas 1000 wide the incident panel spans 20 to 650 and the summary 670 to 980,
        // which leaves a gap of 20.
        SetRight(*incidentPanelRectTransform, 0.35f * w);
        SetTop(*incidentPanelRectTransform, 120);
        // Both parts are switched on because the buttons that choose between them are hidden here.
        // Portrait leaves their active state as it finds it.
        incidentPanelRectTransform->SetActive(true);
    }
    if (summaryRectTransform) {
        SetLeft(*summaryRectTransform, w - 0.33f * w);
        SetRight(*summaryRectTransform, 20);
        SetTop(*summaryRectTransform, 146);
        summaryRectTransform->SetActive(true);
    }
}

GridLayoutAlignmentBaseOnOrientation::GridLayoutAlignmentBaseOnOrientation(std::shared_ptr<engine::Widget> own)
    : rect(std::move(own)), hook_([this] {
          if (!rect) return;
          const engine::Vector2 size = SizeOf(*rect);
          // lastSize_ starts at -1, so the first layout pass with a real size fits the cells.
          if (SizesEqual(size, lastSize_)) return;
          lastSize_ = size;
          FitCells();
      }) {}

void GridLayoutAlignmentBaseOnOrientation::FitCells() {
    if (!canvasRectTransform || !gridLayout) return;
    const float w = SizeOf(*canvasRectTransform).x;
    const float share = DeviceOrientationManager::IsCurrentOrientationPortrait() ? 1.0f : 0.25f;
    // The 5 is taken off after the share: a canvas 1200 wide gives cells of 1195 in portrait and
    // 295 in landscape. The cell height is kept.
    gridLayout->SetCellSize({w * share - 5, gridLayout->cellSize.y});
}
// The cells are fitted on a turn too: a rectangle that keeps its size across
// the turn would keep the other shape's columns.
void GridLayoutAlignmentBaseOnOrientation::OnPortraitOrientation() {
    if (gridLayout) gridLayout->SetChildAlignment(engine::TextAnchor::UpperLeft);
    // A negative lastSize_ means that no layout pass has been seen yet; the hook will fit the
    // cells when one comes.
    if (lastSize_.x >= 0) FitCells();
}
void GridLayoutAlignmentBaseOnOrientation::OnLandscapeOrientation() {
    if (gridLayout) gridLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    if (lastSize_.x >= 0) FitCells();
}

// Two single-precision values of the layout's portrait form, kept as they are.
void LoadingScreenBaseOnOrientation::OnPortraitOrientation() {
    if (tipsPanelRectTransform) SetBottom(*tipsPanelRectTransform, 78.273773f);
    if (buttonsLayoutElement) buttonsLayoutElement->SetMinHeight(70);
    if (startButtonRectTransform) startButtonRectTransform->SetSizeDelta({startButtonRectTransform->sizeDelta.x,
                                                                          78.273788f});
}
void LoadingScreenBaseOnOrientation::OnLandscapeOrientation() {
    // The three parts are independent, and a missing one is skipped. The start button changes in
    // height alone.
    if (tipsPanelRectTransform) SetBottom(*tipsPanelRectTransform, 100);
    if (buttonsLayoutElement) buttonsLayoutElement->SetMinHeight(100);
    if (startButtonRectTransform) startButtonRectTransform->SetSizeDelta({startButtonRectTransform->sizeDelta.x, 100});
}

void ObjScaleBaseOnOrientation::Apply(float scale) {
    if (!rect) return;
    if (!remembered_) {
        remembered_ = true;
        // Taken before the first write, so the scale always works from the full size. A 200 by 100
        // rectangle becomes 100 by 50 and stays so if landscape is applied twice, instead of
        // halving again.
        fullSize_ = rect->sizeDelta;
    }
    rect->SetSizeDelta(fullSize_ * scale);
}
void ObjScaleBaseOnOrientation::OnPortraitOrientation() { Apply(1); }
void ObjScaleBaseOnOrientation::OnLandscapeOrientation() { Apply(kLandscapeScale); }

void SelectVideoBaseOnOrientation::OnPortraitOrientation() {
    // Swaps the clip and nothing more; playback is not started here. The player is not owned and
    // must outlive this layout.
    if (player) player->clip = portraitVideo;
}
void SelectVideoBaseOnOrientation::OnLandscapeOrientation() {
    if (player) player->clip = landScapeVideo;
}
