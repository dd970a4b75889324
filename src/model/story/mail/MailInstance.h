#pragma once
// A delivered mail, kept in the game state's mailbox (newest first). Only the
// evaluated placeholder values are kept: the texts are looked up again in the
// player's language whenever the mail is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/story/mail/MailData.h"
#include "model/story/mail/MailType.h"

class MailInstance : public std::enable_shared_from_this<MailInstance> {
public:
    static void Describe(engine::ClassBuilder<MailInstance>& c);

    std::string id;
    std::vector<std::string> fromProperties;
    std::vector<std::string> toProperties;
    std::vector<std::string> subjectProperties;
    std::vector<std::string> bodyProperties;
    int32_t usedOption = 0;  // 0: no reply yet; 1 to 3: the option picked
    bool seen = false;
    bool important = false;
    std::string version;
    int32_t dutyNr = 1;
    int32_t monthNr = 1;
    std::vector<std::shared_ptr<MailAttachment>> attachments;
    bool deleted = false;
    bool isOpened = false;  // expanded in the list; not saved
    std::shared_ptr<MailData> mailData;
    std::shared_ptr<MailInstance> inReplyTo;

    // Reply actions call it by name: queues the mail `mailId` answering this
    // one, with this mail's data. Always false (an action's value).
    bool SendReply(const std::string& mailId);
};
