/*
 * Drives the incident side panel: which scene, unmapped call or district it shows, and which of
 * the four views is open. ShowSceneInfo, ShowUnspawnedCallInfo and ShowDistrictInfo are the ways
 * in; they fill the texts, open the panel through ScrollIn and settle the view through ShowView.
 * The scene handle is the shared state most steps test, and event subscriptions tied to it switch
 * views while it is shown. ScrollOut forgets the subject, while ToggleShown and CloseList hide the
 * panel and keep it. A rolling conversation blocks many of these steps.
 */
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/incidentpanels/MergedSceneTag.h"

#include "app/loading/SceneLoader.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindow.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "onsite/stage/OnsiteScene.h"
#include "engine/ui/ScrollView.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/scenes/SceneHints.h"
#include "ui/duty/scenes/SimpleOnSite.h"
#include "model/duty/DutyServices.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"

using R = EButtonInteractableReson;

namespace {
// Without a call window nothing counts as rolling.
bool Rolling() {
    CallWindow* window = IncidentInfo::Window();
    return window && window->IsRollingConversation();
}
// The replaceable function, when set, decides alone; otherwise the scene loader is asked, and no
// loader means not stopped.
bool GameStopped() {
    if (IncidentInfo::gameStopped) return IncidentInfo::gameStopped();
    SceneLoader* loader = SceneLoader::instance();
    return loader && loader->GameStopped();
}
void PanelSound(bool shown) {
    IClickSounds* sounds = ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr;
    if (!sounds) return;
    if (shown)
        sounds->PanelShowed();
    else
        sounds->PanelHide();
}
// The call of the scene's incident the window knows: the current one, then
// the calls not on the map yet and those played this duty.
std::shared_ptr<Conversation> ConversationOf(const Scene& scene) {
    CallWindow* window = IncidentInfo::Window();
    std::shared_ptr<IncidentInstance> instance = scene.Instance();
    if (!window || !instance) return nullptr;
    // Compares the incident instance rather than the scene object, as a call's caller scene and
    // the map scene are separate objects for one incident.
    auto same = [&instance](const std::shared_ptr<Conversation>& c) {
        return c && c->incidentScene && c->incidentScene->Incident() == instance;
    };
    if (same(window->CurrentConversation())) return window->CurrentConversation();
    for (const auto& c : window->unmappedCalls)
        if (same(c)) return c;
    for (const auto& [id, c] : window->conversationsPlayedThisDuty)
        if (same(c)) return c;
    return nullptr;
}
}  // namespace

CallWindow* IncidentInfo::Window() { return CallWindow::instance(); }

IncidentInfo::IncidentInfo()
    : sceneHintsList(std::make_unique<SceneHintsList>()),
      districtInfo(std::make_unique<DistrictInfo>()),
      simpleOnSite(std::make_unique<SimpleOnSite>()) {}
IncidentInfo::~IncidentInfo() = default;

void IncidentInfo::Awake() {
    if (ignoreButton) ButtonAssignment::Assign(*ignoreButton, [this] { Ignore(); }, ClickType::NONE);
    if (closeButton) ButtonAssignment::Assign(*closeButton, [this] { ScrollOut(); }, ClickType::NONE);
    if (activatorButton) ButtonAssignment::Assign(*activatorButton, [this] { ToggleShown(); }, ClickType::SHOW);
    if (arrowButton) ButtonAssignment::Assign(*arrowButton, [this] { ToggleShown(); }, ClickType::HIDE);
    viewOnly_ = DutyServices::ManagementScreens().viewOnlyChange().Subscribe([this](bool v) { ViewOnlyChanged(v); });
    sceneHintsList->Init();
    // Sounds hang on the events raised by ScrollIn and ScrollOut, so they play whichever path
    // opened or closed the panel. ToggleShown and CloseList do not raise these events themselves.
    sounds_[0] = OnPanelOpened.Subscribe([] { PanelSound(true); });
    sounds_[1] = OnPanelClosed.Subscribe([] { PanelSound(false); });
    // The districts' merged tags lead here.
    mergedTags_ = MergedSceneTags::Follow();
}

