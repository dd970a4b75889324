/*
 * Runs the editable report form of a scene and writes the edits back to it. The form works against
 * IDispatcherReport, with one adapter over a live map Scene and one over an IncidentScene.
 * OpenReport copies the report into the widgets and into setType, setTitle and setDescription,
 * then attaches listeners that keep those copies current. A toggle saves at once and a text field
 * when its editing ends; SaveReport passes the copies to the report and the panel and notifies the
 * achievements. CloseReport detaches the listeners and empties the form.
 */
#include "ui/duty/incidentpanels/CallReport.h"

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/marker/SceneTag.h"
#include "model/statistics/AchievementsGranter.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/root/InGameUI.h"

namespace {
// Single bits, so one scene type can combine them: police and fire together are 1 | 4 = 5.
constexpr int32_t kPolice = 1, kMedical = 2, kFire = 4;

// Holds the scene by handle because it can vanish while the form is open. From then on the getters
// answer 0, false, null or an empty string, and the setters do nothing.
class SceneReport : public IDispatcherReport {
public:
    explicit SceneReport(Scene& scene) : scene_(&scene) {}
    int32_t SceneType() const override { return scene_.Get() ? scene_.Get()->sceneType() : 0; }
    void SetSceneType(int32_t type) override {
        if (Scene* s = scene_.Get()) s->SetSceneType(type);
    }
    std::string Title() const override { return scene_.Get() ? scene_.Get()->title : std::string(); }
    void SetTitle(const std::string& title) override {
        if (Scene* s = scene_.Get()) s->title = title;
    }
    std::string Description() const override { return scene_.Get() ? scene_.Get()->description : std::string(); }
    void SetDescription(const std::string& description) override {
        if (Scene* s = scene_.Get()) s->description = description;
    }
    void UpdateSceneIcon() override {
        Scene* s = scene_.Get();
        if (!s) return;
        // The incident's tag is refreshed only if the scene has an owner, while the scene's own
        // icon event is raised either way.
        if (Incident* owner = s->incident.Get()) SceneScreens::screens.Get().UpdateIncidentTagIcon(*owner);
        s->sceneUpdateSceneIcon.Invoke(*s);
    }
    void UpdateSceneName() override {
        Scene* s = scene_.Get();
        InGameUI* ui = InGameUI::Current();
        if (s && ui && ui->incidentsList)
            if (Incident* owner = s->incident.Get()) ui->incidentsList->UpdateIncidentName(*owner);
    }
    // Only a tag that has a tooltip (incident tooltips on) gets the new title.
    void UpdateSceneTooltip() override {
        Scene* s = scene_.Get();
        if (!s || !s->gameObject()) return;
        for (SceneTag* tag : s->gameObject()->GetComponentsInChildren<SceneTag>(true))
            if (tag->tooltipName) tag->SetTooltipTitle(s->ShowedTitle());
    }
    std::string GetIncidentId() const override { return scene_.Get() ? scene_.Get()->IncidentTypeId() : std::string(); }
    Scene* MapScene() override { return scene_.Get(); }
    bool IsCallerScene() const override {
        return scene_.Get() && scene_.Get()->incidentScene && scene_.Get()->incidentScene->isCallerScene;
    }
    std::string SceneId() const override { return scene_.Get() ? scene_.Get()->SceneId() : std::string(); }

private:
    engine::Handle<Scene> scene_;
};

// Shares ownership of the scene, so the data lives as long as the report. It does not test scene_
// for null because Of refuses a null scene. MapScene and the icon, name and tooltip updates are
// left to the base class.
class IncidentSceneReport : public IDispatcherReport {
public:
    explicit IncidentSceneReport(std::shared_ptr<IncidentScene> scene) : scene_(std::move(scene)) {}
    int32_t SceneType() const override { return scene_->presetSceneType; }
    void SetSceneType(int32_t type) override { scene_->presetSceneType = type; }
    std::string Title() const override { return scene_->Name(); }
    void SetTitle(const std::string& title) override { scene_->SetName(title); }
    std::string Description() const override { return scene_->presetDescription; }
    void SetDescription(const std::string& description) override { scene_->presetDescription = description; }
    std::string GetIncidentId() const override {
        auto instance = scene_->Incident();
        return instance && instance->Type ? instance->Type->id : std::string();
    }
    bool IsCallerScene() const override { return scene_->isCallerScene; }
    std::string SceneId() const override { return scene_->id; }

private:
    std::shared_ptr<IncidentScene> scene_;
};

IncidentInfo* Panel() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}
}  // namespace

std::shared_ptr<IDispatcherReport> IDispatcherReport::Of(Scene& scene) { return std::make_shared<SceneReport>(scene); }

// A null scene gives a null report, which OpenReport ignores, so the result can be passed straight
// on.
std::shared_ptr<IDispatcherReport> IDispatcherReport::Of(std::shared_ptr<IncidentScene> scene) {
    if (!scene) return nullptr;
    return std::make_shared<IncidentSceneReport>(std::move(scene));
}

// The listeners capture this or point into its fields, and the widgets are shared and may outlive
// it, so they have to be detached here.
CallReport::~CallReport() { CloseReport(); }

