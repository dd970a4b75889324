#pragma once
// The welcome mail of a new game: the candidate becomes a mail of duty 1 and
// is put in the mailbox alone.
#include <memory>
#include <vector>

#include "model/game/LevelDataHelper.h"
#include "model/story/mail/MailGenerator.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/Mails.h"

namespace StartSteps {

// False when no mail was made (no candidate, or the generator made none).
inline bool SendWelcomeMail(const MailGenerator& generator, const std::shared_ptr<MailToSend>& candidate, int month) {
    if (!candidate) return false;
    std::shared_ptr<MailInstance> mail = generator.GenerateMailInstance(candidate, 1, month);
    if (!mail) return false;
    LevelDataHelper::SendMails({mail});
    return true;
}

}  // namespace StartSteps
