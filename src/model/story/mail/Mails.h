#pragma once
// The game's named mails: each builder makes the waiting mail of one id with
// its sender and data, or none when the catalogue lacks the type.
#include <memory>
#include <string>
#include <vector>

#include "model/story/mail/MailGenerator.h"
#include "model/story/mail/MailToSend.h"

class GearType;
class LevelData;
class PersonDetails;
class TeamMember;
class VehicleInstance;

class Mails {
public:
    static inline const std::string MAIL_LOC_ROOT = "mailTypes";
    static inline const std::string WELCOME_MAIL_ID = "mail_start";
    static inline const std::string HIRED_MAIL_ID = "mail_hired";
    static inline const std::string KIA_FAMILY_MAIL_ID = "mail_kiafamily";
    static inline const std::string CITIZEN_BRUTAL_MAIL_ID = "mail_citizenbrutal";
    static inline const std::string CITIZEN_MAD_MAIL_ID = "mail_citizenmad";

    // The start mail, from the boss.
    static std::shared_ptr<MailToSend> WelcomeMail(const LevelData& levelData);
    // Any mail type by id, with the campaign data only.
    static std::shared_ptr<MailToSend> MailFromId(const std::string& id, const LevelData& levelData);
    // The same from a random human male member; none without one.
    static std::shared_ptr<MailToSend> MailFromRandomTeamMember(const std::string& id, const LevelData& levelData);
    // The same from the person of a random hired dispatcher; none without one.
    static std::shared_ptr<MailToSend> MailFromRandomDispatcher(const std::string& id, const LevelData& levelData);

    // A newly hired human member writes (it is the mail's first person).
    static std::shared_ptr<MailToSend> Hired(const TeamMember& member, const LevelData& levelData);
    // A generated adult relative with the fallen member's surname writes.
    static std::shared_ptr<MailToSend> KiaFamily(const TeamMember& member);

    // A generated adult man writes about a member who struck a bare-handed man.
    static std::shared_ptr<MailToSend> CitizenBrutal();
    // A fined citizen complains; the person is the sender (an adult stands in without one).
    static std::shared_ptr<MailToSend> CitizenMad(const std::shared_ptr<PersonDetails>& person);

    // The campaign's wife writes.
    static std::shared_ptr<MailToSend> WifeSchoolVisitMail(const LevelData& levelData);
    // Two different human police members: one writes, the other is spoken of;
    // none with fewer than two.
    static std::shared_ptr<MailToSend> Joke(const LevelData& levelData);
    // A random human male member writes; none without one.
    static std::shared_ptr<MailToSend> Beer(const LevelData& levelData);
    static std::shared_ptr<MailToSend> BeerRE(const LevelData& levelData);
    static std::shared_ptr<MailToSend> FakeBomb();
    static std::shared_ptr<MailToSend> PlaceHolder();
    // The mail `id` answering `mail`, with its data; none for an unknown id.
    static std::shared_ptr<MailToSend> ReplyTo(const std::shared_ptr<MailInstance>& mail, const std::string& id);
    // Any mail type by id with empty data.
    static std::shared_ptr<MailToSend> ForCheat(const std::string& id);

    // Unlock mails listing the new vehicles or gear.
    static std::shared_ptr<MailToSend> VehicleUnlockedSingle(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    static std::shared_ptr<MailToSend> VehicleUnlocked(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    static std::shared_ptr<MailToSend> GearUnlockedSingle(const std::vector<std::shared_ptr<GearType>>& gears);
    static std::shared_ptr<MailToSend> GearUnlocked(const std::vector<std::shared_ptr<GearType>>& gears);
    static std::shared_ptr<MailToSend> Tip();
    // A bomb robot of the team writes; none without one.
    static std::shared_ptr<MailToSend> Skynet(const LevelData& levelData);
    static std::shared_ptr<MailToSend> FireItCrowd();
    static std::shared_ptr<MailToSend> Goodjob(const LevelData& levelData);
    static std::shared_ptr<MailToSend> Badjob(const LevelData& levelData);
    static std::shared_ptr<MailToSend> Outnumbered(const LevelData& levelData);
    static std::shared_ptr<MailToSend> EmptyUnits(const LevelData& levelData);
    // The member writes.
    static std::shared_ptr<MailToSend> NeedGear(const TeamMember& member);
    static std::shared_ptr<MailToSend> HospitalBored(const TeamMember& member);
    static std::shared_ptr<MailToSend> Bored(const TeamMember& member);
    // A generated wife (his race and surname) writes about the member; none for a non-human.
    static std::shared_ptr<MailToSend> InjuredMan(const TeamMember& member);
    // About a promoted human member; none otherwise.
    static std::shared_ptr<MailToSend> PromotedTeamMember(const std::shared_ptr<TeamMember>& member);
    static std::shared_ptr<MailToSend> WeatherHeat();
    static std::shared_ptr<MailToSend> WeatherRain();
    static std::shared_ptr<MailToSend> MailNewMailAccount();

    // Every mail id the game sends by name, for the packaged content's check.
    static const std::vector<std::string>& NamedMailIds();

    static const MailGenerator& mailGen();
};
