/*
 * Builds the waiting mails for the game's situations, each with its type id and the persons or
 * objects its text needs. Builders that get a LevelData take the campaign, player and boss from
 * that game; the others hand over a MailData that is completed from the current game, if there is
 * one. Where no sender is set, GenerateMailInstance later looks for one in the "from" text. A null
 * result means that the catalogue has no such type or that nobody fits the part, so callers have
 * to expect it.
 */
#include "model/story/mail/Mails.h"

#include <vector>

#include "foundation/random/RandomSource.h"
#include "model/game/LevelData.h"
#include "model/people/Dispatcher.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"

namespace {

// Skips null and non-human entries first, so pred can take a reference and is not asked about
// robots.
template <class Pred>
std::vector<std::shared_ptr<TeamMember>> MembersWhere(const LevelData& game, Pred pred) {
    std::vector<std::shared_ptr<TeamMember>> found;
    for (const auto& member : game.members)
        if (member && member->isHuman && pred(*member)) found.push_back(member);
    return found;
}

std::shared_ptr<MailToSend> FromRandomHumanMale(const std::string& id, const LevelData& game) {
    const auto men = MembersWhere(game, [](const TeamMember& m) {
        return m.appearance && m.appearance->appearance.sex == PeopleEnums::Sex::MALE;
    });
    if (men.empty()) return nullptr;
    auto mail = Mails::mailGen().NewMailToSend(id, game);
    // Range has to leave out its upper bound, since the result is used as an index: with 3 men it
    // may give 0 to 2. The appearance is not null, as the filter above asked for it.
    if (mail) mail->data->sender = men[GameRandom::Shared().Range(0, static_cast<int>(men.size()))]->appearance;
    return mail;
}

}  // namespace

const MailGenerator& Mails::mailGen() {
    // Made on first use and shared by all callers. The generator is const to them, yet its
    // expression engine is mutable and shared too.
    static const MailGenerator generator;
    return generator;
}

std::shared_ptr<MailToSend> Mails::WelcomeMail(const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend(WELCOME_MAIL_ID, levelData);
    // Set here, so the "from" text is not searched for a sender. Being the same object as
    // data->boss, it also makes GenerateMailInstance hold the mail back once the boss has died.
    if (mail) mail->data->sender = levelData.boss;
    return mail;
}

std::shared_ptr<MailToSend> Mails::MailFromId(const std::string& id, const LevelData& levelData) {
    return mailGen().NewMailToSend(id, levelData);
}

std::shared_ptr<MailToSend> Mails::MailFromRandomTeamMember(const std::string& id, const LevelData& levelData) {
    return FromRandomHumanMale(id, levelData);
}

std::shared_ptr<MailToSend> Mails::MailFromRandomDispatcher(const std::string& id, const LevelData& levelData) {
    std::vector<std::shared_ptr<Dispatcher>> hired;
    // A dispatcher without an appearance has no person to act as sender, so only the others enter
    // the draw.
    for (const auto& dispatcher : levelData.dispatchers)
        if (dispatcher && dispatcher->appearance) hired.push_back(dispatcher);
    if (hired.empty()) return nullptr;
    auto mail = mailGen().NewMailToSend(id, levelData);
    if (mail) mail->data->sender = hired[GameRandom::Shared().Range(0, static_cast<int>(hired.size()))]->appearance;
    return mail;
}

std::shared_ptr<MailToSend> Mails::Hired(const TeamMember& member, const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend(HIRED_MAIL_ID, levelData);
    if (mail) {
        // The new member writes the mail and is also the person it speaks of.
        mail->data->sender = member.appearance;
        mail->data->person1 = member.appearance;
    }
    return mail;
}

std::shared_ptr<MailToSend> Mails::KiaFamily(const TeamMember& member) {
    auto data = std::make_shared<MailData>();
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    // The generated relative gets the member's surname; the sex is left to the builder.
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
    // Set after the branch, so that a given and a generated person alike fill both roles.
    data->person1 = data->sender;
    return mailGen().NewMailToSend(CITIZEN_MAD_MAIL_ID, data);
}

