/*
 * Runs the duty screen's announcements of new calls and new incidents. Awake ties the buttons, the
 * boss toggle and the outside events to the panel's methods, so the widgets must be assigned
 * before it runs. NotifyNewScene and RemoveScene keep the list of unseen scenes in order of
 * arrival. The label, the scene icon and its backing follow from that list, with the front scene
 * watched for icon changes.
 */
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"

#include <algorithm>

#include "app/state/LEManager.h"
#include "app/audio/AudioMixer.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "calls/window/CallWindow.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/duty/TimeController.h"
#include "model/game/ProgressData.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "model/duty/DutyServices.h"

namespace {
// Accepts a widget that was never assigned, so callers needn't check.
void SetShown(const std::shared_ptr<engine::Widget>& object, bool shown) {
    if (object) object->SetActive(shown);
}
IncidentInfo* Panel() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}
}  // namespace

NewIncidentsButtonsPanel::~NewIncidentsButtonsPanel() = default;

void NewIncidentsButtonsPanel::Awake() {
    // The handlers hold a bare pointer to the panel, so it has to outlive the buttons' use of
    // them. An unassigned button is skipped.
    if (newIncidentButton) ButtonAssignment::Assign(*newIncidentButton, [this] { ShowLastUnseenScene(); });
    if (newCallButton) ButtonAssignment::Assign(*newCallButton, [this] { StartNewConversationButton(); });
    if (newCallButtonOnHide)
        ButtonAssignment::Assign(*newCallButtonOnHide, [this] { StartNewConversationButtonOnHide(); });
    if (viewOnlnyModeButton)
        ButtonAssignment::Assign(*viewOnlnyModeButton, [this] { ViewOnlnyModeButtonOnClick(); });
    if (showHideBot) ButtonAssignment::Assign(*showHideBot, [this] { ShowHideBotClick(); });
    if (bossToggle) {
        // Clears the toggle first, so BossModeToggle is its only listener.
        bossToggle->onValueChanged.RemoveAllListeners();
        bossToggle->onValueChanged.AddListener([this](bool on) { BossModeToggle(on); });
    }
    subscriptions_.push_back(AudioMixer::MainVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    subscriptions_.push_back(AudioMixer::BackgroundVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    // A forced call takes the same path as a click on the new-call button.
    subscriptions_.push_back(CallWindow::OnCallForced.Subscribe([this] { StartNewConversationButton(); }));
    subscriptions_.push_back(
        ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& progress) { UnlockBossButton(progress); }));
    // The events report only later changes, so the starting volume is set here.
    AudioVolumeChanged();
}

void NewIncidentsButtonsPanel::ShowNewConversationButton(float timeout) {
    (void)timeout;  // the bar's "timeout" parameter plays no part in its look
    isConversationButtonActive = true;
    SetShown(newCallObject, true);
    SetShown(callAlertBar, true);
    if (callAlertBarImage) callAlertBarImage->fillAmount = 1;
}

void NewIncidentsButtonsPanel::HideNewConversationButton() {
    isConversationButtonActive = false;
    SetShown(newCallObject, false);
    SetShown(callAlertBar, false);
}

void NewIncidentsButtonsPanel::SetCallAlertProgressBar(float progress) {
    SetCallAlertProgressBar(progress, engine::Time::unscaledDeltaTime());
}

void NewIncidentsButtonsPanel::SetCallAlertProgressBar(float progress, float frameTime) {
    if (!callAlertBarImage) return;
    // The time is the share of the old fill that is kept. With progress 0.25, fill 1 and a frame
    // of 0.1 s, the target is 0.75 and the fill becomes 0.75 + 0.25 * 0.1 = 0.775. A frame of 1 s
    // or more leaves the fill as it was.
    const float t = std::clamp(frameTime, 0.0f, 1.0f);
    const float target = 1.0f - progress;
    callAlertBarImage->fillAmount = target + (callAlertBarImage->fillAmount - target) * t;
}

// The alert is put away and the bar and incident panel are brought in before the conversation
// starts. Without a panel or a call window, that step is left out.
void NewIncidentsButtonsPanel::StartNewConversationButton() {
    showHideBotAnimator_IsShown = true;
    SetShown(bottomBar, true);
    HideNewConversationButton();
    IncidentInfo* panel = Panel();
    if (panel) panel->ScrollIn(true);
    if (CallWindow* window = CallWindow::instance()) window->StartConversation();
}

void NewIncidentsButtonsPanel::StartNewConversationButtonOnHide() {
    HideNewConversationButtonOnHide();
    IncidentInfo* panel = Panel();
    // The panel offers a toggle here, which would hide it if it were already shown, so that case
    // returns early.
    if (panel && panel->IsShown()) {
        engine::Log::Info("262 StartNewConversationButtonOnHide");
        return;
    }
    if (panel) panel->ToggleShown();
}

