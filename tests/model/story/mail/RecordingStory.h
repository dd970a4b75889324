#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/story/StoryServices.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"

// The story service of tests that watch what the game mails: every mail type
// exists, and each mail queued to send is kept in order.
class RecordingStory : public IStoryServices {
public:
    std::shared_ptr<MailType> GetMailOfType(const std::string& id) const override {
        auto type = std::make_shared<MailType>();
        type->id = id;
        return type;
    }
    void AddMailToSend(const std::shared_ptr<MailToSend>& mail) override { queued.push_back(mail); }

    std::vector<std::string> QueuedIds() const {
        std::vector<std::string> ids;
        for (const auto& mail : queued) ids.push_back(mail && mail->mail ? mail->mail->id : std::string());
        return ids;
    }
    long CountOf(const std::string& id) const {
        const auto ids = QueuedIds();
        return std::count(ids.begin(), ids.end(), id);
    }

    std::vector<std::shared_ptr<MailToSend>> queued;
};
