/*
 * Passes each story service call straight on, the checks to the rule classes and the sending and
 * queueing to the current mail box, and keeps no state itself.
 */
#include "model/story/mail/MailStoryServices.h"

#include "model/story/mail/AfterDutyMails.h"
#include "model/story/mail/MailBox.h"

void MailStoryServices::CheckAfterDutyMails(LevelData& game) { AfterDutyMails::CheckMails(game); }

void MailStoryServices::SendQueuedMails(const std::vector<std::shared_ptr<MailInstance>>& delivered, int32_t dutyNr,
                                        int32_t monthNr) {
    // The box is fetched anew on each call, so a change of the current one takes effect at once.
    MailBox::Current().SendMails(delivered, dutyNr, monthNr);
}

void MailStoryServices::AddMailToSend(const std::shared_ptr<MailToSend>& mail) { MailBox::Current().AddMailToSend(mail); }

void MailStoryServices::CheckBeforeDutyMails(LevelData& game) { BeforeDutyMails::CheckMails(game); }

void MailStoryServices::SendNextTip(const std::vector<std::shared_ptr<MailInstance>>& delivered, int32_t dutyNr,
                                    int32_t monthNr) {
    MailBox::Current().SendNextTip(delivered, dutyNr, monthNr);
}
