/*
 * Builds waiting mails and turns them into delivered ones. NewMailToSend looks up the mail type
 * and fills the data from a game; GenerateMailInstance later settles the sender, then evaluates
 * the placeholders of four text sections and stores their values in the new instance.
 * GetMailSection does the reverse for display, putting those values back by position into the text
 * found at that moment. Both directions rely on the same placeholder scan, so a change to it also
 * affects mails already delivered. The waiting and the delivered mail share one data object.
 */
#include "model/story/mail/MailGenerator.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelText.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/story/mail/MailFuncLibrary.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/Mails.h"
#include "model/story/StoryServices.h"

namespace {
// The data's campaign (in campaign play) and the game's persons.
void FillFromGame(MailData& data, const LevelData& game) {
    // Outside campaign play a campaign already in the data stays; the three persons below are
    // overwritten whatever they held, even by null.
    if (game.campaignData && game.campaignData->isCampaignPlay) data.campaign = game.campaignData;
    data.player = game.player;
    data.boss = game.boss;
    data.articleSender = game.articleSender;
}

// Works on the caller's data object itself, so the filling is seen by whoever else holds it, such
// as the mail a reply answers. An unknown type returns before the data is touched.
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
    // A copy of the list, so adding the version's attachments leaves the type's own list as it
    // was; the attachment objects stay shared.
    std::vector<std::shared_ptr<MailAttachment>> out = mail.mail->attachments;
    if (!mail.version) return out;
    for (const auto& content : mail.mail->content)
        if (content && content->id == *mail.version) {
            out.insert(out.end(), content->attachments.begin(), content->attachments.end());
            break;
        }
    return out;
}

// The placeholders of a text: the shortest runs from "{{" to "}}" on one line.
struct Placeholder {
    std::size_t begin, end;  // end is one past the closing braces
};
std::vector<Placeholder> Placeholders(const std::string& text) {
    std::vector<Placeholder> found;
    std::size_t at = 0;
    while ((at = text.find("{{", at)) != std::string::npos) {
        const std::size_t close = text.find("}}", at + 2);
        const std::size_t line = text.find('\n', at + 2);
        // No closing braces are left in the rest of the text, so no later opening can match
        // either.
        if (close == std::string::npos) break;
        // The first closing braces lie beyond a line break, so any other opening on this line
        // would fail the same way; the search resumes on the next line.
        if (line != std::string::npos && line < close) {
            at = line + 1;
            continue;
        }
        // "Hi {{a}}!" gives one run with begin 3 and end 8.
        found.push_back({at, close + 2});
        at = close + 2;
    }
    return found;
}

std::shared_ptr<PersonDetails> GeneratedAdultMan() {
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    builder.SetGender(PeopleEnums::Sex::MALE);
    return builder.Build();
}

std::shared_ptr<PersonDetails> RandomHumanMaleMember() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return nullptr;
    std::vector<std::shared_ptr<PersonDetails>> men;
    for (const auto& member : game->members)
        if (member && member->isHuman && member->appearance &&
            member->appearance->appearance.sex == PeopleEnums::Sex::MALE)
            men.push_back(member->appearance);
    if (men.empty()) return nullptr;
    return men[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(men.size())))];
}
}  // namespace

std::shared_ptr<MailToSend> MailGenerator::NewMailToSend(const std::string& id, std::shared_ptr<MailData> data) const {
    // Holds the game alive while Make reads it through a plain pointer; without a current game
    // nothing is filled in.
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
    // Set whether or not the game is in campaign play, unlike in FillFromGame.
    data->campaign = game.campaignData;
    return data;
}

std::shared_ptr<MailInstance> MailGenerator::GenerateMailInstance(const std::shared_ptr<MailToSend>& mailToSend,
                                                                  int32_t dutyNr, int32_t monthNr) const {
    if (!mailToSend || !mailToSend->mail) {
        engine::Log::Error("Mail Generator mailToSend is null or mailToSend.mail is null");
        return nullptr;
    }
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
    // Has to come before the boss check, which reads the sender, and before PropsFor, whose
    // expressions may read it. It writes to the same data object that mail->mailData already
    // points to.
    SetSender(*mailToSend);

    // No mail comes from the boss after the boss's death.
    const MailData& data = *mailToSend->data;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // The two pointers are compared, not the persons' details; a mail without a sender passes even
    // when the boss is unset too.
    if (data.sender && data.sender == data.boss && game && game->bossDied) return nullptr;
    mail->fromProperties = PropsFor(*mailToSend, "from");
    mail->toProperties = PropsFor(*mailToSend, "to");
    mail->subjectProperties = PropsFor(*mailToSend, "title");
    mail->bodyProperties = PropsFor(*mailToSend, "body");
    return mail;
}

