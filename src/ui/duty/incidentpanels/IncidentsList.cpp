/*
 * Turns the duty's incidents into pooled rows and keeps their icons, names and unit counts
 * current. Bind wraps the incidents as items for the list view, and a row reads its incident
 * afresh in UpdateElementData; a row with several scenes feeds a nested list the same way. Between
 * those passes event subscriptions change single parts of a row, and despawning drops them. Rows
 * hold raw pointers, so a handler must not read through one unless its object is known to be
 * alive. Opening and closing go through SetToAnimatorAndOthers, which keeps the flag, the panel
 * and the buttons in step.
 */
#include "ui/duty/incidentpanels/IncidentsList.h"

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/scenes/SceneTypeIcons.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/Unit.h"

using ObjectType = ManagementObject::ObjectType;
using R = EButtonInteractableReson;

namespace {
const engine::Color kText{0.92f, 0.94f, 0.97f, 1};

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float x, float y, float w, float h,
                                    float size = 15) {
    // Anchors and pivot sit at the parent's top left corner. The y argument counts downward and is
    // negated for the anchored position, so y = 12 is placed at -12.
    auto text = parent.AddChild<engine::Text>(name);
    text->SetAnchors({0, 1}, {0, 1});
    text->SetPivot({0, 1});
    text->SetAnchoredPosition({x, -y});
    text->SetSizeDelta({w, h});
    text->SetFontSize(size);
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->color = kText;
    // The text must not catch clicks, as it lies over the row's button.
    text->raycastTarget = false;
    return text;
}

void BuildCounters(engine::Widget& row, UnitCounters& counters, float x) {
    const char* names[] = {"PoliceCount", "MedicCount", "FireCount"};
    const engine::Color colors[] = {{0.3f, 0.5f, 1, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.9f, 0.2f, 0.15f, 1}};
    // Boxes are 26 wide in steps of 30. From x = 206 they start at 206, 236 and 266 and end at
    // 292, inside the 300 wide incident row. Each text is a direct child of its box, because
    // ChangeStateAndText shows and hides the text's parent.
    std::shared_ptr<engine::Text>* slots[] = {&counters.police, &counters.medic, &counters.fire};
    for (int i = 0; i < 3; ++i) {
        auto box = row.AddChild<engine::Panel>(names[i]);
        box->SetAnchors({0, 1}, {0, 1});
        box->SetPivot({0, 1});
        box->SetAnchoredPosition({x + 30.0f * static_cast<float>(i), -12});
        box->SetSizeDelta({26, 24});
        box->color = engine::Color{colors[i].r, colors[i].g, colors[i].b, 0.35f};
        box->raycastTarget = false;
        *slots[i] = Label(*box, "Count", 0, 0, 26, 24, 13);
        (*slots[i])->alignment = engine::TextAnchor::MiddleCenter;
        box->SetActive(false);
    }
}

// The call of an incident, as the call window knows it.
std::shared_ptr<Conversation> CallOf(const Incident& incident) {
    CallWindow* window = CallWindow::instance();
    if (!window) return nullptr;
    auto same = [&incident](const std::shared_ptr<Conversation>& c) {
        if (!c) return false;
        if (c->callIncident.get() == &incident) return true;
        // Ties a call to the incident through the shared incident instance when callIncident does
        // not match. Without the test of incidentInstance, a call scene without an incident would
        // match any incident without an instance, null against null.
        return c->incidentScene && incident.incidentInstance && c->incidentScene->Incident() == incident.incidentInstance;
    };
    if (same(window->CurrentConversation())) return window->CurrentConversation();
    for (const auto& c : window->unmappedCalls)
        if (same(c)) return c;
    for (const auto& [id, c] : window->conversationsPlayedThisDuty)
        if (same(c)) return c;
    return nullptr;
}

bool IsCall(const Incident& incident) {
    return incident.incidentInstance && incident.incidentInstance->Type && incident.incidentInstance->Type->dialog;
}