void NewIncidentsButtonsPanel::ShowNewConversationButtonOnHide() {
    engine::Log::Info("ShowNewConversationButtonOnHide");
    SetShown(newCallPanelOnHide, true);
}

void NewIncidentsButtonsPanel::HideNewConversationButtonOnHide() {
    engine::Log::Info("HideNewConversationButtonOnHide");
    SetShown(newCallPanelOnHide, false);
}

void NewIncidentsButtonsPanel::NotifyNewScene(Scene& scene) {
    if (scene.incidentScene && scene.incidentScene->dontNotify) return;
    // Added at the back, so the front is the scene that has waited longest.
    unclickedScenes.emplace_back(&scene);
    UpdateIncidentsLabel();
    ++notifySoundsPlayed;
    NotifySound.Play();
    // Only the step from none to one has to show the button and its alert bar; further scenes
    // change just the label and play the sound.
    if (unclickedScenes.size() == 1) {
        SetShown(newIncidentObject, true);
        SetShown(incidentAlertBar, true);
    }
}

void NewIncidentsButtonsPanel::RemoveScene(Scene& scene) {
    // Markers already gone leave the list too.
    std::erase_if(unclickedScenes, [](const engine::Handle<Scene>& s) { return !s.Get(); });
    auto found = std::find_if(unclickedScenes.begin(), unclickedScenes.end(),
                              [&scene](const engine::Handle<Scene>& s) { return s.Get() == &scene; });
    // The label and alerts change only if the scene was listed, but the scene is marked as spotted
    // below in either case.
    if (found != unclickedScenes.end()) {
        unclickedScenes.erase(found);
        UpdateIncidentsLabel();
        if (unclickedScenes.empty()) {
            SetShown(newIncidentObject, false);
            SetShown(incidentAlertBar, false);
            isConversationButtonActive = false;
            // The call-return button goes only when the last listed scene removed was the caller's
            // own.
            if (scene.incidentScene && scene.incidentScene->isCallerScene) {
                engine::Log::Info("RemoveScene newCallPanelOnHide.SetBool(SHOWN_ANIM, false);");
                SetShown(newCallPanelOnHide, false);
            }
        }
    }
    scene.spoted(true);
}

void NewIncidentsButtonsPanel::ShowLastUnseenScene() {
    // Dropping dead handles first guarantees that the front one can be followed below without a
    // null check.
    std::erase_if(unclickedScenes, [](const engine::Handle<Scene>& s) { return !s.Get(); });
    if (unclickedScenes.empty()) return;
    // Stored before the click, so it doesn't depend on what the click does to the list.
    lastJumped = unclickedScenes.front();
    unclickedScenes.front().Get()->OnClick(false);
}

void NewIncidentsButtonsPanel::UpdateIncidentsLabel() {
    // With this option off nothing below runs, so the followed scene isn't changed either.
    if (!DevSection<OptimizationConfig>().UpdateText2) return;
    if (unclickedIncidentsLabel)
        unclickedIncidentsLabel->SetText(
            LEManager::GetFormat("text.descriptions.INCIDENT", unclickedScenes.size()));
    if (unclickedScenes.empty()) return;
    // Lets go of the previous front scene, so only the present one can trigger a redraw.
    followed_.Disconnect();
    lastlastScene = unclickedScenes.front();
    if (Scene* first = lastlastScene.Get())
        followed_ = first->sceneUpdateSceneIcon.Subscribe([this](Scene&) { RefreshFollowedScene(); });
    RefreshFollowedScene();
}

void NewIncidentsButtonsPanel::RefreshFollowedScene() {
    Scene* scene = lastlastScene.Get();
    // The followed scene may have gone since; the last picture then stays.
    if (!scene) return;
    if (incidentHologramImage) incidentHologramImage->SetSprite(incidentHologramColor[BackingIndex(scene->sceneType())]);
    uiSceneIcon.Draw(*scene);
}

// Whole values are compared before single bits, so the special types aren't caught by a service
// bit they may contain. Among the bits police wins over fire and fire over medical: a type with
// both police and fire gives 0. The result is 0 to 3 for any input, which keeps the index within
// the four backings.
int NewIncidentsButtonsPanel::BackingIndex(int32_t t) {
    if (t == static_cast<int32_t>(SceneType::SCENARIO_EVENT) || t == static_cast<int32_t>(SceneType::SEARCH)) return 3;
    if (t == static_cast<int32_t>(SceneType::BIGFIRE)) return 1;
    if (t & static_cast<int32_t>(SceneType::POLICE)) return 0;
    if (t & static_cast<int32_t>(SceneType::FIRE)) return 1;
    if (t & static_cast<int32_t>(SceneType::MEDICAL)) return 2;
    return 0;
}

// The two volumes multiply: 0.5 and 0.4 give 0.2, and either one at zero mutes the sound.
void NewIncidentsButtonsPanel::AudioVolumeChanged() { NotifySound.SetVolume(AudioMixer::main() * AudioMixer::background()); }