void IncidentInfo::SetLook(bool shown) {
    if (InGameUI* ui = InGameUI::Current(); ui && ui->incidentInfoActivationButton)
        ui->incidentInfoActivationButton->SetLook(shown);
}

// Opens the panel and picks its first view: the dialogue when asked for, otherwise on-site or info
// depending on the remembered scene. Callers that want another view set it after this call.
void IncidentInfo::ScrollIn(bool dialogueOptionsActive) {
    if (InGameUI* ui = InGameUI::Current()) ui->HidesPanels(InGameUIPanel::incidentInfo);
    if (panel) panel->SetActive(true);
    if (activatorButtonObjectSetActivetveChange) activatorButtonObjectSetActivetveChange->SetBlocking(true, R::Reason3);
    arrowButtonInteractableChangeBool = true;
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(false, R::Reason3);
    arrowScaleX = 1;
    if (arrowButtonInteractableChange) arrowButtonInteractableChange->SetBlocking(false, R::Reason3);
    // Raised on the change from closed to open, so showing another scene in an open panel plays no
    // second opening sound.
    if (!scrolledIn) OnPanelOpened.Invoke();
    scrolledIn = true;
    displayedConv.reset();
    if (dialogueOptionsActive) {
        if (CallWindow* window = Window()) displayedConv = window->CurrentConversation();
        ShowDialogue();
        ShowDialogueOptions(true);
        return;
    }
    Scene* shown = scene.Get();
    // With a rolling call, or no scene, the view stays as it was.
    if (Rolling() || !shown) return;
    if (shown->playerReacted() || shown->InCameraRange())
        ShowOnsite();
    else
        ShowInfo(*shown);
    ShowDialogueOptions(false);
}

// Closes the panel and forgets its subject. Refused while a conversation rolls or the game is
// stopped, so callers cannot count on the panel being closed, or the scene cleared, afterwards.
void IncidentInfo::ScrollOut() {
    if (Rolling() || GameStopped()) return;
    scrolledIn = false;
    ShowDialogueOptions(false);
    // Needs the handle, so the deselection comes before the scene is cleared below.
    if (Scene* shown = scene.Get()) shown->SetActivitySelection(false);
    // Dropped so that a forgotten scene can no longer switch views or write its report line into
    // the panel.
    reacted_.Disconnect();
    watched_.Disconnect();
    aar_.Disconnect();
    incidentScene.reset();
    displayedConv.reset();
    scene = engine::Handle<Scene>();
    callReport.CloseReport();
    if (panel) panel->SetActive(false);
    if (activatorButtonObjectSetActivetveChange) activatorButtonObjectSetActivetveChange->SetBlocking(true, R::Reason3);
    // Left true on a closed panel, this makes ToggleShown refuse to reopen it: there is no subject
    // left to show.
    arrowButtonInteractableChangeBool = true;
    arrowScaleX = -1;
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(true, R::Reason3);
    OnPanelClosed.Invoke();
    SetLook(false);
}

