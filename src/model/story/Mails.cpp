/*
 * Builds waiting mails by choosing who sends them and whom they mention, leaving the rest of the
 * record to one shared generator. Some methods ask for the mail first and then overwrite its
 * sender; others fill a fresh data record and hand it over. Where the sender is drawn from the
 * staff, candidates are collected before the mail is made, so too few of them gives null. Null
 * also comes back when the generator knows no such mail type, so the mail's data is touched only
 * after a check.
 */
#include "model/story/Mails.h"

#include <vector>

#include "foundation/RandomSource.h"
#include "model/game/LevelData.h"
#include "model/people/Dispatcher.h"
#include "model/people/TeamMember.h"

namespace {

// Null entries and non-human members are dropped before pred runs, so pred may dereference its
// argument freely. The order of game.members is kept.
template <class Pred>
std::vector<std::shared_ptr<TeamMember>> MembersWhere(const LevelData& game, Pred pred) {
    std::vector<std::shared_ptr<TeamMember>> found;
    for (const auto& member : game.members)
        if (member && member->isHuman && pred(*member)) found.push_back(member);
    return found;
}

// Null when no human man has an appearance. The random number is drawn only once the mail exists,
// so an unknown id leaves the shared random sequence untouched.
std::shared_ptr<MailToSend> FromRandomHumanMale(const std::string& id, const LevelData& game) {
    const auto men = MembersWhere(game, [](const TeamMember& m) {
        return m.appearance && m.appearance->appearance.sex == PeopleEnums::Sex::MALE;
    });
    if (men.empty()) return nullptr;
    auto mail = Mails::mailGen().NewMailToSend(id, game);
    // Range is used with an exclusive upper bound: three men give an index from 0 to 2.
    if (mail) mail->data->sender = men[GameRandom::Shared().Range(0, static_cast<int>(men.size()))]->appearance;
    return mail;
}

}  // namespace

const MailGenerator& Mails::mailGen() {
    static const MailGenerator generator;
    return generator;
}

std::shared_ptr<MailToSend> Mails::WelcomeMail(const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend(WELCOME_MAIL_ID, levelData);
    // Set after the generator has run, so the boss replaces whatever sender it filled in.
    if (mail) mail->data->sender = levelData.boss;
    return mail;
}

std::shared_ptr<MailToSend> Mails::MailFromId(const std::string& id, const LevelData& levelData) {
    return mailGen().NewMailToSend(id, levelData);
}

// The draw covers human men with an appearance, not the whole team.
std::shared_ptr<MailToSend> Mails::MailFromRandomTeamMember(const std::string& id, const LevelData& levelData) {
    return FromRandomHumanMale(id, levelData);
}

// Unlike the team draw, this one asks neither for a human nor for a sex; an appearance is enough,
// since that is what becomes the sender.
std::shared_ptr<MailToSend> Mails::MailFromRandomDispatcher(const std::string& id, const LevelData& levelData) {
    std::vector<std::shared_ptr<Dispatcher>> hired;
    for (const auto& dispatcher : levelData.dispatchers)
        if (dispatcher && dispatcher->appearance) hired.push_back(dispatcher);
    if (hired.empty()) return nullptr;
    auto mail = mailGen().NewMailToSend(id, levelData);
    if (mail) mail->data->sender = hired[GameRandom::Shared().Range(0, static_cast<int>(hired.size()))]->appearance;
    return mail;
}

// The new member is both the writer and the person the mail speaks of, so both fields share one
// record.
std::shared_ptr<MailToSend> Mails::Hired(const TeamMember& member, const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend(HIRED_MAIL_ID, levelData);
    if (mail) {
        mail->data->sender = member.appearance;
        mail->data->person1 = member.appearance;
    }
    return mail;
}

// The relative is an invented adult who takes the member's surname, while person1 points to the
// member's own record. Without an appearance no surname is set and person1 stays null.
std::shared_ptr<MailToSend> Mails::KiaFamily(const TeamMember& member) {
    auto data = std::make_shared<MailData>();
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    if (member.appearance) builder.SetSurame(member.appearance->surname);
    data->sender = builder.Build();
    data->person1 = member.appearance;
    return mailGen().NewMailToSend(KIA_FAMILY_MAIL_ID, data);
}

std::shared_ptr<MailToSend> Mails::CitizenBrutal() {
    auto data = std::make_shared<MailData>();
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    builder.SetGender(PeopleEnums::Sex::MALE);
    data->sender = builder.Build();
    return mailGen().NewMailToSend(CITIZEN_BRUTAL_MAIL_ID, data);
}

std::shared_ptr<MailToSend> Mails::CitizenMad(const std::shared_ptr<PersonDetails>& person) {
    auto data = std::make_shared<MailData>();
    if (person) {
        data->sender = person;
    } else {
        PersonDetails::Builder builder;
        builder.SetAge(PeopleEnums::Age::ADULT);
        data->sender = builder.Build();
    }
    // Taken from the sender after both branches, so the mail speaks of its own writer whether that
    // person was passed in or built here.
    data->person1 = data->sender;
    return mailGen().NewMailToSend(CITIZEN_MAD_MAIL_ID, data);
}

std::shared_ptr<MailToSend> Mails::WifeSchoolVisitMail(const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend("mail_wife", levelData);
    // Outside campaign play there is no wife to read, and the sender stays as the generator left
    // it.
    if (mail && levelData.campaignData) mail->data->sender = levelData.campaignData->wife;
    return mail;
}

std::shared_ptr<MailToSend> Mails::Joke(const LevelData& levelData) {
    auto police = MembersWhere(levelData, [](const TeamMember& m) {
        return m.type == ManagementObject::ObjectType::POLICE;
    });
    // Two different police members are needed, and the second draw below would have an empty range
    // with just one.
    if (police.size() < 2) return nullptr;
    auto mail = mailGen().NewMailToSend("mail_joke", levelData);
    if (!mail) return nullptr;
    IRandomSource& random = GameRandom::Shared();
    const int sender = random.Range(0, static_cast<int>(police.size()));
    // The other one is drawn from the rest, so the two always differ.
    int other = random.Range(0, static_cast<int>(police.size()) - 1);
    // Stepping over the sender keeps the draw even. With three members and sender 1, other is
    // drawn from 0 and 1: 0 stays 0 and 1 becomes 2.
    if (other >= sender) ++other;
    mail->data->sender = police[sender]->appearance;
    mail->data->person1 = police[other]->appearance;
    return mail;
}

std::shared_ptr<MailToSend> Mails::Beer(const LevelData& levelData) { return FromRandomHumanMale("mail_beer", levelData); }

std::shared_ptr<MailToSend> Mails::BeerRE(const LevelData& levelData) {
    return FromRandomHumanMale("mail_beer2", levelData);
}

std::shared_ptr<MailToSend> Mails::FakeBomb() { return ForCheat("mail_fakebomb"); }

std::shared_ptr<MailToSend> Mails::PlaceHolder() { return ForCheat("mail_placeHolder"); }

// The data starts empty, with no sender chosen here.
std::shared_ptr<MailToSend> Mails::ForCheat(const std::string& id) {
    return mailGen().NewMailToSend(id, std::make_shared<MailData>());
}
