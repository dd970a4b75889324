/*
 * Creates the mails of fixed events, or of a given id, through one shared generator and fills in
 * the people they mention. The generator may return null, so the sender is set only after a check.
 */
#include "model/Mails.h"

#include "model/LevelData.h"
#include "model/TeamMember.h"

const MailGenerator& Mails::mailGen() {
    static const MailGenerator generator;
    return generator;
}

std::shared_ptr<MailToSend> Mails::WelcomeMail(const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend(WELCOME_MAIL_ID, levelData);
    if (mail) mail->data->sender = levelData.boss;
    return mail;
}

std::shared_ptr<MailToSend> Mails::MailFromId(const std::string& id, const LevelData& levelData) {
    return mailGen().NewMailToSend(id, levelData);
}

std::shared_ptr<MailToSend> Mails::Hired(const TeamMember& member, const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend(HIRED_MAIL_ID, levelData);
    if (mail) {
        mail->data->sender = member.appearance;
        mail->data->person1 = member.appearance;
    }
    return mail;
}

std::shared_ptr<MailToSend> Mails::KiaFamily(const TeamMember& member) {
    auto data = std::make_shared<MailData>();
    // The sender is an adult made up for this mail, who shares the member's surname when the
    // member has an appearance. Without one, person1 is null.
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    if (member.appearance) builder.SetSurame(member.appearance->surname);
    data->sender = builder.Build();
    data->person1 = member.appearance;
    return mailGen().NewMailToSend(KIA_FAMILY_MAIL_ID, data);
}