// Folds the panel away or brings it back with its subject kept. Hiding sets
// arrowButtonInteractableChangeBool to false, which is what lets the next call show the panel
// again.
void IncidentInfo::ToggleShown() {
    if (InGameUI* ui = InGameUI::Current()) ui->HidesPanels(InGameUIPanel::incidentInfo);
    bool wasShown = IsShown();
    if (!wasShown && arrowButtonInteractableChangeBool) {
        engine::Log::Info("Stop ToggleShown becas arrowButtonInteractableChangeBool");
        return;
    }
    if (panel) panel->SetActive(!wasShown);
    // From the state, not flipped: a second close would point it the wrong way.
    arrowScaleX = wasShown ? -1.0f : 1.0f;
    if (activatorButtonObjectSetActivetveChange)
        activatorButtonObjectSetActivetveChange->SetBlocking(!wasShown, R::Reason3);
    arrowButtonInteractableChangeBool = !wasShown;
    if (arrowButtonInteractableChange) arrowButtonInteractableChange->SetBlocking(wasShown, R::Reason3);
    SetLook(!wasShown);
    // From here wasShown just steers the new-conversation button. Outside a rolling call it is
    // forced to false, so the button is hidden in both directions; folding the panel during a
    // rolling call is the one case that shows it.
    if (!Rolling()) {
        engine::Log::Info("prevent bad show button");
        wasShown = false;
    }
    InGameUI* ui = InGameUI::Current();
    NewIncidentsButtonsPanel* bar = ui ? ui->newIncidentsButtonsPanel.get() : nullptr;
    if (!bar) return;
    if (wasShown)
        bar->ShowNewConversationButtonOnHide();
    else
        bar->HideNewConversationButtonOnHide();
}

// Hides the panel like a fold by ToggleShown: the scene and its subscriptions stay, and the
// cleared flag allows reopening.
void IncidentInfo::CloseList() {
    if (!IsShown()) return;
    if (panel) panel->SetActive(false);
    arrowScaleX = -1;
    if (activatorButtonObjectSetActivetveChange) activatorButtonObjectSetActivetveChange->SetBlocking(false, R::Reason3);
    arrowButtonInteractableChangeBool = false;
    if (arrowButtonInteractableChange) arrowButtonInteractableChange->SetBlocking(true, R::Reason3);
    SetLook(true);
}

void IncidentInfo::ShowSceneInfo(bool /*call*/, Scene* shown) {
    CallWindow* window = Window();
    // While a picked-up call belongs to another incident, the request is dropped silently so that
    // the call keeps the panel.
    if (window && window->callPickedUp && shown && window->CurrentConversation() &&
        window->CurrentConversation()->incidentScene &&
        window->CurrentConversation()->incidentScene->Incident() != shown->Instance())
        return;
    if (!shown) {
        engine::Log::Error("You want, to show scene info from empty scene !");
        return;
    }
    EnableInfoButton();
    SetTitle(shown->ShowedTitle());
    SetDescription(shown->description);
    if (shown->incidentScene) SetLastAar(shown->incidentScene->LastAar);
    uiSceneIcon.Draw(*shown);
    std::shared_ptr<Conversation> conversation = ConversationOf(*shown);
    // During a rolling call the dialogue text is left alone; otherwise it is this incident's call,
    // or the dialogue button goes off when there is none.
    if (!Rolling()) {
        if (conversation)
            SetDialogue(&conversation->text);
        else
            DisableDialogueButton();
    }
    if (window) window->lastConversation.reset();
    // Must come before ScrollIn, which chooses its view from the remembered scene.
    SetScene(*shown);
    ScrollIn(conversation && (conversation->rolling || GameStopped()));
    if (shown->incidentScene && (shown->incidentScene->spawnedByCall || shown->incidentScene->isCallerScene))
        sceneHintsList->HideTags();
    else if (shown->incidentScene) {
        // A zone's barricade scene shows its zombies as they are now.
        if (auto* stage = dynamic_cast<OnsiteScene*>(shown->Onsite.Get())) stage->UpdateCheckHordeEventZone();
        sceneHintsList->SetHints(shown->incidentScene->sceneHints());
    }
    // Set here directly because ShowIgnoreButton returns early during a rolling call.
    if (ignoreButton) ignoreButton->SetActive(shown->ignorable());
    OnIncidentSceneInfoShown.Invoke(*shown);
}

void IncidentInfo::ShowDistrictInfo(District& district) {
    if (Rolling()) return;
    // Comes first because it may open the remembered scene's view; the district view then replaces
    // it.
    ScrollIn(false);
    if (ignoreButtonContainer) ignoreButtonContainer->SetActive(false);
    if (CallWindow* window = Window(); window && window->locationPanel) window->locationPanel->HideLocationPanel();
    ShowView(View::district);
    districtInfo->SetDistrict(district);
    // Has to follow ShowView: while the dialogue view is still the current one, this call would
    // switch to the info view.
    DisableDialogueButton();
    DisableInfoButton();
    DisableOnSiteButton();
}

