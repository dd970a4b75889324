#pragma once
// What the game model needs of the story subsystem (story-module life cycle,
// mail box and mail rules, the mail catalogue). The story subsystem installs
// the real ones; until then the defaults give the least behaviour that keeps
// a game whole: modules are marked active, nothing is queued or sent, mails
// carry no placeholder values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Seam.h"

class LevelData;
class MailInstance;
class MailToSend;
class MailType;
class StoryModule;

class IStoryServices {
public:
    virtual ~IStoryServices() = default;

    // Starts a module; false when it refuses. Default: a module already in
    // progress refuses, any other becomes IN_PROGRESS from the current duty.
    virtual bool Activate(StoryModule& module);
    // Calls the module's running scenario events add to the duty.
    virtual int32_t CallCount(const StoryModule&) const { return 0; }

    // The mail type of the catalogue; default: the content catalogue's.
    virtual std::shared_ptr<MailType> GetMailOfType(const std::string& id) const;

    // The after-duty mail rules queue their mails.
    virtual void CheckAfterDutyMails(LevelData&) {}
    // The mail box sends its queue (it delivers through LevelDataHelper::SendMails).
    virtual void SendQueuedMails(const std::vector<std::shared_ptr<MailInstance>>& /*delivered*/, int32_t /*dutyNr*/,
                                 int32_t /*monthNr*/) {}
    // The mail box: a mail waits for the next send (default: dropped, as
    // nothing is sent), the before-duty rules queue theirs, the next tip goes.
    virtual void AddMailToSend(const std::shared_ptr<MailToSend>&) {}
    virtual void CheckBeforeDutyMails(LevelData&) {}
    virtual void SendNextTip(const std::vector<std::shared_ptr<MailInstance>>& /*delivered*/, int32_t /*dutyNr*/,
                             int32_t /*monthNr*/) {}
    // Month 1 to 12 of the start date of a duty. Default: the game's start month.
    virtual int32_t DutyStartMonth(const LevelData& game, int32_t dutyNumber) const;
};

// The story subsystem fills it with the one object that answers them all.
struct StorySeams {
    static Seam<IStoryServices> services;
};

// The installed services; the default form until something is installed.
inline IStoryServices& StoryServices() { return StorySeams::services.Get(); }
