/*
 * Gives the call window its do-nothing base behaviour: without an override no conversation is
 * made, requests are dropped and correct answers go uncounted, so callers must accept a null
 * conversation.
 */
#include "incidents/live/IIncidentCallWindow.h"

std::shared_ptr<IIncidentConversation> IIncidentCallWindow::NewConversation(const IncidentType&) { return nullptr; }
void IIncidentCallWindow::HangUp() {}
void IIncidentCallWindow::HangUpWithSetLocation() {}
void IIncidentCallWindow::SetLocation() {}
void IIncidentCallWindow::PlayBackgroundSound(const std::string&) {}
void IIncidentCallWindow::SetBackgroundSound(const std::string&, const std::string&) {}
void IIncidentCallWindow::IgnoreCallIncident(IncidentInstance&) {}
bool IIncidentCallWindow::IncreaseCorrectAnswer() { return false; }
void IIncidentCallWindow::EndCurrentConversation() {}
