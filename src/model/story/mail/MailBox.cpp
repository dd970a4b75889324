/*
 * Holds the waiting mails and turns some of them into delivered ones. The after-duty send shuffles
 * the queue, walks it by priority from mission to gameplay and, if needed, decoration, then
 * empties it. Each walk filters candidates by limit, career, chance and repetition before the
 * generator builds the mail. Further mails are queued through LevelDataHelper::AddMail even during
 * a send, so the order of queuing and walking matters. Tips sent at once bypass the queue, and
 * unlock notices combine a toast with a queued mail.
 */
#include "model/story/mail/MailBox.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/config/DevSection.h"
#include "app/config/MailConfig.h"
#include "engine/log/Log.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelText.h"
#include "model/squads/VehicleInstance.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/Mails.h"

namespace {
constexpr float kToastSeconds = 3;
constexpr const char* kTipId = "mail_tipMobile";

// The box is built on first use. Reset replaces the object, so a reference obtained from Current()
// earlier is dangling afterwards and must be fetched again.
std::unique_ptr<MailBox>& Held() {
    static std::unique_ptr<MailBox> box = std::make_unique<MailBox>();
    return box;
}

const MailConfig& Settings() { return DevSection<MailConfig>(); }

bool IsCampaignPlay() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game && game->campaignData && game->campaignData->isCampaignPlay;
}

bool RandomMailsBlocked() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game && game->blockRandomMails;
}

// Without a loaded game this is -1, which does not exceed a duty threshold of zero or more, so the
// unlock mails stay away.
int32_t CurrentDutyNumber() { return LevelDataHelper::GetLevelData() ? LevelDataHelper::DutyNumber() : -1; }
}  // namespace

MailBox& MailBox::Current() { return *Held(); }

void MailBox::Reset() { Held() = std::make_unique<MailBox>(); }

void MailBox::AddMailToSend(const std::shared_ptr<MailToSend>& mail) {
    if (mail) mailsToSend.push_back(mail);
}

std::optional<std::string> MailBox::ChooseVersion(const MailToSend& mail,
                                                  const std::vector<std::shared_ptr<MailInstance>>& currentMails) {
    const MailType& type = *mail.mail;
    if (type.content.empty()) return std::nullopt;
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& content : type.content) {
        if (!content) continue;
        // A delivered mail counts for a version only if both the mail id and the version match.
        // With versions a, b and c delivered 2, 1 and 1 times, the draw is between b and c.
        const int sent = static_cast<int>(std::count_if(currentMails.begin(), currentMails.end(), [&](const auto& m) {
            return m && m->id == type.id && m->version == content->id;
        }));
        counts.emplace_back(content->id, sent);
    }
    if (counts.empty()) return std::nullopt;
    // The grouping tip never comes before the multi-select tip.
    if (type.id == kTipId) {
        auto grouping = std::find_if(counts.begin(), counts.end(), [](const auto& c) { return c.first == "_grouping"; });
        auto multi = std::find_if(counts.begin(), counts.end(), [](const auto& c) { return c.first == "_multiselect"; });
        // Raising the count to 1 is enough: the multi-select tip still stands at 0, so the least
        // count is 0 and grouping cannot be a candidate.
        if (grouping != counts.end() && multi != counts.end() && multi->second == 0) grouping->second = 1;
    }
    // counts is not empty here, so at least one version reaches the least count and the random
    // pick has something to choose from.
    int least = std::numeric_limits<int>::max();
    for (const auto& c : counts) least = std::min(least, c.second);
    std::vector<std::string> candidates;
    for (const auto& c : counts)
        if (c.second == least) candidates.push_back(c.first);
    return candidates[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(candidates.size())))];
}

bool MailBox::WasSentAlready(const MailToSend& mail, const std::vector<std::shared_ptr<MailInstance>>& currentMails,
                             const std::vector<std::shared_ptr<MailInstance>>& chosen) {
    const std::string& id = mail.mail->id;
    const std::string version = mail.version.value_or(std::string());
    // A delivered mail without a version blocks every version of its id; one with a version blocks
    // that version alone.
    for (const auto& m : currentMails)
        if (m && m->id == id && (m->version.empty() || m->version == version)) return true;
    // Within the current send the id decides, whatever the version, so two versions of a
    // non-repeating mail cannot go out together.
    return std::any_of(chosen.begin(), chosen.end(), [&](const auto& m) { return m && m->id == id; });
}

