#include "model/Mails.h"

#include "model/LevelData.h"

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