std::string TypeName(const Incident& incident) {
    // The type id fills both places of the key: an id "abc" looks up "incident.abc.abc".
    const std::string id = incident.TypeIdOrEmpty();
    return LEManager::Get(fmt::format("incident.{0}.{0}", id));
}
}  // namespace

// ---- unit counters ------------------------------------------------------------------------------

int UnitCounters::UnitsAt(Scene& scene, ObjectType type) {
    // A set override replaces the whole count, and the unit list is not looked at.
    if (unitsAt) return unitsAt(scene, type);
    int count = 0;
    for (ISquadUnit* unit : DutyServices::Units().UnitList()) {
        auto* live = dynamic_cast<Unit*>(unit);
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (!live || !squad || squad->Type() != type) continue;
        std::shared_ptr<ITask> task = live->CurrentTask();
        // Only the unit's current task decides, so a unit without one is not counted. The cast
        // brings the scene to its IUnitScene base before comparing, since a base part can have
        // another address than the whole object.
        if (task && SolveSceneTask::SceneOf(task.get()) == static_cast<IUnitScene*>(&scene)) ++count;
    }
    return count;
}

void UnitCounters::ChangeStateAndText(const std::shared_ptr<engine::Text>& counter, int count) {
    if (!counter) return;
    engine::Widget* box = counter->parent();
    // Zero hides the box and leaves the old number in the text. That number does not reappear,
    // because a later count above zero sets the text before showing the box.
    if (count == 0) {
        if (box) box->SetActive(false);
        return;
    }
    counter->SetText(std::to_string(count));
    if (box) box->SetActive(true);
}

void UnitCounters::Update(const std::vector<Scene*>& scenes, ObjectType type) {
    auto total = [&scenes](ObjectType t) {
        int n = 0;
        for (Scene* s : scenes)
            if (s) n += UnitsAt(*s, t);
        return n;
    };
    switch (type) {
        case ObjectType::POLICE:
        // Either type recounts both, since they share one counter: with 2 police and 1 army unit
        // it shows 3 whichever was passed. Counting only the passed type would overwrite the
        // other's share.
        case ObjectType::ARMY: ChangeStateAndText(police, total(ObjectType::POLICE) + total(ObjectType::ARMY)); break;
        case ObjectType::MEDICAL: ChangeStateAndText(medic, total(ObjectType::MEDICAL)); break;
        case ObjectType::FIRE: ChangeStateAndText(fire, total(ObjectType::FIRE)); break;
        default:
            engine::Log::Warning(
                fmt::format("IncidentListTag don't handel objectType: {0}", ObjectTypeName(type)));
    }
}

void UnitCounters::HideAll() {
    for (auto* c : {&police, &medic, &fire}) ChangeStateAndText(*c, 0);
}

// ---- nested scene rows --------------------------------------------------------------------------

void SceneListTag::UpdateElementData(const SceneRowRef& item) {
    Scene* scene = item.scene;
    if (!scene) return;
    uiSceneIcon.Draw(*scene);
    std::string text;
    // The caller's title comes first, but only for scenes that stem from a call; then the scene's
    // own title, and last the name of the incident type.
    if (scene->incidentScene && (scene->incidentScene->isCallerScene || scene->incidentScene->spawnedByCall))
        text = scene->incidentScene->CallerSceneTitle;
    if (text.empty()) text = scene->title;
    if (text.empty()) text = LEManager::Get(fmt::format("incident.{0}.{0}", scene->IncidentTypeId()));
    if (sceneName) sceneName->SetText(text);
    icon_ = scene->sceneUpdateSceneIcon.Subscribe([this](Scene& s) { uiSceneIcon.Draw(s); });
    // ARMY is left out because the POLICE pass already includes it.
    for (ObjectType t : {ObjectType::POLICE, ObjectType::MEDICAL, ObjectType::FIRE}) counters.Update({scene}, t);
}