std::vector<std::shared_ptr<MailInstance>> MailBox::GetMailsForPriority(
    float priority, std::optional<int> limit, const std::vector<std::shared_ptr<MailInstance>>& currentMails,
    int32_t dutyNr, int32_t monthNr) {
    const bool always = Settings().sendAlwaysMails;
    std::vector<std::shared_ptr<MailInstance>> chosen;
    // A copy: generating a mail may queue another (a reply) while we walk.
    const std::vector<std::shared_ptr<MailToSend>> queue = mailsToSend;
    // A mail queued during this walk is not in the copy; a later priority's walk of the same send
    // can still pick it up.
    for (const auto& candidate : queue) {
        // The floats are compared exactly, which works for small whole numbers. A mail with a
        // priority of 2.5 would match none of the walks and go when the queue is cleared.
        if (!candidate || !candidate->mail || candidate->mail->priority != priority) continue;
        const MailType& type = *candidate->mail;
        // sendAlwaysMails lifts the limit, the career block and the same-id block, and further
        // down a lost chance. The block on random mails and the repeat test still apply.
        if (!always) {
            // A limit of zero or less rejects every candidate, as the size starts at 0. SendMails
            // relies on this when earlier priorities have used up the room.
            if (limit && static_cast<int>(chosen.size()) >= *limit) {
                engine::Log::Info("Rejected mail " + type.id + " - too many mails " + std::to_string(*limit));
                continue;
            }
            if (type.career && !IsCampaignPlay()) {
                engine::Log::Info("Rejected mail " + type.id + " - career block");
                continue;
            }
            // A second mail of the same id may join only if those already chosen carry vehicles,
            // so that mails about different vehicles can go out side by side. Types that do not
            // repeat are still stopped by WasSentAlready.
            const bool sameIdWithoutVehicles = std::any_of(chosen.begin(), chosen.end(), [&](const auto& m) {
                return m->id == type.id && (!m->mailData || m->mailData->vehicleInstance.empty());
            });
            if (sameIdWithoutVehicles) {
                engine::Log::Info("Rejected mail " + type.id + " - vehicle instance block");
                continue;
            }
        }
        if (RandomMailsBlocked() && type.chance != 100) continue;
        const int r = GameRandom::Shared().Range(0, 100);
        // Given draws from 0 to 99, a chance of 30 wins on 0 to 29, a chance of 100 wins every
        // time and a chance of 0 loses every time.
        if (!(type.chance > static_cast<float>(r))) {
            engine::Log::Info("Rejected mail " + type.id + " - random chance");
            if (!always) continue;
        }
        // Must precede the repeat test, which compares this version. It is written into the shared
        // candidate, so the generator gets it too.
        candidate->version = ChooseVersion(*candidate, currentMails);
        if (!type.repeat && WasSentAlready(*candidate, currentMails, chosen)) continue;
        if (std::shared_ptr<MailInstance> mail = mailGenerator.GenerateMailInstance(candidate, dutyNr, monthNr))
            chosen.push_back(std::move(mail));
    }
    return chosen;
}

void MailBox::SendMails(const std::vector<std::shared_ptr<MailInstance>>& currentMails, int32_t dutyNr,
                        int32_t monthNr) {
    // When a limit cuts a walk short, the shuffle and not the order of queuing decides which mails
    // get through.
    ListShuffle::Shuffle(mailsToSend);
    std::vector<std::shared_ptr<MailInstance>> result =
        GetMailsForPriority(MISSION_PRIORITY, std::nullopt, currentMails, dutyNr, monthNr);
    // Queued before the later walks so that they can consider it in this same send. Three or more
    // mission mails leave it out.
    if (result.size() <= 2) LevelDataHelper::AddMail(Mails::Tip());
    auto append = [&](std::vector<std::shared_ptr<MailInstance>> more) {
        result.insert(result.end(), more.begin(), more.end());
    };
    // The maximum covers mission and gameplay mails together: two mission mails leave room for one
    // more, and four give a limit of -1, which admits none.
    append(GetMailsForPriority(GAMEPLAY_PRIORITY, MAX_GAMEPLAY_MAILS - static_cast<int>(result.size()), currentMails,
                               dutyNr, monthNr));
    if (result.empty() || Settings().sendAlwaysMails) {
        AddDecorationMails();
        append(GetMailsForPriority(DECORATION_PRIORITY, MAX_DECORATION_MAILS - static_cast<int>(result.size()),
                                   currentMails, dutyNr, monthNr));
    }
    // Rejected mails go as well, so a queued mail gets one send to be picked. Clearing has to wait
    // until the last walk is done.
    mailsToSend.clear();
    ListShuffle::Shuffle(result);
    if (result.empty()) return;
    LevelDataHelper::SendMails(result);
    ModelToasts().ShowToast(
        ModelText::Format("text.descriptions.notif_new_mail", {std::to_string(result.size())}), kToastSeconds);
}

