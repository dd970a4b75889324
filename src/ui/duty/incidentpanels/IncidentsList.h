#pragma once
// The duty screen's side panel listing the duty's live incidents, one row
// per incident in the duty controller's order: its icon, its name (for a call
// whether the caller is still being located, and the scene's title or the
// dispatcher's report title) and per service the units on the way or at
// work. An incident with more than one scene on the map gets a row that
// expands into a nested list of its scenes. A row click leads to the scene on
// the map, or to the call information of a call not on the map yet.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TestOverride.h"
#include "model/catalogue/ManagementObject.h"
#include "ui/duty/scenes/SceneIconImages.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

class GameManager;
class Incident;
class Scene;

struct IncidentRef {
    Incident* incident = nullptr;
    bool operator==(const IncidentRef&) const = default;
};
template <>
struct std::hash<IncidentRef> {
    std::size_t operator()(const IncidentRef& r) const noexcept { return std::hash<Incident*>()(r.incident); }
};
template <>
struct ListItemTraits<IncidentRef> {
    static bool IsEmpty(const IncidentRef& r) { return r.incident == nullptr; }
};
struct SceneRowRef {
    Scene* scene = nullptr;
    bool operator==(const SceneRowRef&) const = default;
};
template <>
struct std::hash<SceneRowRef> {
    std::size_t operator()(const SceneRowRef& r) const noexcept { return std::hash<Scene*>()(r.scene); }
};
template <>
struct ListItemTraits<SceneRowRef> {
    static bool IsEmpty(const SceneRowRef& r) { return r.scene == nullptr; }
};

// Per-service unit counters of a row; each shows only above 0.
struct UnitCounters {
    using ObjectType = ManagementObject::ObjectType;
    std::shared_ptr<engine::Text> police, medic, fire;
    // Units of exactly that service on the way to or at work on the scene.
    static inline TestOverride<int(Scene&, ObjectType)> unitsAt;
    static int UnitsAt(Scene& scene, ObjectType type);
    static void ChangeStateAndText(const std::shared_ptr<engine::Text>& counter, int count);
    // Police and army both count on the police counter; another service
    // warns and changes nothing.
    void Update(const std::vector<Scene*>& scenes, ObjectType type);
    void HideAll();
};

class SceneListTag : public ClickableListElement<SceneRowRef> {
public:
    SceneListTag() : ClickableListElement<SceneRowRef>("SceneListTag") {}
    std::shared_ptr<engine::Text> sceneName;
    UnitCounters counters;
    SceneIconImages uiSceneIcon;
    void UpdateElementData(const SceneRowRef& item) override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    static std::shared_ptr<engine::Widget> BuildTemplate();

private:
    engine::Subscription icon_;
};

class SceneList : public ListView<SceneRowRef, SceneListTag> {
public:
    SceneList() { TemplateName = "SceneListTag"; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const SceneRowRef&) const override { return false; }
};

class IncidentListTag : public ClickableListElement<IncidentRef> {
public:
    static constexpr float kRowHeight = 50, kSceneRowHeight = 51.39f;
    IncidentListTag() : ClickableListElement<IncidentRef>("IncidentListTag") {}
    static inline bool _useAlpha = false;

    std::shared_ptr<engine::Text> incidentName, incidentId;
    UnitCounters counters;
    SceneIconImages uiSceneIcon;
    std::shared_ptr<engine::Widget> sceneListTagHolder;
    SceneList sceneList;
    std::shared_ptr<engine::Image> background;
    bool isComplex = false;
    bool expandedScenes = true;
    float sizeY = 0;
    bool updatedUnitCount = false;
    bool wasUpdateTextTitle = false;

    Incident* BoundIncident() const { return Element.incident; }
    float Height() const { return sizeDelta.y; }
    void UpdateElementData(const IncidentRef& item) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    void UpdateText();
    void SetCallText();
    std::string CallText() const;
    void UpdateTextTitle(Scene& scene);
    void UpdateIcon();
    void RefreshUnitCount();
    void UpdateUnitCount(ManagementObject::ObjectType type);
    void SetId(int index);
    static std::shared_ptr<engine::Widget> BuildTemplate();

private:
    void SetHeight(float height);
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription location_;
};

class IncidentsList : public ListView<IncidentRef, IncidentListTag> {
public:
    IncidentsList() { TemplateName = "IncidentListTag"; }
    ~IncidentsList() override;
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const IncidentRef&) const override { return false; }

    std::shared_ptr<engine::Widget> panel;
    std::shared_ptr<engine::Button> expandButton, arrowButton;
    std::unique_ptr<ObjectSetActivetveChange> expandButtonObjectSetActivetveChange;
    std::unique_ptr<ButtonInteractableChange> arrowButtonButtonInteractableChange;
    bool expanded = false;
    bool wasExpandedLastDuty = false;
    // The arrow's horizontal scale: -1 while open, 1 while closed.
    float arrowScaleX = 1;
    // Whether the screen is in portrait (the player's option by default).
    static inline TestOverride<bool()> portrait;

    void Start(GameManager* duty);
    void UpdateListIfOpened(const std::vector<Incident*>& incidents, bool force);
    void ChangeIncidentsIds(const std::vector<Incident*>& incidents);
    void OpenCloseList();
    void OpenList() { OpenCloseList(); }
    void CloseList();
    bool IsShown() const { return panel && panel->activeSelf(); }
    void UpdateIncidentTagIcon(Incident& incident);
    void UpdateIncidentName(Incident& incident);
    void SetToAnimatorAndOthers(bool open);
    void StartDutyListOpen();
    void EndDutyListClose();
    void ViewOnlyChanged(bool viewOnly);
    static bool Portrait();

private:
    void Bind(const std::vector<Incident*>& incidents);
    std::vector<engine::Subscription> subscriptions_;
};
