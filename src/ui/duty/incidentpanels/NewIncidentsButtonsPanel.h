#pragma once
// The bar of the duty screen that announces what needs the player: the
// new-call button with its alert bar (a call rings), the new-incident button
// with its alert bar, a counter of scenes not looked at yet and the icon and
// coloured backing of the oldest of them (a click jumps there), the
// call-return button shown while the incident panel is hidden during a call,
// the view-only management button, the boss-mode toggle (whole city in view,
// clock paused except on EXPERT) and the bottom bar's show and hide.
// "IsShown" of each part is its object's active state. Main thread only.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/duty/scenes/SceneIconImages.h"

class GameManager;
class ProgressData;
class Scene;

class NewIncidentsButtonsPanel {
public:
    NewIncidentsButtonsPanel() = default;
    NewIncidentsButtonsPanel(const NewIncidentsButtonsPanel&) = delete;
    ~NewIncidentsButtonsPanel();

    // Scene references.
    std::shared_ptr<engine::Widget> newIncidentObject, newCallObject, callAlertBar, incidentAlertBar,
        newCallPanelOnHide, bottomBar;
    std::shared_ptr<engine::Button> newCallButton, newIncidentButton, newCallButtonOnHide, viewOnlnyModeButton,
        showHideBot;
    std::shared_ptr<engine::Toggle> bossToggle;
    std::shared_ptr<engine::Image> callAlertBarImage, incidentHologramImage;
    std::shared_ptr<engine::Text> unclickedIncidentsLabel;
    engine::AudioSource NotifySound;
    // Backings: [0] police, [1] fire, [2] medical, [3] scenario event or search.
    std::array<std::shared_ptr<engine::Sprite>, 4> incidentHologramColor;
    SceneIconImages uiSceneIcon;

    // State.
    std::vector<engine::Handle<Scene>> unclickedScenes;
    bool isConversationButtonActive = false;
    bool showHideBotAnimator_IsShown = true;
    engine::Handle<Scene> lastlastScene;
    // The scene the button jumped to last.
    engine::Handle<Scene> lastJumped;
    // New-scene sounds played (the source has no clip in tests).
    int notifySoundsPlayed = 0;

    // Creation (buttons, volume and call-forced subscriptions), then start
    // with the duty controller (may be none).
    void Awake();
    void Start(GameManager* duty);

    void ShowNewConversationButton(float timeout);
    void HideNewConversationButton();
    void SetCallAlertProgressBar(float progress);
    // With the frame time t (clamped to 0..1): fill = (1 - p) + (f - (1 - p)) t.
    void SetCallAlertProgressBar(float progress, float frameTime);
    void StartNewConversationButton();
    void StartNewConversationButtonOnHide();
    void ShowNewConversationButtonOnHide();
    void HideNewConversationButtonOnHide();
    void NotifyNewScene(Scene& scene);
    void RemoveScene(Scene& scene);
    void ShowLastUnseenScene();
    void ViewOnlnyModeButtonOnClick();
    void ActivateManagementButton(int32_t dutyNumber);
    void UnlockBossButton(const ProgressData& progress);
    void BossModeToggle(bool on);
    void ShowHideBotClick();
    void AudioVolumeChanged();
    void UpdateIncidentsLabel();
    // The backing index of a displayed scene type.
    static int BackingIndex(int32_t sceneType);

    bool IsConversationButtonActive() const { return isConversationButtonActive; }
    bool ShowHideBotAnimator_IsShown() const { return showHideBotAnimator_IsShown; }
    bool NewIncidentShown() const { return newIncidentObject && newIncidentObject->activeSelf(); }
    bool NewCallShown() const { return newCallObject && newCallObject->activeSelf(); }
    bool CallReturnShown() const { return newCallPanelOnHide && newCallPanelOnHide->activeSelf(); }

private:
    void RefreshFollowedScene();
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription followed_;
};