std::shared_ptr<MailToSend> Mails::WifeSchoolVisitMail(const LevelData& levelData) {
    auto mail = mailGen().NewMailToSend("mail_wife", levelData);
    // Without campaign data the mail is still made, and the sender is left for the "from" text to
    // decide.
    if (mail && levelData.campaignData) mail->data->sender = levelData.campaignData->wife;
    return mail;
}

std::shared_ptr<MailToSend> Mails::Joke(const LevelData& levelData) {
    auto police = MembersWhere(levelData, [](const TeamMember& m) {
        return m.type == ManagementObject::ObjectType::POLICE;
    });
    // Two different officers are needed; with a single one the second draw would have an empty
    // range.
    if (police.size() < 2) return nullptr;
    auto mail = mailGen().NewMailToSend("mail_joke", levelData);
    if (!mail) return nullptr;
    IRandomSource& random = GameRandom::Shared();
    const int sender = random.Range(0, static_cast<int>(police.size()));
    // The other one is drawn from the rest, so the two always differ.
    int other = random.Range(0, static_cast<int>(police.size()) - 1);
    // With 3 officers and sender 1, the second draw gives 0 or 1: 0 stays and 1 becomes 2, which
    // skips the sender and still reaches both others.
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

// This id is spelled with a capital H, while MailNewMailAccount uses "mail_placeholder"; as
// strings they are different ids.
std::shared_ptr<MailToSend> Mails::PlaceHolder() { return ForCheat("mail_placeHolder"); }

std::shared_ptr<MailToSend> Mails::ForCheat(const std::string& id) {
    // The empty data names no sender, so campaign, player and boss come from the current game and
    // the sender from the "from" text.
    return mailGen().NewMailToSend(id, std::make_shared<MailData>());
}

namespace {
std::shared_ptr<MailToSend> FromMember(const std::string& id, const TeamMember& member) {
    auto data = std::make_shared<MailData>();
    data->sender = member.appearance;
    return Mails::mailGen().NewMailToSend(id, data);
}

std::shared_ptr<PersonDetails> GeneratedAdult(std::optional<PeopleEnums::Sex> sex) {
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    // Without a given sex the choice is left to the builder.
    if (sex) builder.SetGender(*sex);
    return builder.Build();
}
}  // namespace

std::shared_ptr<MailToSend> Mails::VehicleUnlockedSingle(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    auto data = std::make_shared<MailData>();
    // Copies the list of pointers; the vehicles themselves stay shared with the caller. The id
    // alone sets this apart from VehicleUnlocked, and the number of entries is not checked.
    data->vehicleInstance = vehicles;
    return mailGen().NewMailToSend("mail_vehicle_unlocked_single", data);
}

std::shared_ptr<MailToSend> Mails::VehicleUnlocked(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    auto data = std::make_shared<MailData>();
    data->vehicleInstance = vehicles;
    return mailGen().NewMailToSend("mail_vehicle_unlocked", data);
}

std::shared_ptr<MailToSend> Mails::GearUnlockedSingle(const std::vector<std::shared_ptr<GearType>>& gears) {
    auto data = std::make_shared<MailData>();
    data->gearTypes = gears;
    return mailGen().NewMailToSend("mail_gear_unlocked_single", data);
}

std::shared_ptr<MailToSend> Mails::GearUnlocked(const std::vector<std::shared_ptr<GearType>>& gears) {
    auto data = std::make_shared<MailData>();
    data->gearTypes = gears;
    return mailGen().NewMailToSend("mail_gear_unlocked", data);
}

std::shared_ptr<MailToSend> Mails::Tip() { return ForCheat("mail_tipMobile"); }

std::shared_ptr<MailToSend> Mails::Skynet(const LevelData& levelData) {
    std::vector<std::shared_ptr<TeamMember>> robots;
    // MembersWhere takes humans only, so robots are gathered here; the cast singles out the defuse
    // robots among the non-human members.
    for (const auto& member : levelData.members)
        if (member && !member->isHuman && dynamic_cast<const DefuseRobot*>(member.get())) robots.push_back(member);
    if (robots.empty()) return nullptr;
    auto mail = mailGen().NewMailToSend("mail_skynet", levelData);
    if (mail) mail->data->sender = robots[GameRandom::Shared().Range(0, static_cast<int>(robots.size()))]->appearance;
    return mail;
}

std::shared_ptr<MailToSend> Mails::FireItCrowd() { return ForCheat("mail_fire_it_crowd"); }

std::shared_ptr<MailToSend> Mails::Goodjob(const LevelData& levelData) { return MailFromId("mail_goodjob", levelData); }

std::shared_ptr<MailToSend> Mails::Badjob(const LevelData& levelData) { return MailFromId("mail_badjob", levelData); }

std::shared_ptr<MailToSend> Mails::Outnumbered(const LevelData& levelData) {
    return FromRandomHumanMale("mail_outnumbered", levelData);
}

std::shared_ptr<MailToSend> Mails::EmptyUnits(const LevelData& levelData) {
    return FromRandomHumanMale("mail_emptyunits", levelData);
}

std::shared_ptr<MailToSend> Mails::NeedGear(const TeamMember& member) { return FromMember("mail_needgear", member); }

std::shared_ptr<MailToSend> Mails::HospitalBored(const TeamMember& member) {
    return FromMember("mail_hospitalbored", member);
}

std::shared_ptr<MailToSend> Mails::Bored(const TeamMember& member) { return FromMember("mail_bored", member); }

std::shared_ptr<MailToSend> Mails::InjuredMan(const TeamMember& member) {
    if (!member.isHuman) return nullptr;
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    builder.SetGender(PeopleEnums::Sex::FEMALE);
    // Surname and race are taken over so that the generated woman matches the member; without an
    // appearance the builder's own choice stands.
    if (member.appearance) {
        builder.SetSurame(member.appearance->surname);
        builder.SetRace(member.appearance->appearance.race);
    }
    auto data = std::make_shared<MailData>();
    data->sender = builder.Build();
    data->person1 = member.appearance;
    return mailGen().NewMailToSend("mail_injuredman", data);
}

std::shared_ptr<MailToSend> Mails::PromotedTeamMember(const std::shared_ptr<TeamMember>& member) {
    if (!member || !member->isHuman) return nullptr;
    auto data = std::make_shared<MailData>();
    // Only the promoted person is named; the sender is left to the "from" text.
    data->person1 = member->appearance;
    return mailGen().NewMailToSend("mail_promote", data);
}

std::shared_ptr<MailToSend> Mails::WeatherHeat() { return ForCheat("mail_weatherheat"); }

std::shared_ptr<MailToSend> Mails::WeatherRain() { return ForCheat("mail_weatherrain"); }

std::shared_ptr<MailToSend> Mails::MailNewMailAccount() {
    auto data = std::make_shared<MailData>();
    data->sender = GeneratedAdult(PeopleEnums::Sex::MALE);
    return mailGen().NewMailToSend("mail_placeholder", data);
}

const std::vector<std::string>& Mails::NamedMailIds() {
    // Written out by hand: a new builder does not add its id here by itself.
    static const std::vector<std::string> ids = {
        "mail_start", "mail_wife", "mail_vehicle_unlocked_single", "mail_vehicle_unlocked",
        "mail_gear_unlocked_single", "mail_gear_unlocked", "mail_tipMobile", "mail_joke", "mail_skynet",
        "mail_fakebomb", "mail_fire_it_crowd", "mail_beer", "mail_beer2", "mail_goodjob", "mail_badjob",
        "mail_outnumbered", "mail_needgear", "mail_injuredman", "mail_hospitalbored", "mail_bored",
        "mail_emptyunits", "mail_hired", "mail_promote", "mail_kiafamily", "mail_deathincident",
        "mail_citizenmad", "mail_citizenbrutal", "mail_weatherheat", "mail_weatherrain", "mail_placeHolder",
        "mail_placeholder", "mail_mother", "mail_threats", "mail_foundold", "mail_ignore"};
    return ids;
}

std::shared_ptr<MailToSend> Mails::ReplyTo(const std::shared_ptr<MailInstance>& mail, const std::string& id) {
    // The reply uses the answered mail's own data object, so a sender named there is kept and the
    // reply's "from" text is searched only when there is none. Make also refreshes the campaign
    // and persons in that shared object. Without a mail, new data is made.
    std::shared_ptr<MailToSend> reply = mailGen().NewMailToSend(id, mail ? mail->mailData : nullptr);
    if (reply) reply->inReplyTo = mail;
    return reply;
}
