/*
 * Builds mails in two steps: first a MailToSend that pairs a mail type with its data, then a
 * MailInstance stamped with duty and month. Both NewMailToSend overloads go through Make and
 * differ only in which game fills the data. Story services supply the type in the first step and
 * complete the instance in the second, and either can end the work with a null result. The data
 * object is shared along the way, not copied.
 */
#include "model/story/MailGenerator.h"

#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/MailToSend.h"
#include "model/story/StoryServices.h"

namespace {
// The data's campaign (in campaign play) and the game's persons.
void FillFromGame(MailData& data, const LevelData& game) {
    // Outside campaign play the campaign is left as it was, not cleared, so a value set beforehand
    // survives.
    if (game.campaignData && game.campaignData->isCampaignPlay) data.campaign = game.campaignData;
    data.player = game.player;
    data.boss = game.boss;
    data.articleSender = game.articleSender;
}

// Returns null for an id without a mail type, before the data is touched. Data passed in is filled
// in place, so the caller's object changes too and its player, boss and article sender are
// overwritten. Without a game it keeps what it came with.
std::shared_ptr<MailToSend> Make(const std::string& id, std::shared_ptr<MailData> data, const LevelData* game) {
    std::shared_ptr<MailType> type = StoryServices().GetMailOfType(id);
    if (!type) return nullptr;
    if (!data) data = std::make_shared<MailData>();
    if (game) FillFromGame(*data, *game);
    auto mail = std::make_shared<MailToSend>();
    mail->mail = std::move(type);
    mail->data = std::move(data);
    return mail;
}

// The type's own attachments, then those of the chosen version.
std::vector<std::shared_ptr<MailAttachment>> Attachments(const MailToSend& mail) {
    // A copy, because the type is shared by its mails and must not collect the attachments of one
    // version.
    std::vector<std::shared_ptr<MailAttachment>> out = mail.mail->attachments;
    if (!mail.version) return out;
    for (const auto& content : mail.mail->content)
        if (content && content->id == *mail.version) {
            // Only the first content with a matching id counts. With two attachments on the type
            // and one on that version, the mail gets three, the type's own first.
            out.insert(out.end(), content->attachments.begin(), content->attachments.end());
            break;
        }
    return out;
}
}  // namespace

std::shared_ptr<MailToSend> MailGenerator::NewMailToSend(const std::string& id, std::shared_ptr<MailData> data) const {
    // Held in a local variable so that the game outlives the raw pointer passed to Make.
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return Make(id, std::move(data), game.get());
}

// The given game fills the data: a start builds its first mail before its
// game becomes the current one.
std::shared_ptr<MailToSend> MailGenerator::NewMailToSend(const std::string& id, const LevelData& game) const {
    return Make(id, MailDataFromLevelData(game), &game);
}

std::shared_ptr<MailData> MailGenerator::MailDataFromLevelData(const LevelData& game) {
    auto data = std::make_shared<MailData>();
    data->campaign = game.campaignData;
    return data;
}

std::shared_ptr<MailInstance> MailGenerator::GenerateMailInstance(const std::shared_ptr<MailToSend>& mailToSend,
                                                                  int32_t dutyNr, int32_t monthNr) const {
    if (!mailToSend || !mailToSend->mail) {
        engine::Log::Error("Mail Generator mailToSend is null or mailToSend.mail is null");
        return nullptr;
    }
    // The new object is stored in mailToSend as well, so the instance and its source share one
    // MailData.
    if (!mailToSend->data) mailToSend->data = std::make_shared<MailData>();
    auto mail = std::make_shared<MailInstance>();
    mail->id = mailToSend->mail->id;
    mail->mailData = mailToSend->data;
    mail->inReplyTo = mailToSend->inReplyTo;
    mail->important = mailToSend->mail->important;
    mail->version = mailToSend->version.value_or(std::string());
    mail->dutyNr = dutyNr;
    mail->monthNr = monthNr;
    mail->attachments = Attachments(*mailToSend);
    // Runs after the fields above are set, so the services get a filled instance; a refusal drops
    // the mail.
    if (!StoryServices().CompleteMailInstance(*mailToSend, *mail)) return nullptr;

    // No mail comes from the boss after the boss's death.
    const MailData& data = *mailToSend->data;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Sender and boss are compared as pointers, so they must be the same object. The null test
    // comes first because a missing sender would otherwise equal a missing boss. Without a current
    // game the mail goes through.
    if (data.sender && data.sender == data.boss && game && game->bossDied) return nullptr;
    return mail;
}