// The icon handler captures this row, so it has to go before the pooled row is used for another
// scene.
void SceneListTag::OnDespawnElementData() { icon_.Disconnect(); }

void SceneListTag::ButtonAction() {
    if (Scene* scene = Element.scene) scene->OnClick(false);
}

std::shared_ptr<engine::Widget> SceneListTag::BuildTemplate() {
    auto row = std::make_shared<SceneListTag>();
    row->SetSizeDelta({280, IncidentListTag::kSceneRowHeight});
    row->SetPreferredHeight(IncidentListTag::kSceneRowHeight);
    auto button = row->AddChild<engine::Button>("Button");
    button->Stretch();
    button->color = engine::Color{1, 1, 1, 0.05f};
    row->SetButton(button);
    row->uiSceneIcon = SceneIconImages::Build(*row, "Icon", 20, 6, 38);
    row->sceneName = Label(*row, "SceneName", 64, 0, 120, 50, 13);
    BuildCounters(*row, row->counters, 186);
    return row;
}

// ---- incident rows ------------------------------------------------------------------------------

void IncidentListTag::OnSetupElementData() {
    // The flag is shared by all incident rows and flips at each setup, so the shading alternates
    // in the order of setup, not by position in the list.
    _useAlpha = !_useAlpha;
    if (background) background->color.a = _useAlpha ? 0.2f : 0.0f;
    counters.HideAll();
    Incident* incident = Element.incident;
    if (!incident) return;
    subscriptions_.push_back(incident->OnSceneSpawnedAction.Subscribe([this](Scene&) { RefreshUnitCount(); }));
    // This event is common to all scenes: every set-up row hears every title change, and
    // UpdateTextTitle picks out its own.
    subscriptions_.push_back(CallReport::sceneTitleFromReportChange.Subscribe([this](Scene& s) { UpdateTextTitle(s); }));
}

void IncidentListTag::OnDespawnElementData() {
    // A pooled row keeps nothing of the incident it showed.
    subscriptions_.clear();
    location_.Disconnect();
    // If this stayed set, SetCallText would refuse to write the name of the next call shown in
    // this row.
    wasUpdateTextTitle = false;
    updatedUnitCount = false;
    counters.HideAll();
    // The blank name also gets the next UpdateText past its early return. A leftover text equal to
    // the new call's would skip the location subscription too.
    if (incidentName) incidentName->SetText("");
    sceneList.UpdateList({});
}

void IncidentListTag::UpdateElementData(const IncidentRef& item) {
    Incident* incident = item.incident;
    if (!incident) return;
    std::vector<Scene*> scenes = incident->GetScenes();
    // Only two or more scenes make a row complex. Three scenes give sizeY = 3 * 51.39 = 154.17, so
    // the row is 204.17 high when expanded and 50 when folded. A single scene is shown by the row
    // itself and the nested list is emptied.
    if (scenes.size() > 1) {
        isComplex = true;
        std::vector<SceneRowRef> refs;
        for (Scene* s : scenes) refs.push_back({s});
        sceneList.UpdateList(refs);
        sizeY = static_cast<float>(scenes.size()) * kSceneRowHeight;
        SetHeight(expandedScenes ? sizeY + kRowHeight : kRowHeight);
    } else {
        isComplex = false;
        sceneList.UpdateList({});
        sizeY = 0;
        SetHeight(kRowHeight);
    }
    // Has to follow the branch above, because UpdateIcon chooses by isComplex.
    UpdateIcon();
    UpdateText();
    if (sceneListTagHolder) sceneListTagHolder->SetActive(isComplex && expandedScenes);
    RefreshUnitCount();
}

void IncidentListTag::SetHeight(float height) {
    SetSizeDelta({sizeDelta.x, height});
    SetPreferredHeight(height);
    // The holder takes what exceeds the row itself: 204.17 - 50 = 154.17 when expanded, 0 when
    // folded.
    if (sceneListTagHolder) sceneListTagHolder->SetSizeDelta({sceneListTagHolder->sizeDelta.x, height - kRowHeight});
}