void IncidentInfo::ShowDispatchers() {
    if (!Rolling()) districtInfo->ShowDispatchers();
}

void IncidentInfo::HideDispatchers() {
    if (!Rolling()) districtInfo->HideDispatchers();
}

// Makes a scene the panel's subject: drops the old subscriptions, moves the selection, subscribes
// to the new scene and chooses its view.
void IncidentInfo::SetScene(Scene& next) {
    reacted_.Disconnect();
    watched_.Disconnect();
    aar_.Disconnect();
    // Showing the same scene again skips the deselection.
    if (Scene* old = scene.Get(); old && old != &next) old->SetActivitySelection(false);
    next.SetActivitySelection(true);
    engine::Handle<Scene> watched(&next);
    // A camera starting or stopping to watch the shown scene switches the view.
    watched_ = next.inCameraRangeChanged.Subscribe([this, watched](bool) {
        // Acts just when the scene still exists and is still the one shown.
        if (Scene* s = watched.Get(); s && scene.Get() == s) ToggleOnSite(*s);
    });
    SceneLogic = next.incidentScene;
    if (SceneLogic) aar_ = SceneLogic->OnAar.Subscribe([this](const std::string& line) { SetLastAar(line); });
    // Set before ToggleOnSite, since EnableOnSiteButton ignores a scene that is not the remembered
    // one.
    scene = engine::Handle<Scene>(&next);
    // A scene with a search area opens on the info view with the on-site button off; ShowOnsite
    // makes the same test.
    if (SceneLogic && SceneLogic->searchArea > 0) {
        DisableOnSiteButton();
        ShowInfo(next);
    } else {
        ToggleOnSite(next);
    }
    // A map scene takes the place of an unmapped call's caller scene.
    incidentScene.reset();
}

// A scene already reached or in camera range goes to the on-site view at once. Otherwise the info
// view is shown and a subscription waits for the player's reaction to switch it.
void IncidentInfo::ToggleOnSite(Scene& shown) {
    reacted_.Disconnect();
    if (shown.playerReacted() || shown.InCameraRange()) {
        // Prepares the info page and ignore button first; the on-site view set next is the one
        // that stays.
        ShowInfo(shown);
        EnableOnSiteButton(shown);
        return;
    }
    DisableOnSiteButton();
    ShowInfo(shown);
    engine::Handle<Scene> handle(&shown);
    reacted_ = shown.PlayerReacted().Subscribe([this, handle] {
        if (Scene* s = handle.Get()) EnableOnSiteButton(*s);
    });
}

void IncidentInfo::EnableOnSiteButton(Scene& reached) {
    if (scene.Get() != &reached) return;
    SetPair(onSiteEnabled, onSiteDisabled, true);
    ShowView(View::onsite);
    OnToggleOnsite.Invoke(reached);
}

// A caller scene gets the editable report, any other scene the plain title, description and hints.
// An open report is closed in both cases, so it stops editing the scene before.
void IncidentInfo::ShowInfo(Scene& shown) {
    ShowIgnoreButton(shown.ignorable());
    if (shown.incidentScene && shown.incidentScene->isCallerScene) {
        callReport.CloseReport();
        ShowDispatcherReport(IDispatcherReport::Of(shown));
        return;
    }
    ShowView(View::info);
    callReport.CloseReport();
    if (HintList) HintList->SetActive(true);
    if (MainInfoPanel) MainInfoPanel->SetActive(true);
}

