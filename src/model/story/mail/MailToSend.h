#pragma once
// A mail waiting to be sent: its type and the data it speaks of. Never saved.
#include <memory>
#include <optional>
#include <string>

#include "model/story/mail/MailData.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailType.h"

class MailToSend {
public:
    std::shared_ptr<MailType> mail;
    std::shared_ptr<MailData> data;
    std::shared_ptr<MailInstance> inReplyTo;
    std::optional<std::string> version;  // chosen at send time; none without versions
};