std::string IncidentListTag::CallText() const {
    const Incident* incident = Element.incident;
    std::shared_ptr<Conversation> call = incident ? CallOf(*incident) : nullptr;
    // An incident whose call is not found counts as not located, so its text begins with the
    // localizing notice.
    const bool located = call && call->isLocationSet;
    std::vector<Scene*> scenes = incident ? incident->GetScenes() : std::vector<Scene*>{};
    const std::string first = located ? std::string() : LEManager::Get("text.descriptions.LOCALIZING");
    const std::string second = scenes.empty() ? LEManager::Get("text.descriptions.CALL") : scenes.front()->ShowedTitle();
    // The blank is added even when the first part is empty: a located call with the title "A"
    // gives " A". UpdateText compares with this exact string.
    return first + " " + second;
}

void IncidentListTag::UpdateText() {
    Incident* incident = Element.incident;
    if (!incident || !incidentName) return;
    if (!IsCall(*incident)) {
        incidentName->SetText(TypeName(*incident));
        return;
    }
    // An unchanged text ends the update here and leaves an existing location subscription in
    // place.
    if (!incidentName->text.empty() && incidentName->text == CallText()) return;
    SetCallText();
    std::shared_ptr<Conversation> call = CallOf(*incident);
    // Subscribed after SetCallText, which disconnects location_; in the other order the new
    // subscription would be lost at once.
    if (call && !call->isLocationSet) location_ = call->OnSetLocation.Subscribe([this] { SetCallText(); });
}

void IncidentListTag::SetCallText() {
    // A title taken from the report has precedence and is not overwritten. The disconnect below
    // makes the location handler run once only.
    if (!wasUpdateTextTitle && incidentName) incidentName->SetText(CallText());
    location_.Disconnect();
}

void IncidentListTag::UpdateTextTitle(Scene& scene) {
    // Asked of the scene, not of the row's incident: a row stays set up
    // until the list's next pass, after its incident may be gone.
    Incident* incident = Element.incident;
    // An empty title leaves the name as it is. The row's incident is only compared by address
    // here, never read through.
    if (!incident || scene.title.empty() || scene.incident.Get() != incident) return;
    if (incidentName) incidentName->SetText(scene.title);
    wasUpdateTextTitle = true;
}

void IncidentListTag::UpdateIcon() {
    Incident* incident = Element.incident;
    if (!incident) return;
    std::vector<Scene*> scenes = incident->GetScenes();
    if (isComplex) {
        uiSceneIcon.Draw(*incident);
    } else if (scenes.size() == 1) {
        uiSceneIcon.Draw(*scenes.front());
    } else if (incident->finishedScenes.empty()) {
        uiSceneIcon.Draw(0, SceneTypeIcons::Packaged());
    }
}

void IncidentListTag::RefreshUnitCount() {
    // Counts at most once per binding: the flag holds until despawn clears it. UpdateUnitCount
    // also sets the flag but does not test it, so a direct call always recounts.
    if (updatedUnitCount) return;
    updatedUnitCount = true;
    for (ObjectType t : {ObjectType::POLICE, ObjectType::MEDICAL, ObjectType::FIRE}) UpdateUnitCount(t);
}

void IncidentListTag::UpdateUnitCount(ObjectType type) {
    updatedUnitCount = true;
    Incident* incident = Element.incident;
    if (!incident) return;
    counters.Update(incident->GetScenes(), type);
}

