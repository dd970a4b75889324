#pragma once
// The dispatcher's report editor of a talked-through call: the services the
// incident needs (police, medical, fire), a title and a description. Every
// change is written at once into the scene it edits (a map scene or the
// caller scene of a call not yet on the map); an empty title never replaces
// the scene's title, an empty description does clear its description. A map
// scene's save tells the incident rows through sceneTitleFromReportChange.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/duty/incidentpanels/CallStars.h"

class IncidentScene;
class Scene;

// What a report edits: a scene marker or a caller scene's logic.
class IDispatcherReport {
public:
    virtual ~IDispatcherReport() = default;
    virtual int32_t SceneType() const = 0;
    virtual void SetSceneType(int32_t type) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string Description() const = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void UpdateSceneIcon() {}
    virtual void UpdateSceneName() {}
    virtual void UpdateSceneTooltip() {}
    virtual std::string GetIncidentId() const = 0;
    // The map scene, when the report is one.
    virtual Scene* MapScene() { return nullptr; }
    virtual bool IsCallerScene() const = 0;
    virtual std::string SceneId() const = 0;
    static std::shared_ptr<IDispatcherReport> Of(Scene& scene);
    static std::shared_ptr<IDispatcherReport> Of(std::shared_ptr<IncidentScene> scene);
};

class CallReport {
public:
    CallReport() = default;
    CallReport(const CallReport&) = delete;
    ~CallReport();

    std::shared_ptr<engine::Widget> reportForm;
    std::shared_ptr<engine::InputField> incidentTitle, incidentDescription;
    std::shared_ptr<engine::Toggle> policeToggle, medicalToggle, fireToggle;
    std::shared_ptr<engine::Image> policeIcon, medicalIcon, fireIcon;
    CallStars callStars;
    engine::Color iconActiveColor{0.4078f, 0.4078f, 0.4078f, 1};
    engine::Color iconInactiveColor{1, 1, 1, 1};

    std::shared_ptr<IDispatcherReport> currentScene;
    int32_t setType = 0;
    std::string setTitle, setDescription;

    // Raised when a report saved for a map scene.
    static inline engine::Event<Scene&> sceneTitleFromReportChange;

    void OpenReport(std::shared_ptr<IDispatcherReport> report);
    void CloseReport();
    bool IsActive() const { return reportForm && reportForm->activeSelf(); }
    void ToggleListener(bool on, int32_t type);
    void SaveReport();

private:
    struct Listener {
        engine::UiEvent<bool>* toggle = nullptr;
        engine::UiEvent<const std::string&>* text = nullptr;
        int id = 0;
    };
    void OnToggle(bool on, int32_t bit, const std::shared_ptr<engine::Image>& icon);
    std::vector<Listener> listeners_;
};
