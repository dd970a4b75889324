/*
 * Registers the delivered mail's fields and lets its reply actions queue an answer: SendReply has
 * Mails build the answering mail and hands it to LevelDataHelper.
 */
#include "model/story/mail/MailInstance.h"

#include "engine/reflect/Reflect.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/mail/Mails.h"

CR_REGISTER(MailInstance);

void MailInstance::Describe(engine::ClassBuilder<MailInstance>& c) {
    c.field("id", &MailInstance::id);
    c.field("fromProperties", &MailInstance::fromProperties);
    c.field("toProperties", &MailInstance::toProperties);
    c.field("subjectProperties", &MailInstance::subjectProperties);
    c.field("bodyProperties", &MailInstance::bodyProperties);
    c.field("usedOption", &MailInstance::usedOption);
    c.field("seen", &MailInstance::seen);
    c.field("important", &MailInstance::important);
    c.field("version", &MailInstance::version);
    c.field("dutyNr", &MailInstance::dutyNr);
    c.field("monthNr", &MailInstance::monthNr);
    c.field("attachments", &MailInstance::attachments);
    c.field("deleted", &MailInstance::deleted);
    c.field("isOpened", &MailInstance::isOpened).notStored();
    c.field("mailData", &MailInstance::mailData);
    c.field("inReplyTo", &MailInstance::inReplyTo);
    // Packaged reply options call it: unmarked, every player's answer would
    // log a verification error.
    c.method("SendReply", &MailInstance::SendReply).scriptCallable().params({"id"});
}

bool MailInstance::SendReply(const std::string& mailId) {
    // shared_from_this needs this mail to be owned by a shared_ptr already and throws
    // std::bad_weak_ptr otherwise. The answer then keeps this mail alive through inReplyTo and
    // shares its mailData object.
    LevelDataHelper::AddMail(Mails::ReplyTo(shared_from_this(), mailId));
    return false;
}
