#pragma once
// The mails that incident scripts send for a person or a scene, and the
// builders of the mails written about an incident. Each builder gives none
// when the situation has no suitable sender.
#include <memory>
#include <string>

#include "incidents/live/LiveIncidentSeams.h"

class IncidentElementBase;
class IncidentScene;
class MailToSend;

class IncidentMails : public IIncidentMails {
public:
    // Fills LiveIncidentServices::mails.
    static void Install();

    void SendPersonMail(const std::string& mailId, IncidentPerson& person) override;
    void SendSceneMail(const std::string& mailId, IncidentScene& scene) override;

    // "mail_mother", "mail_threats", "mail_foundold" and "mail_ignore" have
    // their own builders; any other id comes from the element's person.
    static std::shared_ptr<MailToSend> MailById(const std::string& id, IncidentElementBase* element);
    static std::shared_ptr<MailToSend> FromIncidentPerson(const std::string& id, IncidentElementBase* element);
    // A generated mother with the person's surname writes.
    static std::shared_ptr<MailToSend> Mother(IncidentElementBase* element);
    // A generated girl with the person's surname writes.
    static std::shared_ptr<MailToSend> FoundOld(IncidentElementBase* element);
    // The human member of a regular squad who dealt with the suspect writes.
    static std::shared_ptr<MailToSend> Threats(IncidentElementBase* element);
    // A human member of a regular squad that worked the element's scene writes.
    static std::shared_ptr<MailToSend> SolvedIgnorable(IncidentElementBase* element);
    // The same about a scene where a man died on site.
    static std::shared_ptr<MailToSend> DeathIncident(IncidentScene& scene);
};
