/*
 * Keeps four signs on the management screen up to date: unread mails, unseen objectives, a warning
 * for extreme weather and the career points. Build creates the widgets, hands them to the four
 * helpers and only then starts them. Each helper subscribes to events of LevelDataHelper and
 * redraws from what the event carries; the mail, objective and career counters also read a game
 * that is already loaded. The weather helper does more than display, as a new forecast can add
 * mails to the game.
 */
#include "ui/management/shell/ManagementBadges.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/world/WeatherConfig.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/GenericObjective.h"
#include "model/duty/WeatherForecast.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/Mails.h"
#include "ui/management/mail/ObjectivesPanel.h"

namespace {
// The widget whose active state stands for the whole sign. With MakeBadge that is the coloured
// box, so box and label vanish together.
engine::Widget* Badge(const std::shared_ptr<engine::Text>& text) {
    if (!text) return nullptr;
    return text->parent() ? text->parent() : text.get();
}

// A missing label is accepted and ignored. With 3 the badge appears and reads 3; with 0 it is only
// hidden and its text stays as it was.
void Show(const std::shared_ptr<engine::Text>& text, int count) {
    engine::Widget* badge = Badge(text);
    if (!badge) return;
    badge->SetActive(count > 0);
    if (count > 0) text->SetText(std::to_string(count));
}

bool Visible(const std::shared_ptr<engine::Text>& text) {
    engine::Widget* badge = Badge(text);
    return badge && badge->activeSelf();
}

// The loaded game of the duty controller, or none.
std::shared_ptr<LevelData> ControllerGame() {
    // Without a duty controller the answer is none, even if level data exists; the badge then
    // stays hidden until an event arrives.
    GameManager* duty = GameManager::instance();
    return duty ? LevelDataHelper::GetLevelData() : nullptr;
}

std::shared_ptr<engine::Text> MakeBadge(engine::Widget& button) {
    auto badge = button.AddChild<engine::Panel>("Badge");
    badge->raycastTarget = false;
    badge->color = {0.85f, 0.20f, 0.16f, 1};
    // Anchor and pivot are both the top right corner, so the 20 x 16 box keeps 2 units from the
    // button's top and right edges whatever the button's size.
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({20, 16});
    badge->SetAnchoredPosition({-2, -2});
    auto text = badge->AddChild<engine::Text>("Count");
    text->raycastTarget = false;
    text->Stretch();
    text->SetFontSize(11);
    text->SetBold(true);
    text->color = engine::Color::White();
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}
}  // namespace

void MessageCounter::Start() {
    // The callback holds a bare pointer to this counter, so the counter must not be moved or
    // copied elsewhere once started.
    mailsUpdated_ = LevelDataHelper::MailsUpdated.Subscribe(
        [this](const std::vector<std::shared_ptr<MailInstance>>& mails) { UpdateCounter(mails); });
    // Hidden first, so that without a loaded game no empty badge is left on the button.
    Show(text, 0);
    if (std::shared_ptr<LevelData> game = ControllerGame()) UpdateCounter(game->mails);
}

void MessageCounter::UpdateCounter(const std::vector<std::shared_ptr<MailInstance>>& mails) {
    int count = 0;
    for (std::size_t i = 0; i < mails.size(); ++i) {
        if (!mails[i]) {
            engine::Log::Error("MessageCounter UpdateCounter mails[" + std::to_string(i) + "] == null");
            continue;
        }
        if (!mails[i]->seen && !mails[i]->deleted) ++count;
    }
    Show(text, count);
}

bool MessageCounter::Shown() const { return Visible(text); }

// Two sources lead to the same recount: a change of the objectives and the opening of their panel.
// Both pass the full list, so the latest event alone decides the number.
void ObjectivesNotification::Start() {
    const auto update = [this](const std::vector<std::shared_ptr<GenericObjective>>& objectives) {
        UpdateIcon(objectives);
    };
    subscriptions_.push_back(LevelDataHelper::GameObjectivesChanged.Subscribe(update));
    subscriptions_.push_back(ObjectivesPanel::OnObjectivePanelShown.Subscribe(update));
    Show(text, 0);
    if (std::shared_ptr<LevelData> game = ControllerGame()) UpdateIcon(game->allObjectives);
}

void ObjectivesNotification::UpdateIcon(const std::vector<std::shared_ptr<GenericObjective>>& objectives) {
    int count = 0;
    for (const auto& objective : objectives)
        if (objective && !objective->seen && !objective->isHidden) ++count;
    Show(text, count);
}

bool ObjectivesNotification::Shown() const { return Visible(text); }

namespace {
// The limit itself counts as reached, and an empty series never reaches it.
bool AnyAtLeast(const std::vector<float>& series, float limit) {
    return std::any_of(series.begin(), series.end(), [limit](float v) { return v >= limit; });
}

}  // namespace

void WeatherNotification::Start() {
    const auto forecastChanged = [this](const std::shared_ptr<WeatherForecast>& forecast) { UpdateIcon(forecast); };
    const auto sendMails = [this](const std::shared_ptr<WeatherForecast>& forecast) { SendMails(forecast); };
    subscriptions_.push_back(LevelDataHelper::WeatherForecastChanged.Subscribe(forecastChanged));
    subscriptions_.push_back(LevelDataHelper::WeatherForecastChanged.Subscribe(sendMails));
    // No forecast means no mark; it can first appear with a forecast event.
    UpdateIcon(nullptr);
}