// The report form replaces the hints and main info within the info view; ShowInfo brings them back
// for an ordinary scene.
void IncidentInfo::ShowDispatcherReport(std::shared_ptr<IDispatcherReport> report) {
    ShowView(View::info);
    callReport.OpenReport(std::move(report));
    if (HintList) HintList->SetActive(false);
    if (MainInfoPanel) MainInfoPanel->SetActive(false);
}

void IncidentInfo::ShowOnsite() {
    Scene* shown = scene.Get();
    if (shown && !(shown->incidentScene && shown->incidentScene->searchArea > 0)) {
        ShowView(View::onsite);
        OnToggleOnsite.Invoke(*shown);
    }
}

void IncidentInfo::ShowDialogue() {
    EnableDialogueButton();
    HideIgnoreButton();
    ShowView(View::dialogue);
}

void IncidentInfo::EnableDialogueButton() { SetPair(dialogueEnabled, dialogueDisabled, true); }

void IncidentInfo::DisableDialogueButton() {
    SetPair(dialogueEnabled, dialogueDisabled, false);
    // Falls back to the info view so that the panel is not left on a dialogue whose button is off.
    if (shownView == View::dialogue) ShowView(View::info);
}

// Shows a call that has no map scene yet. Either argument may be missing: the scene is taken from
// the conversation, or the conversation is looked up among the unmapped calls.
void IncidentInfo::ShowUnspawnedCallInfo(std::shared_ptr<IncidentScene> callerScene,
                                         std::shared_ptr<Conversation> conversation) {
    CallWindow* window = Window();
    if (Rolling()) return;
    if (!callerScene && conversation) callerScene = conversation->incidentScene;
    if (Scene* shown = scene.Get(); shown && window && window->CurrentConversation() &&
                                    window->CurrentConversation()->incidentScene &&
                                    window->CurrentConversation()->incidentScene->Incident() != shown->Instance())
        return;
    if (!conversation && window && callerScene)
        for (const auto& c : window->unmappedCalls)
            if (c && c->incidentScene == callerScene) conversation = c;
    // Clears the former subject so that ScrollIn finds no map scene to show.
    ScrollOut();
    ScrollIn(conversation && (conversation->rolling || GameStopped()));
    EnableInfoButton();
    DisableOnSiteButton();
    SetDialogue(conversation ? &conversation->text : nullptr);
    // Set after ScrollIn, which resets it or puts the window's current call there.
    displayedConv = conversation;
    ShowDispatcherReport(IDispatcherReport::Of(callerScene));
    if (window) window->lastConversation = conversation;
    ShowIgnoreButton(callerScene && callerScene->ignorable);
    // Cleared again because ScrollOut leaves the scene in place when the game is stopped. Ignore
    // relies on an empty handle to reach the call instead of a scene.
    scene = engine::Handle<Scene>();
    incidentScene = callerScene;
}

// A map scene's incident is ignored and the panel closed. Without one, the displayed call is
// handed to the call window, and the panel is not closed from here.
void IncidentInfo::Ignore() {
    if (Scene* shown = scene.Get()) {
        if (shown->incidentScene) shown->incidentScene->Ignore(false);
        ScrollOut();
        return;
    }
    if (displayedConv)
        if (CallWindow* window = Window()) window->IgnoreCallIncidentPopUp(displayedConv);
}

void IncidentInfo::ShowIgnoreButton(bool ignorable) {
    if (Rolling()) return;
    // HideIgnoreButton turns off the container, so it has to be turned on again before the
    // button's own state can be seen.
    if (ignoreButtonContainer) ignoreButtonContainer->SetActive(true);
    if (ignoreButton) ignoreButton->SetActive(ignorable);
}

void IncidentInfo::HideIgnoreButton() {
    if (ignoreButtonContainer) ignoreButtonContainer->SetActive(false);
}

// Runs the whole scene display again, and just for the scene on show.
void IncidentInfo::UpdateIgnorableButtonIfNeed(Scene& changed) {
    if (scene.Get() == &changed) ShowSceneInfo(false, &changed);
}

