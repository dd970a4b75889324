// The facade's side of mails, objectives and the weather: it stores what the
// story and city subsystems produce and raises the events their panels hear.
#include <algorithm>

#include "engine/log/Log.h"
#include "model/story/GenericObjective.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "model/game/ModelServices.h"
#include "model/story/StoryServices.h"
#include "model/duty/WeatherForecast.h"

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;

namespace {
// Both the lookup of the tip mail type and the count of delivered tips in AllTipsSend use this id,
// so the two must stay the same string.
constexpr const char* kTipMailId = "mail_tipMobile";
}

// ---- mails ------------------------------------------------------------------------------------

void LevelDataHelper::AddMail(const std::shared_ptr<MailToSend>& mail) {
    // A null mail is logged and dropped here, so this path never hands an empty pointer to the
    // story services.
    if (!mail) {
        engine::Log::Warning("Empty mail will not be added");
        return;
    }
    StoryServices().AddMailToSend(mail);
}

void LevelDataHelper::CheckBeforeDutyMails() { StoryServices().CheckBeforeDutyMails(*Game()); }

// Asks for the tip of the coming duty but with the month of the current one: at dutyNumber 4 it
// requests duty 5 with the month computed for duty 4.
void LevelDataHelper::SendNewTip() {
    auto game = Game();
    IStoryServices& story = StoryServices();
    // A copy, so the list handed over stays as it was even if game->mails grows while the tip is
    // being sent.
    const std::vector<std::shared_ptr<MailInstance>> delivered = game->mails;
    story.SendNextTip(delivered, game->dutyNumber + 1, story.DutyStartMonth(*game, game->dutyNumber));
}

// Compares delivered tip mails with the number of contents of the tip type. With 12 contents, 11
// delivered tips give false and the twelfth gives true. An unknown type counts as 0 contents, so
// the answer is then true.
bool LevelDataHelper::AllTipsSend() {
    auto game = Game();
    std::shared_ptr<MailType> tips = StoryServices().GetMailOfType(kTipMailId);
    const std::size_t contents = tips ? tips->content.size() : 0;
    const auto sent = static_cast<std::size_t>(std::count_if(
        game->mails.begin(), game->mails.end(), [](const auto& m) { return m && m->id == kTipMailId; }));
    return sent >= contents;
}

void LevelDataHelper::SendGearMails(const std::vector<std::shared_ptr<GearType>>& gears) { ModelServices().SendGearMails(gears); }

void LevelDataHelper::SendVehicleMails(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    ModelServices().SendVehicleMails(vehicles);
}

// Keeps at most one delivered mail open: isOpened is cleared on all of them before it is set on
// this one, and the reverse order would close it again. seen is only ever set here. A null mail
// just closes everything, and the event is raised either way.
void LevelDataHelper::SetMailSeen(const std::shared_ptr<MailInstance>& mail) {
    auto game = Game();
    for (const auto& m : game->mails)
        if (m) m->isOpened = false;
    if (mail) {
        mail->isOpened = true;
        mail->seen = true;
    }
    Raise(MailsUpdated, game->mails);
    engine::Log::Info("Seen mail " + (mail ? mail->id : std::string()));
}

// Only announces the list as it stands. The mail has to be out of game->mails before this call for
// listeners to see it gone.
void LevelDataHelper::MailDeleted() { Raise(MailsUpdated, Game()->mails); }

// ---- objectives -------------------------------------------------------------------------------

void LevelDataHelper::AddObjectives(const std::vector<std::shared_ptr<GenericObjective>>& objectives) {
    auto game = Game();
    for (const auto& o : objectives)
        if (o) game->allObjectives.push_back(o);
    // Announces every objective in progress, not just the ones added above.
    UpdateObjectives();
}

void LevelDataHelper::UpdateObjectives() {
    auto game = Game();
    // A copy: a listener may add objectives while they are announced.
    const std::vector<std::shared_ptr<GenericObjective>> objectives = game->allObjectives;
    for (const auto& o : objectives)
        if (o && o->GetCompletionState() == ObjectiveCompletionState::IN_PROGRESS) UpdateObjective(o);
    // Sends the live list rather than the copy, so objectives added by listeners during the loop
    // are included here although the loop did not announce them.
    Raise(GameObjectivesChanged, game->allObjectives);
}

void LevelDataHelper::UpdateObjective(const std::shared_ptr<GenericObjective>& objective) { Raise(ObjectiveUpdated, objective); }

// Marks the first objective with this id and stops; a later one with the same id is untouched, and
// an unknown id does nothing. No event is raised here.
void LevelDataHelper::FinishMission(const std::string& id) {
    auto game = Game();
    for (const auto& o : game->allObjectives)
        if (o && o->id == id) {
            o->SetCompletionState(ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS);
            return;
        }
}

// ---- weather ----------------------------------------------------------------------------------

void LevelDataHelper::UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast) {
    engine::Log::Info("Weather forecast changed");
    // Stored before the event, so a listener that reads the game state instead of the argument
    // finds the new forecast.
    Game()->weatherData = forecast;
    Raise(WeatherForecastChanged, forecast);
}

void LevelDataHelper::NewWeather() {
    auto game = Game();
    const int32_t month = StoryServices().DutyStartMonth(*game, game->dutyNumber);
    std::shared_ptr<WeatherForecast> forecast = ModelCity().NewWeather(month, game->isNight);
    // Without a city generator there is no forecast to give; the old one stays.
    if (!forecast) {
        engine::Log::Warning("No weather generator: the forecast is kept");
        return;
    }
    UpdateWeatherForecast(forecast);
}

std::map<std::string, float> LevelDataHelper::GetCurrentWeatherConditions(int32_t time) {
    std::map<std::string, float> out;
    // If a tag comes twice, the later factor replaces the earlier one: 1.5 and then 2 leaves 2,
    // not a sum or product.
    for (const auto& [tag, factor] : ModelCity().WeatherConditions(time)) out[tag] = factor;
    return out;
}