void IncidentListTag::ButtonAction() {
    Incident* incident = Element.incident;
    if (!incident) return;
    // A complex row only folds or unfolds its scenes. It returns before the portrait step below,
    // so the list stays open for choosing a scene.
    if (isComplex) {
        expandedScenes = !expandedScenes;
        if (sceneListTagHolder) sceneListTagHolder->SetActive(expandedScenes);
        SetHeight(expandedScenes ? sizeY + kRowHeight : kRowHeight);
        return;
    }
    std::vector<Scene*> scenes = incident->GetScenes();
    if (!scenes.empty()) {
        scenes.front()->OnClick(false);
    } else if (IsCall(*incident)) {
        // A call without a scene on the map leads to its waiting caller scene. Both returns leave
        // the list open, even in portrait.
        for (const auto& waiting : incident->scenesToSpawn)
            if (waiting && waiting->isCallerScene) {
                if (InGameUI* ui = InGameUI::Current(); ui && ui->incidentInfo)
                    ui->incidentInfo->ShowUnspawnedCallInfo(waiting, CallOf(*incident));
                return;
            }
        return;
    }
    if (IncidentsList::Portrait())
        if (auto* list = dynamic_cast<IncidentsList*>(Parent)) list->OpenCloseList();
}

void IncidentListTag::SetId(int index) {
    // The index counts from 0 and the number from 1, padded to at least two digits: 0 gives "01",
    // 11 gives "12", 99 gives "100".
    if (incidentId) incidentId->SetText(fmt::format("{:02}", index + 1));
}

std::shared_ptr<engine::Widget> IncidentListTag::BuildTemplate() {
    auto row = std::make_shared<IncidentListTag>();
    row->SetSizeDelta({300, kRowHeight});
    row->SetPreferredHeight(kRowHeight);
    row->background = row->AddChild<engine::Image>("Background");
    row->background->Stretch();
    row->background->color = engine::Color{1, 1, 1, 0};
    row->background->raycastTarget = false;
    auto button = row->AddChild<engine::Button>("Button");
    // Anchored to the top edge with a fixed height, so the button does not grow over the nested
    // scenes when the row expands.
    button->SetAnchors({0, 1}, {1, 1});
    button->SetPivot({0.5f, 1});
    button->SetSizeDelta({0, kRowHeight});
    button->color = engine::Color{1, 1, 1, 0.04f};
    row->SetButton(button);
    row->incidentId = Label(*row, "Number", 4, 0, 26, kRowHeight, 13);
    row->uiSceneIcon = SceneIconImages::Build(*row, "Icon", 30, 6, 38);
    row->incidentName = Label(*row, "IncidentName", 74, 0, 130, kRowHeight, 13);
    BuildCounters(*row, row->counters, 206);
    auto holder = row->AddChild<engine::Panel>("SceneListHolder");
    holder->SetAnchors({0, 1}, {1, 1});
    holder->SetPivot({0.5f, 1});
    // Starts right below the row's own 50 units, where the nested scene rows go.
    holder->SetAnchoredPosition({0, -kRowHeight});
    holder->SetSizeDelta({0, 0});
    holder->color = engine::Color{0, 0, 0, 0.15f};
    auto& column = holder->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandHeight(false);
    holder->SetActive(false);
    row->sceneListTagHolder = holder;
    row->sceneList.ContentRoot = holder;
    return row;
}

// ---- the list -----------------------------------------------------------------------------------

IncidentsList::~IncidentsList() = default;

bool IncidentsList::Portrait() { return portrait ? portrait() : InGameUI::PortraitOption(); }

void IncidentsList::Start(GameManager* duty) {
    // Call once per list. A second call would subscribe again, and the start of a duty would then
    // toggle the list twice, leaving it closed.
    if (expandButton) ButtonAssignment::Assign(*expandButton, [this] { OpenCloseList(); }, ClickType::SHOW);
    if (arrowButton) ButtonAssignment::Assign(*arrowButton, [this] { OpenCloseList(); }, ClickType::HIDE);
    if (duty) {
        subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { StartDutyListOpen(); }));
        subscriptions_.push_back(duty->DutyEnded.Subscribe([this] { EndDutyListClose(); }));
    }
    subscriptions_.push_back(DutyServices::ManagementScreens().viewOnlyChange().Subscribe([this](bool v) { ViewOnlyChanged(v); }));
}