void IncidentInfo::DisableOnSiteButton() { SetPair(onSiteEnabled, onSiteDisabled, false); }
void IncidentInfo::DisableInfoButton() { SetPair(infoEnabled, infoDisabled, false); }
void IncidentInfo::EnableInfoButton() { SetPair(infoEnabled, infoDisabled, true); }

void IncidentInfo::SetDialogue(const std::string* text) {
    if (!text) {
        DisableDialogueButton();
        return;
    }
    EnableDialogueButton();
    if (!dialogue) return;
    // Compared before SetText overwrites the old text. Unchanged text leaves the scroll position
    // alone, so a reader who scrolled back is not pulled away.
    const bool grew = dialogue->text != *text;
    dialogue->SetText(*text);
    // The newest line is the one to read.
    if (auto* scroll = dialogue->FindInParents<engine::ScrollView>(); scroll && grew)
        scroll->SetVerticalNormalizedPosition(0);
}

void IncidentInfo::SetLastAar(const std::string& text) {
    if (lastAar) lastAar->SetText(text);
}
void IncidentInfo::SetTitle(const std::string& text) {
    if (title) title->SetText(text);
}
void IncidentInfo::SetDescription(const std::string& text) {
    if (description) description->SetText(text);
}
void IncidentInfo::ShowDialogueOptions(bool active) {
    if (dialogueOptionsPanel) dialogueOptionsPanel->SetActive(active);
}

bool IncidentInfo::IsCallAndRolling() const { return Rolling(); }

bool IncidentInfo::IsCall() const {
    CallWindow* window = Window();
    return window && (window->CurrentConversation() || window->AnyCallIsPlaying());
}

void IncidentInfo::ViewOnlyChanged(bool viewOnly) {
    // Passes a reason of its own, apart from the Reason3 used by opening and closing.
    if (arrowButtonObjectSetActivetveChange) arrowButtonObjectSetActivetveChange->SetBlocking(viewOnly, R::ReasonOnlyView);
    if (arrowButtonInteractableChange) arrowButtonInteractableChange->SetBlocking(viewOnly, R::ReasonOnlyView);
    if (activatorButtonObjectSetActivetveChange)
        activatorButtonObjectSetActivetveChange->SetBlocking(viewOnly, R::ReasonOnlyView);
    if (viewOnly && scrolledIn) ScrollOut();
}

void IncidentInfo::SceneEnded(Scene& ended) {
    if (scene.Get() != &ended) return;
    CallWindow* window = Window();
    // An active call keeps the panel open after its scene has ended.
    if (window && window->callActive) return;
    ScrollOut();
}

// One view is active at a time. The simple on-site list is connected or disconnected on entering
// the on-site view; switching to another view leaves its connection as it is.
void IncidentInfo::ShowView(View view) {
    shownView = view;
    if (dialogueView) dialogueView->SetActive(view == View::dialogue);
    if (infoView) infoView->SetActive(view == View::info);
    if (onsiteView) onsiteView->SetActive(view == View::onsite);
    if (view == View::onsite) {
        // The list follows the stage the view shows; a scene without one leaves it empty.
        OnsiteScene* stage = nullptr;
        if (Scene* shown = scene.Get())
            if (IOnsiteScene* site = shown->Onsite.Get()) stage = dynamic_cast<OnsiteScene*>(site->StageComponent());
        if (stage) ConnectToSimpleOnSite(*stage);
        else simpleOnSite->Disconnect();
    }
    if (districtView) districtView->SetActive(view == View::district);
}

void IncidentInfo::ConnectToSimpleOnSite(OnsiteScene& stage) { simpleOnSite->Connect(stage); }

// The two widgets are the enabled and disabled looks of one button, so they are set to opposite
// states.
void IncidentInfo::SetPair(const std::shared_ptr<engine::Widget>& on, const std::shared_ptr<engine::Widget>& off,
                           bool enabled) {
    if (on) on->SetActive(enabled);
    if (off) off->SetActive(!enabled);
}
