/*
 * Passes requests from the call window and the scene markers on to the widgets of the current duty
 * interface. Each method looks its target up again through InGameUI::Current(), so nothing here
 * keeps a pointer that could outlive the interface. Panel() and Bar() give null when the interface
 * or that part of it is absent, and the request is then dropped.
 */
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"

#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"

namespace {
IncidentInfo* Panel() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}

NewIncidentsButtonsPanel* Bar() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->newIncidentsButtonsPanel.get() : nullptr;
}

// The window's own handle of the call.
std::shared_ptr<Conversation> Shared(Conversation& call) {
    // Matches by address and returns the handle the window already holds, so ownership stays
    // shared with the window. A call that is neither the current one, the last one nor an unmapped
    // one gives null, and the panel then receives a null handle.
    CallWindow* window = CallWindow::instance();
    if (!window) return nullptr;
    if (window->CurrentConversation().get() == &call) return window->CurrentConversation();
    if (window->lastConversation.get() == &call) return window->lastConversation;
    for (const auto& c : window->unmappedCalls)
        if (c.get() == &call) return c;
    return nullptr;
}
}  // namespace

void DutyCallScreens::SetCallIconSprite(const std::string& callId) {
    if (InGameUI* ui = InGameUI::Current()) ui->SetCallIconSprite(callId);
}
void DutyCallScreens::ShowNewConversationButton(float timeout) {
    if (NewIncidentsButtonsPanel* bar = Bar()) bar->ShowNewConversationButton(timeout);
}
void DutyCallScreens::HideNewConversationButton() {
    if (NewIncidentsButtonsPanel* bar = Bar()) bar->HideNewConversationButton();
}
void DutyCallScreens::SetCallAlertProgressBar(float progress) {
    if (NewIncidentsButtonsPanel* bar = Bar()) bar->SetCallAlertProgressBar(progress);
}
void DutyCallScreens::ShowIgnoreButton(bool ignorable) {
    if (IncidentInfo* panel = Panel()) panel->ShowIgnoreButton(ignorable);
}
void DutyCallScreens::HideIgnoreButton() {
    if (IncidentInfo* panel = Panel()) panel->HideIgnoreButton();
}
void DutyCallScreens::DisableOnSiteAndInfoButtons() {
    if (IncidentInfo* panel = Panel()) {
        panel->DisableOnSiteButton();
        panel->DisableInfoButton();
    }
}
void DutyCallScreens::ShowNoScene() {
    // Empties only the panel's scene handle; ShowsScene then answers false until a scene is set
    // again.
    if (IncidentInfo* panel = Panel()) panel->scene = engine::Handle<Scene>();
}
void DutyCallScreens::SetScene(const std::shared_ptr<ICallerScene>& scene) {
    IncidentInfo* panel = Panel();
    // A null scene and a scene without a marker end alike: the panel keeps what it had and is not
    // cleared.
    Scene* marker = scene ? scene->Marker() : nullptr;
    if (panel && marker) panel->SetScene(*marker);
}
bool DutyCallScreens::ShowsScene(const ICallerScene& scene) const {
    IncidentInfo* panel = Panel();
    Scene* marker = scene.Marker();
    // The marker must be tested first. An empty panel handle and a scene without a marker are both
    // null, and comparing them alone would report that scene as shown.
    return panel && marker && panel->scene.Get() == marker;
}
void DutyCallScreens::ShowUnspawnedCallInfo(Conversation& call) {
    if (IncidentInfo* panel = Panel()) panel->ShowUnspawnedCallInfo(call.incidentScene, Shared(call));
}
void DutyCallScreens::ScrollOut() {
    if (IncidentInfo* panel = Panel()) panel->ScrollOut();
}
void DutyCallScreens::ShowTranscript(const std::string& text) {
    // The panel gets the address of the caller's string, which is valid only as long as that
    // string lives.
    if (IncidentInfo* panel = Panel()) panel->SetDialogue(&text);
}

void DutySceneScreens::NotifyNewScene(Scene& scene) {
    if (NewIncidentsButtonsPanel* bar = Bar()) bar->NotifyNewScene(scene);
}
void DutySceneScreens::RemoveScene(Scene& scene) {
    if (NewIncidentsButtonsPanel* bar = Bar()) bar->RemoveScene(scene);
}
void DutySceneScreens::ShowSceneInfo(bool call, Scene& scene) {
    if (IncidentInfo* panel = Panel()) panel->ShowSceneInfo(call, &scene);
}
void DutySceneScreens::SceneEnded(Scene& scene) {
    if (IncidentInfo* panel = Panel()) panel->SceneEnded(scene);
}
void DutySceneScreens::UpdateIgnorableButtonIfNeed(Scene& scene) {
    if (IncidentInfo* panel = Panel()) panel->UpdateIgnorableButtonIfNeed(scene);
}
void DutySceneScreens::UpdateIncidentTagIcon(Incident& incident) {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->incidentsList) ui->incidentsList->UpdateIncidentTagIcon(incident);
}
