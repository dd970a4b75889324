#pragma once
// The story services' mail side: the mail box and the situational mail
// rules. The story subsystem's services build on it and install the one object.
#include "model/story/StoryServices.h"

class MailStoryServices : public IStoryServices {
public:
    void CheckAfterDutyMails(LevelData& game) override;
    void SendQueuedMails(const std::vector<std::shared_ptr<MailInstance>>& delivered, int32_t dutyNr,
                         int32_t monthNr) override;
    void AddMailToSend(const std::shared_ptr<MailToSend>& mail) override;
    void CheckBeforeDutyMails(LevelData& game) override;
    void SendNextTip(const std::vector<std::shared_ptr<MailInstance>>& delivered, int32_t dutyNr,
                     int32_t monthNr) override;
};