std::string MailGenerator::SectionKey(const std::string& mailId, const std::string& version,
                                      const std::string& section) {
    // With id "mail_x", version "b" and section "title" the key ends in ".mail_x.b.title"; with an
    // empty version it ends in ".mail_x.title".
    return Mails::MAIL_LOC_ROOT + "." + mailId + (version.empty() ? std::string() : "." + version) + "." + section;
}

std::string MailGenerator::OptionKey(const std::string& mailId, int option) {
    return Mails::MAIL_LOC_ROOT + "." + mailId + ".option" + std::to_string(option);
}

void MailGenerator::SetSender(MailToSend& mail) const {
    MailData& data = *mail.data;
    // Keeps a sender set by the caller or by an earlier run on the same data, so a random one is
    // not drawn again.
    if (data.sender) return;
    const std::string from = ModelText::Get(SectionKey(mail.mail->id, mail.version.value_or(""), "from"));
    // The tokens are searched in the raw text, before placeholders are evaluated; the first match
    // in this order wins, and without a match the sender stays empty.
    if (from.find("$boss") != std::string::npos) {
        data.sender = data.boss;
    } else if (from.find("$sender") != std::string::npos) {
        data.sender = GeneratedAdultMan();
    } else if (from.find("$randomTeamMember") != std::string::npos) {
        std::shared_ptr<PersonDetails> member = RandomHumanMaleMember();
        if (!member) member = GeneratedAdultMan();
        data.randomTeamMember = member;
        data.sender = member;
    }
}

std::vector<std::string> MailGenerator::PropsFor(const MailToSend& mail, const std::string& section) const {
    const std::string text = ModelText::Get(SectionKey(mail.mail->id, mail.version.value_or(""), section));
    std::vector<std::string> values;
    for (const Placeholder& p : Placeholders(text)) {
        const std::string expression = text.substr(p.begin, p.end - p.begin);
        try {
            // Expressions see the mail's data and the helper functions; the braces are passed on
            // as part of the expression.
            const ExprContext scopes{engine::Value(engine::ObjectRef::Of(mail.data)),
                                     engine::Value(engine::ObjectRef::Of(std::make_shared<MailFuncLibrary>()))};
            const ExprValue value = exp.Run(scopes, expression, true);
            if (value == QuorvaneExpressions::ERROR() || value.IsNone())
                throw std::runtime_error("the placeholder gave no value");
            values.push_back(value.ToString());
        } catch (const std::exception& e) {
            engine::Log::Error("Invalid expression: " + expression + " in mail " + mail.mail->id);
            engine::Log::Error(e.what());
            // A failed placeholder still takes its slot, since GetMailSection matches by position:
            // "{{x}}" becomes "!!{{x}}!!" and the values after it stay in step.
            values.push_back("!!" + expression + "!!");
        }
    }
    return values;
}

std::string MailGenerator::GetMailSection(const std::string& mailId, const std::string& section,
                                          const std::vector<std::string>& properties,
                                          const std::string& version) const {
    const std::string text = ModelText::Get(SectionKey(mailId, version, section));
    std::string out;
    std::size_t copied = 0, index = 0;
    for (const Placeholder& p : Placeholders(text)) {
        out.append(text, copied, p.begin - copied);
        if (index < properties.size()) {
            out += properties[index];
        } else {
            engine::Log::Error("No replacement for expr " + text.substr(p.begin, p.end - p.begin));
        }
        // Advances for a missing value as well: the text "{{a}}-{{b}}" with the single value "1"
        // gives "1-" and a logged error.
        ++index;
        copied = p.end;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

void MailGenerator::ExecActionOnSend(const std::shared_ptr<MailInstance>& mail, const MailOption& option) const {
    if (option.actionOnSend.empty() || !mail) return;
    // The mail is the only scope, so an action can call its SendReply by name; the result is
    // dropped.
    exp.Run(ExprContext{engine::Value(engine::ObjectRef::Of(mail))}, option.actionOnSend, true);
}