void IncidentsList::Bind(const std::vector<Incident*>& incidents) {
    std::vector<IncidentRef> items;
    for (Incident* i : incidents)
        if (i) items.push_back({i});
    // The rows are looked up only after this update, since it is what binds them to the items.
    // Null incidents were dropped before and take no number.
    UpdateList(items);
    int index = 0;
    for (const IncidentRef& item : items)
        if (IncidentListTag* row = RowOf(item)) row->SetId(index++);
}

void IncidentsList::UpdateListIfOpened(const std::vector<Incident*>& incidents, bool force) {
    // A closed list is left stale unless forced; OpenCloseList asks for fresh data when it opens.
    if (force || expanded) Bind(incidents);
}

void IncidentsList::ChangeIncidentsIds(const std::vector<Incident*>& incidents) { Bind(incidents); }

void IncidentsList::OpenCloseList() {
    if (InGameUI* ui = InGameUI::Current()) ui->HidesPanels(InGameUIPanel::incidentsList);
    SetToAnimatorAndOthers(!expanded);
    // Closing ends here. On opening, the duty is asked for an update first, then the units are
    // counted through UpdateUnitCount, as RefreshUnitCount would skip rows already counted.
    if (!expanded) return;
    if (GameManager* duty = GameManager::instance()) duty->UpdateIncidentList(true);
    for (const IncidentRef& item : Items())
        if (IncidentListTag* row = RowOf(item))
            for (ObjectType t : {ObjectType::POLICE, ObjectType::MEDICAL, ObjectType::FIRE}) row->UpdateUnitCount(t);
}

void IncidentsList::CloseList() { SetToAnimatorAndOthers(false); }

void IncidentsList::SetToAnimatorAndOthers(bool open) {
    expanded = open;
    if (InGameUI* ui = InGameUI::Current(); ui && ui->incidentPanelActivationButton)
        ui->incidentPanelActivationButton->SetLook(open);
    if (panel) panel->SetActive(open);
    // From the state: as negated at every call a second close pointed it wrong.
    arrowScaleX = open ? -1.0f : 1.0f;
    // The expand button is blocked while open and the arrow while closed. Reason3 is kept apart
    // from ReasonOnlyView so that the open state and the view-only mode do not undo each other's
    // block.
    if (expandButtonObjectSetActivetveChange) expandButtonObjectSetActivetveChange->SetBlocking(open, R::Reason3);
    if (arrowButtonButtonInteractableChange) arrowButtonButtonInteractableChange->SetBlocking(!open, R::Reason3);
}

void IncidentsList::EndDutyListClose() {
    // Must be stored before closing, which sets expanded to false.
    wasExpandedLastDuty = expanded;
    SetToAnimatorAndOthers(false);
}

void IncidentsList::StartDutyListOpen() {
    // OpenCloseList toggles, so this relies on EndDutyListClose having left the list closed.
    if (wasExpandedLastDuty) OpenCloseList();
}

void IncidentsList::ViewOnlyChanged(bool viewOnly) {
    if (expandButtonObjectSetActivetveChange) expandButtonObjectSetActivetveChange->SetBlocking(viewOnly, R::ReasonOnlyView);
    if (arrowButtonButtonInteractableChange) arrowButtonButtonInteractableChange->SetBlocking(viewOnly, R::ReasonOnlyView);
    // Entering view-only closes an open list; leaving it lifts the blocks but does not reopen the
    // list.
    if (viewOnly && expanded) SetToAnimatorAndOthers(false);
}

void IncidentsList::UpdateIncidentTagIcon(Incident& incident) {
    // The row is found by the incident's address; an incident without a row is skipped.
    if (IncidentListTag* row = RowOf({&incident})) row->UpdateIcon();
}

void IncidentsList::UpdateIncidentName(Incident& incident) {
    if (IncidentListTag* row = RowOf({&incident})) row->UpdateElement({&incident});
}