void MailBox::SendNextTip(const std::vector<std::shared_ptr<MailInstance>>& currentMails, int32_t dutyNr,
                          int32_t monthNr) {
    std::shared_ptr<MailToSend> tip = Mails::Tip();
    if (!tip) return;
    tip->version = ChooseVersion(*tip, currentMails);
    // Tested here whatever the type's repeat flag says. As the least delivered version was chosen,
    // a match on that version means all versions have gone out, and no tip is sent.
    if (WasSentAlready(*tip, currentMails, {})) return;
    if (std::shared_ptr<MailInstance> mail = mailGenerator.GenerateMailInstance(tip, dutyNr, monthNr))
        LevelDataHelper::SendMails({mail});
}

void MailBox::SendGearMails(const std::vector<std::shared_ptr<GearType>>& newGears) {
    // The comparison is strict: with a setting of 5, the first mail can come on duty 6.
    if (newGears.empty() || CurrentDutyNumber() <= Settings().sendVehicleUnlockMailsFromDutyNumber) return;
    LevelDataHelper::AddMail(newGears.size() == 1 ? Mails::GearUnlockedSingle(newGears) : Mails::GearUnlocked(newGears));
}

void MailBox::SendMailAboutUnlockedUnit(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    const bool water = ModelCity().CityHasWater();
    std::vector<std::shared_ptr<VehicleInstance>> kept;
    for (const auto& vehicle : vehicles) {
        if (!vehicle) continue;
        const VehicleType* type = vehicle->VehicleType();
        // Water vehicles are left out in a city without water. The single or plural wording
        // follows what is kept, so two vehicles of which one is dropped give the single form. A
        // vehicle whose type is not found stays in.
        if (!water && type && type->IsWaterRoadVehicle()) continue;
        kept.push_back(vehicle);
    }
    if (kept.empty()) return;
    // The duty threshold holds back the mail alone; the toast is shown in either case.
    const bool mailToo = CurrentDutyNumber() > Settings().sendVehicleUnlockMailsFromDutyNumber;
    if (kept.size() == 1) {
        const std::string name = ModelText::Get("text.names." + kept.front()->ofTypeId);
        ModelToasts().ShowToast(ModelText::Format("text.descriptions.notif_new_single_vehicle", {name}),
                                  kToastSeconds);
        if (mailToo) LevelDataHelper::AddMail(Mails::VehicleUnlockedSingle(kept));
    } else {
        ModelToasts().ShowToast(
            ModelText::Format("text.descriptions.notif_new_multi_vehicles", {std::to_string(kept.size())}),
            kToastSeconds);
        if (mailToo) LevelDataHelper::AddMail(Mails::VehicleUnlocked(kept));
    }
}

void MailBox::AddDecorationMails() {
    const bool waiting = std::any_of(mailsToSend.begin(), mailsToSend.end(), [](const auto& m) {
        return m && m->mail && m->mail->priority == DECORATION_PRIORITY;
    });
    // One waiting decoration mail is enough to keep the fillers out. Otherwise several are queued,
    // and the decoration limit in SendMails picks among them.
    if (waiting) return;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game) LevelDataHelper::AddMail(Mails::Joke(*game));
    LevelDataHelper::AddMail(Mails::FakeBomb());
    if (game) LevelDataHelper::AddMail(Mails::Skynet(*game));
    // The game's city is its districts; the first one's country decides.
    if (game && game->districtsData && !game->districtsData->areas.empty() && game->districtsData->areas.front() &&
        game->districtsData->areas.front()->isoCode == "GB")
        LevelDataHelper::AddMail(Mails::FireItCrowd());
}
