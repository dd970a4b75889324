#pragma once
// The loading screen's tip of the day: a title, a description and, for a tip
// that has one, a picture of its video; previous and next page through the
// tips (wrapping around), a row of dots marks the tip on screen. A player's
// very first tip is the library's first; later ones are drawn at random.
// The loading screen decides when the panel shows (through ITipsPanel).
// Main thread; fades are routines stepped once per frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/GameStateServices.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class VideoPlayer;
template <class T>
class Handle;
class Image;
class Panel;
class Text;
class Widget;
}  // namespace engine

class SwipeManager;

struct TipDefinition {
    // Its file-name part (without folder and extension) names the tip.
    std::string Id;
    // The video clip's address; empty for a tip without video.
    std::string videoReference;
    // "tips_" and the file-name part of Id.
    std::string KeyName() const;
};

// The packaged library, in order; none (logged) when it cannot be read.
std::vector<TipDefinition> LoadTipLibrary(std::string_view path = "Tips/TipLibrary");

// The dots under the tip, one per tip, the shown one marked.
class PanelIndicatorsManager {
public:
    struct Indicator {
        std::shared_ptr<engine::Image> dot, selectedObj;
        void Select();
        void UnSelect();
    };
    std::shared_ptr<engine::Widget> parent;
    std::vector<Indicator> indicators;
    void Initialize(int count);
    void ClearIndicators();
    void SelectIndicator(int index);
};

class CanvasScalerBaseOnOrientation;
class LoadingScreenBaseOnOrientation;
class ChangeAnchorOnOrientation;
class ChangeFontSizeOrintation;

class TipsManager : public ITipsPanel {
public:
    static constexpr float alphaFactor = 0.035f;

    std::vector<TipDefinition> tips;
    std::shared_ptr<engine::Widget> root;
    std::shared_ptr<engine::Panel> tipCanvasGroup, buttCanvasGroup, tipsSwitchingButtonsGroup;
    std::shared_ptr<engine::Text> tipTitle, tipDescription;
    std::shared_ptr<engine::Image> rawImage;
    std::shared_ptr<engine::Button> previousButton, nextButton;
    PanelIndicatorsManager panelIndicatorsManager;
    // The loading screen's portrait and landscape forms, made with the panel.
    std::unique_ptr<CanvasScalerBaseOnOrientation> canvasScaler;
    std::unique_ptr<LoadingScreenBaseOnOrientation> loadingLayout;
    // A tall screen's tip across its whole width, its text larger.
    std::unique_ptr<ChangeAnchorOnOrientation> tipsPanelAnchors;
    std::unique_ptr<ChangeFontSizeOrintation> tipTextSize;
    int lastTipIdx = -1;
    bool hasVideo = false;
    bool swipingEnable = true;

    // A random index from low to high, both included (tests put theirs).
    std::function<int(int, int)> randomRange;
    // Where a page change runs (the routine runner by default).
    std::function<void(engine::Routine)> startRoutine;

    TipsManager();
    ~TipsManager() override;

    // Builds the panel's widgets under the parent, binds the buttons and makes
    // one dot per tip. Without a call the panel builds itself on the loading
    // screen at the first tip.
    void Build(engine::Widget& parent);
    // Previous and next on the detector's right and left swipes.
    void Start(SwipeManager& detector);

    engine::Routine GetTipClip(int idx) override;
    engine::Routine ShowFirstFrame() override;
    engine::Routine ShowButtons() override;
    engine::Routine ShowSwitchingTipsButtons() override;
    void HideSwitchingTipsButtons() override;
    void HideButtons(bool justLock) override;
    void PlayTipAnimation() override;
    void PauseTipAnimation() override;
    // The player of the tips' clips (made at the first clip, kept across the
    // loading screen's scene changes; tests put theirs).
    engine::VideoPlayer* VideoPlayer();
    engine::VideoPlayer* videoPlayer = nullptr;

    void NextTip();
    void PreviousTip();
    // A page change: fade out, the tip, fade in (29 frames each way).
    engine::Routine ChangeTip(int idx);
    bool IsStartButtonCanvasGroupInteractable() const;

private:
    bool EnsureBuilt();
    void ShowTip(int idx);
    // The video's picture beside the text while the tip has one that shows.
    void ArrangeVideo();
    std::unique_ptr<engine::Handle<engine::GameObject>> videoObject_;
    std::vector<engine::Subscription> swipes_;
};
