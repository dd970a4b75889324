#pragma once
// The game's queue of waiting mails and the one place that decides which of
// them are delivered: by priority, count limits, chance and what the mailbox
// already holds. One exists per loaded city; waiting mails are never saved.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/story/mail/MailGenerator.h"

class GearType;
class MailInstance;
class MailToSend;
class VehicleInstance;

class MailBox {
public:
    static constexpr float MISSION_PRIORITY = 3;
    static constexpr float GAMEPLAY_PRIORITY = 2;
    static constexpr float DECORATION_PRIORITY = 1;
    static constexpr int MAX_GAMEPLAY_MAILS = 3;
    static constexpr int MAX_DECORATION_MAILS = 1;

    // The mail box of the loaded city; Reset makes a new, empty one.
    static MailBox& Current();
    static void Reset();

    void AddMailToSend(const std::shared_ptr<MailToSend>& mail);
    // The after-duty send: picks, delivers (newest on top), toasts, empties the queue.
    void SendMails(const std::vector<std::shared_ptr<MailInstance>>& currentMails, int32_t dutyNr, int32_t monthNr);
    // The next tip at once, with no chance, limit or toast.
    void SendNextTip(const std::vector<std::shared_ptr<MailInstance>>& currentMails, int32_t dutyNr, int32_t monthNr);
    void SendGearMails(const std::vector<std::shared_ptr<GearType>>& newGears);
    void SendMailAboutUnlockedUnit(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    // The filler mails, when no decoration mail waits.
    void AddDecorationMails();

    const std::vector<std::shared_ptr<MailToSend>>& Queue() const { return mailsToSend; }

    // The least delivered version (deleted mails count), ties at random; none without versions.
    static std::optional<std::string> ChooseVersion(const MailToSend& mail,
                                                    const std::vector<std::shared_ptr<MailInstance>>& currentMails);
    static bool WasSentAlready(const MailToSend& mail, const std::vector<std::shared_ptr<MailInstance>>& currentMails,
                               const std::vector<std::shared_ptr<MailInstance>>& chosen);

private:
    std::vector<std::shared_ptr<MailInstance>> GetMailsForPriority(
        float priority, std::optional<int> limit, const std::vector<std::shared_ptr<MailInstance>>& currentMails,
        int32_t dutyNr, int32_t monthNr);

    std::vector<std::shared_ptr<MailToSend>> mailsToSend;
    MailGenerator mailGenerator;
};
