#pragma once
// Turns a waiting mail into a delivered one. Placeholders ("{{...}}") are
// evaluated once, at delivery, and only their values are kept: the texts are
// looked up again in the player's language whenever the mail is shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/expressions/QuorvaneExpressions.h"

class LevelData;
class MailData;
class MailInstance;
class MailOption;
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

    // The display text of one section ("from", "to", "title", "body") with
    // the saved values put back in order.
    std::string GetMailSection(const std::string& mailId, const std::string& section,
                               const std::vector<std::string>& properties, const std::string& version) const;
    // Runs the option's reply action with the mail as its scope; failures reach the caller.
    void ExecActionOnSend(const std::shared_ptr<MailInstance>& mail, const MailOption& option) const;

    // The localisation key of a section, and of a reply option's label.
    static std::string SectionKey(const std::string& mailId, const std::string& version, const std::string& section);
    static std::string OptionKey(const std::string& mailId, int option);

    // The sender by the tokens of the "from" text, unless the data names one.
    void SetSender(MailToSend& mail) const;
    // The evaluated placeholder values of one section's text.
    std::vector<std::string> PropsFor(const MailToSend& mail, const std::string& section) const;

private:
    mutable QuorvaneExpressions exp;
};