// Expects a closed form: listeners are appended and bits are added to setType without clearing
// either first, so CloseReport comes between two reports.
void CallReport::OpenReport(std::shared_ptr<IDispatcherReport> report) {
    if (!report) return;
    currentScene = report;
    if (reportForm) reportForm->SetActive(true);
    for (auto* icon : {&policeIcon, &medicalIcon, &fireIcon})
        if (*icon) (*icon)->color = iconInactiveColor;
    const int32_t type = report->SceneType();
    const std::pair<int32_t, std::pair<std::shared_ptr<engine::Toggle>*, std::shared_ptr<engine::Image>*>> order[] = {
        {kPolice, {&policeToggle, &policeIcon}}, {kFire, {&fireToggle, &fireIcon}}, {kMedical, {&medicalToggle, &medicalIcon}}};
    // Starting from 0 with type 5, the tests for 1 and 4 pass and the one for 2 does not: police
    // and fire light up and setType becomes 1 | 4 = 5.
    for (const auto& [bit, parts] : order) {
        if (!(type & bit)) continue;
        if (*parts.first) (*parts.first)->SetIsOnWithoutNotify(true);
        if (*parts.second) (*parts.second)->color = iconActiveColor;
        setType |= bit;
    }
    const std::string title = report->Title();
    if (title.empty()) {
        // An empty setTitle also tells SaveReport to leave the report's title alone.
        setTitle.clear();
    } else {
        setTitle = title;
        if (incidentTitle) incidentTitle->SetTextWithoutNotify(title);
    }
    setDescription = report->Description();
    if (incidentDescription) incidentDescription->SetTextWithoutNotify(setDescription);

    // Only now, so that opening saves nothing.
    auto toggle = [this](const std::shared_ptr<engine::Toggle>& t, int32_t bit, std::shared_ptr<engine::Image> icon) {
        if (!t) return;
        // The event's address is stored with the listener id because CloseReport needs both to
        // detach it. Each entry fills either the toggle or the text pointer and leaves the other
        // null.
        listeners_.push_back({&t->onValueChanged, nullptr, t->onValueChanged.AddListener([this, bit, icon](bool on) {
                                  OnToggle(on, bit, icon);
                              })});
    };
    toggle(policeToggle, kPolice, policeIcon);
    toggle(fireToggle, kFire, fireIcon);
    toggle(medicalToggle, kMedical, medicalIcon);
    // value points at setTitle or setDescription, so typing changes only that copy; the report
    // itself is written when editing ends.
    auto field = [this](const std::shared_ptr<engine::InputField>& f, std::string* value) {
        if (!f) return;
        listeners_.push_back(
            {nullptr, &f->onValueChanged, f->onValueChanged.AddListener([value](const std::string& v) { *value = v; })});
        listeners_.push_back({nullptr, &f->onEndEdit, f->onEndEdit.AddListener([this](const std::string&) { SaveReport(); })});
    };
    field(incidentTitle, &setTitle);
    field(incidentDescription, &setDescription);
    if (DevSection<GameConfig>().showCallsRating) callStars.TurnOnIfNeed(report->GetIncidentId());
}

void CallReport::OnToggle(bool on, int32_t bit, const std::shared_ptr<engine::Image>& icon) {
    // SaveReport writes setType, so the bit has to change before it runs.
    ToggleListener(on, bit);
    if (icon) icon->color = on ? iconActiveColor : iconInactiveColor;
    SaveReport();
}

// From setType 5, switching fire off gives 5 & ~4 = 1, and switching medical on gives 5 | 2 = 7.
void CallReport::ToggleListener(bool on, int32_t type) {
    if (on)
        setType |= type;
    else
        setType &= ~type;
}

void CallReport::SaveReport() {
    if (!currentScene) return;
    // The local share keeps the report alive even if a handler called below closes the form, which
    // resets currentScene.
    std::shared_ptr<IDispatcherReport> report = currentScene;
    IncidentInfo* panel = Panel();
    // The type goes in before the icon refresh, so whatever that refresh reads from the scene is
    // already the new value.
    report->SetSceneType(setType);
    report->UpdateSceneIcon();
    report->UpdateSceneName();
    // A blanked title field keeps the old title, whereas an empty description is written as it
    // stands.
    if (!setTitle.empty()) {
        report->SetTitle(setTitle);
        if (panel) panel->SetTitle(setTitle);
    }
    report->UpdateSceneTooltip();
    if (Scene* scene = report->MapScene()) sceneTitleFromReportChange.Invoke(*scene);
    report->SetDescription(setDescription);
    if (panel) panel->SetDescription(setDescription);
    // The facts are read back from the report after the writes above, so they describe its state
    // after saving and not the form's copies.
    AchievementsGranter::NotifyCallReportSaved(
        CallReportFacts{report->GetIncidentId(), report->SceneId(), report->IsCallerScene(), report->Title(),
                        report->Description()});
}

// Can also run with no report open, as it does from the destructor: the list is then empty and the
// widgets are tested for null.
void CallReport::CloseReport() {
    // The entries hold raw pointers to events inside the widgets, so the widgets must still exist
    // when this loop runs.
    for (const Listener& l : listeners_) {
        if (l.toggle) l.toggle->RemoveListener(l.id);
        if (l.text) l.text->RemoveListener(l.id);
    }
    listeners_.clear();
    if (incidentTitle) incidentTitle->SetTextWithoutNotify("");
    if (incidentDescription) incidentDescription->SetTextWithoutNotify("");
    for (auto* t : {&policeToggle, &medicalToggle, &fireToggle})
        if (*t) (*t)->SetIsOnWithoutNotify(false);
    // OpenReport only adds bits, so without this reset the next report would inherit those of the
    // last one.
    setType = 0;
    currentScene.reset();
    setTitle.clear();
    setDescription.clear();
    if (reportForm) reportForm->SetActive(false);
    if (DevSection<GameConfig>().showCallsRating) callStars.TurnOff();
}
