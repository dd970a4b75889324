#pragma once
// Turns a waiting mail into a delivered one. Only the record is built here:
// the sender rules, the placeholders and the attachments of versions are the
// story subsystem's and are filled through StoryServices.
#include <cstdint>
#include <memory>
#include <string>

class LevelData;
class MailData;
class MailInstance;
class MailToSend;

class MailGenerator {
public:
    // The waiting mail of type `id` with `data` completed from the current
    // game (campaign data in campaign play; player, boss and article writer);
    // none when the catalogue has no such type.
    std::shared_ptr<MailToSend> NewMailToSend(const std::string& id, std::shared_ptr<MailData> data) const;
    // The same with data that holds only the game's campaign data.
    std::shared_ptr<MailToSend> NewMailToSend(const std::string& id, const LevelData& game) const;
    static std::shared_ptr<MailData> MailDataFromLevelData(const LevelData& game);

    // None (error logged) without a mail or a mail type, and none for a mail
    // from the boss once the boss has died.
    std::shared_ptr<MailInstance> GenerateMailInstance(const std::shared_ptr<MailToSend>& mailToSend, int32_t dutyNr,
                                                       int32_t monthNr) const;
};
