/*
 * Builds the mails an incident sends and hands them to the game's level data. MailById chooses a
 * builder by id, and the builders differ in where the sender comes from: the element's own person,
 * a generated relative, the member who dealt with a suspect, or a squad member from the scene. A
 * builder whose element does not fit returns null, and SendPersonMail and SendSceneMail pass that
 * result to AddMail unchanged.
 */
#include "incidents/catalogue/IncidentMails.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "foundation/random/RandomSource.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentScene.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/story/mail/Mails.h"

namespace {

// The vector must not be empty, which the callers here check first. The result refers into the
// vector, so it is valid only while that vector lives unchanged.
template <class T>
const std::shared_ptr<T>& Pick(const std::vector<std::shared_ptr<T>>& from) {
    return from[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(from.size())))];
}

IncidentPerson* AsPerson(IncidentElementBase* element) { return dynamic_cast<IncidentPerson*>(element); }

std::shared_ptr<MailToSend> FromGenerated(const std::string& id, IncidentElementBase* element, PeopleEnums::Age age) {
    IncidentPerson* person = AsPerson(element);
    if (!person) return nullptr;
    PersonDetails::Builder builder;
    builder.SetAge(age);
    builder.SetGender(PeopleEnums::Sex::FEMALE);
    // Only the surname comes from the person; age and sex are fixed by the kind of mail.
    if (person->personDetails) builder.SetSurame(person->personDetails->surname);
    auto data = std::make_shared<MailData>();
    data->sender = builder.Build();
    return Mails::mailGen().NewMailToSend(id, data);
}

// A random human member of a random regular squad that reached the scene's site.
std::shared_ptr<MailToSend> FromSquadOfScene(const std::string& id, IncidentScene* scene) {
    if (!scene) return nullptr;
    std::vector<std::shared_ptr<Squad>> squads;
    for (const auto& weak : scene->squadsVisitedOnSite) {
        std::shared_ptr<Squad> squad = weak.lock();
        // A squad listed twice is kept once, so visits A, A, B give the choice A or B and a repeat
        // visit does not raise a squad's chance.
        if (squad && !squad->reinforcements && std::find(squads.begin(), squads.end(), squad) == squads.end())
            squads.push_back(squad);
    }
    if (squads.empty()) return nullptr;
    std::vector<std::shared_ptr<TeamMember>> humans;
    for (const auto& member : Pick(squads)->members)
        if (member && member->isHuman && member->appearance) humans.push_back(member);
    // The squad is picked before its members are filtered, so a picked squad without a suitable
    // human gives no mail, even if another squad has one.
    if (humans.empty()) return nullptr;
    auto data = std::make_shared<MailData>();
    data->sender = Pick(humans)->appearance;
    data->title = scene->Name();
    return Mails::mailGen().NewMailToSend(id, data);
}

}  // namespace

void IncidentMails::Install() {
    static IncidentMails mails;
    // The service gets only a pointer, so the object is static to outlive this call.
    LiveIncidentServices::mails = &mails;
}

void IncidentMails::SendPersonMail(const std::string& mailId, IncidentPerson& person) {
    LevelDataHelper::AddMail(MailById(mailId, &person));
}

void IncidentMails::SendSceneMail(const std::string& mailId, IncidentScene& scene) {
    LevelDataHelper::AddMail(MailById(mailId, &scene));
}

std::shared_ptr<MailToSend> IncidentMails::MailById(const std::string& id, IncidentElementBase* element) {
    using Builder = std::function<std::shared_ptr<MailToSend>(IncidentElementBase*)>;
    static const std::map<std::string, Builder> incidentMails = {
        {"mail_mother", &IncidentMails::Mother},
        {"mail_threats", &IncidentMails::Threats},
        {"mail_foundold", &IncidentMails::FoundOld},
        {"mail_ignore", &IncidentMails::SolvedIgnorable},
    };
    const auto found = incidentMails.find(id);
    // An id missing from the table is also the id of the mail that gets made, while the listed
    // builders write their own fixed ids.
    return found != incidentMails.end() ? found->second(element) : FromIncidentPerson(id, element);
}

std::shared_ptr<MailToSend> IncidentMails::FromIncidentPerson(const std::string& id, IncidentElementBase* element) {
    IncidentPerson* person = AsPerson(element);
    if (!person) return nullptr;
    auto data = std::make_shared<MailData>();
    data->sender = person->personDetails;
    return Mails::mailGen().NewMailToSend(id, data);
}

std::shared_ptr<MailToSend> IncidentMails::Mother(IncidentElementBase* element) {
    return FromGenerated("mail_mother", element, PeopleEnums::Age::ADULT);
}

std::shared_ptr<MailToSend> IncidentMails::FoundOld(IncidentElementBase* element) {
    return FromGenerated("mail_foundold", element, PeopleEnums::Age::CHILD);
}

std::shared_ptr<MailToSend> IncidentMails::Threats(IncidentElementBase* element) {
    auto* suspect = dynamic_cast<IncidentSuspect*>(element);
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!suspect || !suspect->resolvedBy || !game) return nullptr;
    // The suspect keeps an untyped handle on whoever dealt with it: only a
    // member of the game counts.
    const auto member = std::find_if(game->members.begin(), game->members.end(),
                                     [&](const auto& m) { return m && m.get() == suspect->resolvedBy.get(); });
    if (member == game->members.end() || !(*member)->isHuman) return nullptr;
    // The member holds its squad weakly: the lock fails when there is no squad or it is already
    // gone, and then no mail is made.
    std::shared_ptr<Squad> squad = (*member)->assignedSquad.lock();
    if (!squad || squad->reinforcements) return nullptr;
    auto data = std::make_shared<MailData>();
    data->sender = (*member)->appearance;
    return Mails::mailGen().NewMailToSend("mail_threats", data);
}

std::shared_ptr<MailToSend> IncidentMails::SolvedIgnorable(IncidentElementBase* element) {
    if (!element) return nullptr;
    if (auto* scene = dynamic_cast<IncidentScene*>(element)) return FromSquadOfScene("mail_ignore", scene);
    // Any other element is traced back to its scene; a null scene is caught in FromSquadOfScene.
    return FromSquadOfScene("mail_ignore", element->MyScene().get());
}

std::shared_ptr<MailToSend> IncidentMails::DeathIncident(IncidentScene& scene) {
    return FromSquadOfScene("mail_deathincident", &scene);
}
