#pragma once
// The incident side panel of the duty screen: the dialogue view of a call
// being talked through, the info view (a scene's title, description, icon,
// hints and last report line, or the dispatcher's report of a caller's
// scene), the on-site view and the district view, one at a time. While a
// call's conversation rolls the panel shows only the call's own incident and
// cannot be emptied. Hidden with its content by the arrow or another panel,
// emptied by ScrollOut. "IsShown" is the panel object's active state; the
// arrow's direction follows the open state. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TestOverride.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/scenes/SceneIconImages.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/looks/ToggleObject.h"

class CallWindow;
class District;
class DistrictInfo;
class SceneHintsList;
class Conversation;
class OnsiteScene;
class IncidentScene;
class Scene;
class SimpleOnSite;

class IncidentInfo {
public:
    enum class View { dialogue, info, onsite, district };

    IncidentInfo();
    IncidentInfo(const IncidentInfo&) = delete;
    ~IncidentInfo();

    // Scene references.
    std::shared_ptr<engine::Widget> panel;
    std::shared_ptr<engine::Text> title, description, lastAar, dialogue;
    std::shared_ptr<engine::Widget> dialogueView, infoView, onsiteView, districtView;
    std::shared_ptr<engine::Button> ignoreButton, closeButton, activatorButton, arrowButton;
    std::unique_ptr<ObjectSetActivetveChange> arrowButtonObjectSetActivetveChange;
    std::unique_ptr<ButtonInteractableChange> arrowButtonInteractableChange;
    std::unique_ptr<ObjectSetActivetveChange> activatorButtonObjectSetActivetveChange;
    std::shared_ptr<engine::Widget> dialogueOptionsPanel;
    std::shared_ptr<engine::Widget> dialogueEnabled, dialogueDisabled, onSiteEnabled, onSiteDisabled, infoEnabled,
        infoDisabled;
    std::shared_ptr<engine::Widget> ignoreButtonContainer;
    // The hints list and the district view are held apart, as the list picture
    // below, so that the panel's users need not see their widgets.
    std::unique_ptr<SceneHintsList> sceneHintsList;
    SceneIconImages uiSceneIcon;
    CallReport callReport;
    std::unique_ptr<DistrictInfo> districtInfo;
    // The on-site view's list picture of the stage, switched with its picture;
    // held apart so the panel's users need not see the list's whole widget tree.
    std::unique_ptr<SimpleOnSite> simpleOnSite;
    ToggleObject simpleOnSiteToggle;
    std::shared_ptr<engine::Widget> MainInfoPanel, HintList;

    // State.
    std::shared_ptr<IncidentScene> SceneLogic;
    engine::Handle<Scene> scene;
    bool scrolledIn = false;
    std::shared_ptr<IncidentScene> incidentScene;
    std::shared_ptr<Conversation> displayedConv;
    bool arrowButtonInteractableChangeBool = true;
    // The arrow's horizontal scale: 1 while open, -1 otherwise.
    float arrowScaleX = -1;
    View shownView = View::info;

    engine::Event<> OnPanelOpened, OnPanelClosed;
    engine::Event<Scene&> OnToggleOnsite, OnIncidentSceneInfoShown;

    // Creation: buttons, the view-only subscription, the hints.
    void Awake();

    void ShowSceneInfo(bool call, Scene* scene);
    // A district's figures and dispatcher; nothing while a call rolls.
    void ShowDistrictInfo(District& district);
    // The district view's dispatcher list, opened or left; nothing while a
    // call rolls.
    void ShowDispatchers();
    void HideDispatchers();
    // The call is looked up among the window's calls not on the map when not given.
    void ShowUnspawnedCallInfo(std::shared_ptr<IncidentScene> callerScene,
                               std::shared_ptr<Conversation> conversation = nullptr);
    void SetScene(Scene& scene);
    void ScrollIn(bool dialogueOptionsActive);
    void ScrollOut();
    void ToggleShown();
    void CloseList();
    bool IsShown() const { return panel && panel->activeSelf(); }
    void ShowIgnoreButton(bool ignorable);
    void HideIgnoreButton();
    void DisableOnSiteButton();
    void EnableOnSiteButton(Scene& scene);
    void DisableInfoButton();
    void EnableInfoButton();
    void SetDialogue(const std::string* text);
    void SetLastAar(const std::string& text);
    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    void ShowDialogueOptions(bool active);
    void UpdateIgnorableButtonIfNeed(Scene& scene);
    void Ignore();
    bool IsCallAndRolling() const;
    bool IsCall() const;
    void ViewOnlyChanged(bool viewOnly);
    // The shown scene ended: emptied unless a call is active.
    void SceneEnded(Scene& scene);

    void ShowInfo(Scene& scene);
    void ShowDispatcherReport(std::shared_ptr<IDispatcherReport> report);
    void ShowOnsite();
    void ShowDialogue();
    void EnableDialogueButton();
    void DisableDialogueButton();
    void ToggleOnSite(Scene& scene);
    void ConnectToSimpleOnSite(OnsiteScene& stage);

    static CallWindow* Window();
    // Whether the escape menu has stopped the game; the scene loader's by default.
    static inline TestOverride<bool()> gameStopped;

private:
    void ShowView(View view);
    static void SetPair(const std::shared_ptr<engine::Widget>& on, const std::shared_ptr<engine::Widget>& off,
                        bool enabled);
    void SetLook(bool shown);
    engine::Subscription viewOnly_, aar_, reacted_, watched_, sounds_[2], mergedTags_;
};
