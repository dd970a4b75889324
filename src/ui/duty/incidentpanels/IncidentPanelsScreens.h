#pragma once
// The incident panel, the new-call and new-incident bar and the incidents
// list of the scene's duty interface as the call window and the scene
// markers reach them (installed by UiDutyWiring). Each does nothing while
// there is no duty interface.
#include <memory>
#include <string>

#include "calls/window/CallWindowServices.h"
#include "incidents/marker/ISceneScreens.h"

class DutyCallScreens : public ICallWindowScreens {
public:
    void SetCallIconSprite(const std::string& callId) override;
    void ShowNewConversationButton(float timeout) override;
    void HideNewConversationButton() override;
    void SetCallAlertProgressBar(float progress) override;
    void ShowIgnoreButton(bool ignorable) override;
    void HideIgnoreButton() override;
    void DisableOnSiteAndInfoButtons() override;
    void ShowNoScene() override;
    void ShowUnspawnedCallInfo(Conversation& call) override;
    void ScrollOut() override;
    void ShowTranscript(const std::string& text) override;
    // The panel on the caller's scene marker (nothing while it is not on the map).
    void SetScene(const std::shared_ptr<ICallerScene>& scene) override;
    bool ShowsScene(const ICallerScene& scene) const override;
};

class DutySceneScreens : public ISceneScreens {
public:
    void NotifyNewScene(Scene& scene) override;
    void RemoveScene(Scene& scene) override;
    void ShowSceneInfo(bool call, Scene& scene) override;
    void SceneEnded(Scene& scene) override;
    void UpdateIncidentTagIcon(Incident& incident) override;
    void UpdateIgnorableButtonIfNeed(Scene& scene) override;
};