// One value in one series is enough. Heat, wind and rain are upper limits while cold is a lower
// one, and meeting a limit exactly counts: with a cold limit of -5, a single -5 in the series
// makes the forecast extreme.
bool WeatherNotification::Extreme(const WeatherForecast& forecast, const WeatherNotifications& limits) {
    const auto& t = forecast.temperature;
    return AnyAtLeast(t, limits.hotTmpC) ||
           std::any_of(t.begin(), t.end(), [&](float v) { return v <= limits.coldTmpC; }) ||
           AnyAtLeast(forecast.windSpeed, limits.windSpeedMs) || AnyAtLeast(forecast.precipitation, limits.rainAmountMm);
}

void WeatherNotification::UpdateIcon(const std::shared_ptr<WeatherForecast>& forecast) {
    // The forecast is tested before it is dereferenced, so null simply hides the mark. The limits
    // are read from the configuration on each call.
    if (engine::Widget* badge = Badge(mark))
        badge->SetActive(forecast && Extreme(*forecast, DevSection<WeatherNotifications>()));
}

// The two tests are independent, so one forecast can add both mails. A peak of exactly 30 degrees
// with 9.9 mm of rain adds the heat mail only. Nothing here remembers earlier mails: calling this
// again with the same forecast adds them again.
void WeatherNotification::SendMails(const std::shared_ptr<WeatherForecast>& forecast) {
    if (!forecast) return;
    if (AnyAtLeast(forecast->temperature, kHeatMailC)) LevelDataHelper::AddMail(Mails::WeatherHeat());
    if (AnyAtLeast(forecast->precipitation, kRainMailMm)) LevelDataHelper::AddMail(Mails::WeatherRain());
}

bool WeatherNotification::Shown() const { return Visible(mark); }

void CareerPointsCounter::Start() {
    careerPointsUpdated_ = LevelDataHelper::CareerPointsUpdated.Subscribe(
        [this](bool isCampaign, int32_t points) { OnCareerPointsUpdated(isCampaign, points); });
    // The screen is built with the gameplay scene, before a loaded game has
    // its management phase: the counter also reads the game when one begins.
    if (GameManager* duty = GameManager::instance())
        managementStarted_ = duty->ManagementStarted.Subscribe([this](int32_t) { Refresh(); });
    if (LevelDataHelper::GetLevelData()) Refresh();
    else engine::Log::Warning("levelData is null");
}

void CareerPointsCounter::Refresh() {
    // The campaign flag counts as false when the game has no campaign data, so such a game is
    // treated as free play.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
        OnCareerPointsUpdated(game->campaignData && game->campaignData->isCampaignPlay, game->careerPoints);
}

void CareerPointsCounter::OnCareerPointsUpdated(bool isCampaign, int32_t careerPoints) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Shown only when the game is neither a campaign nor a scenario. The campaign flag comes from
    // the caller, the scenario flag from the loaded game; with no game loaded the campaign flag
    // alone decides.
    const bool visible = !isCampaign && !(game && game->isScenario);
    if (careerPointsText) careerPointsText->SetActive(visible);
    if (background) background->SetActive(visible);
    if (!careerPointsText) return;
    // The translated pattern is known only at run time, so fmt checks it here and throws if it
    // does not fit one number. The error is logged and the previous text stays. The text is also
    // written while hidden.
    try {
        careerPointsText->SetText(
            fmt::format(fmt::runtime(LEManager::Get("text.descriptions.CareerPointsSpecial3")), careerPoints));
    } catch (const std::exception&) {
        engine::Log::Error("LEManager.Get string.Format");
    }
}

bool CareerPointsCounter::Shown() const { return background && background->activeSelf(); }

void ManagementBadges::OnDestroy() {
    // Empty helpers replace the started ones, which ends their subscriptions and releases the
    // labels before the base class finishes.
    messages = {};
    objectives = {};
    weather = {};
    careerPoints = {};
    SceneSingleton<ManagementBadges>::OnDestroy();
}

ManagementBadges* ManagementBadges::Build(engine::GameObject& host, engine::Widget& mailButton,
                                          engine::Widget& objectivesButton, engine::Widget* weatherButton,
                                          engine::Widget* careerPointsParent) {
    auto* badges = host.AddComponent<ManagementBadges>();
    badges->messages.text = MakeBadge(mailButton);
    badges->objectives.text = MakeBadge(objectivesButton);
    // Without a weather button the mark stays null and UpdateIcon has nothing to show, but the
    // helper is still started below and still sends its mails.
    if (weatherButton) {
        // A warning mark: an exclamation mark on the badge.
        std::shared_ptr<engine::Text> mark = MakeBadge(*weatherButton);
        mark->SetText("!");
        badges->weather.mark = mark;
    }
    if (careerPointsParent) {
        auto background = careerPointsParent->AddChild<engine::Panel>("CareerPoints");
        background->raycastTarget = false;
        background->color = {0.16f, 0.22f, 0.32f, 0.9f};
        // Beside the duty's date, in the top band the screen's panels take:
        // the map below stays clear.
        background->SetAnchors({0.5f, 1}, {0.5f, 1});
        background->SetPivot({0, 1});
        background->SetSizeDelta({150, 36});
        // The left edge lies 156 right of the parent's centre. ManagementScreen's date panel is
        // 300 wide and centred, so it ends at 150, which leaves a gap of 6 at the same height.
        background->SetAnchoredPosition({156, -48});
        auto text = background->AddChild<engine::Text>("CareerPointsText");
        text->raycastTarget = false;
        text->Stretch();
        text->SetFontSize(13);
        text->color = {0.62f, 0.86f, 0.98f, 1};
        text->alignment = engine::TextAnchor::MiddleCenter;
        badges->careerPoints.background = background;
        badges->careerPoints.careerPointsText = text;
    }
    // Started last, because each Start already writes to the widgets assigned above.
    badges->messages.Start();
    badges->objectives.Start();
    badges->weather.Start();
    badges->careerPoints.Start();
    return badges;
}
