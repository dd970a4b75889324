#pragma once
// The management screen's counters on its info buttons: the unread mails,
// the objectives not seen yet, a mark on the weather button while the
// forecast holds extreme values, and the career points of a free game. Each
// badge follows the game state's events from its start to its destruction.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"

class GenericObjective;
class MailInstance;
class WeatherForecast;
class WeatherNotifications;

class MessageCounter {
public:
    // The badge is the label's parent when it has one, else the label.
    std::shared_ptr<engine::Text> text;
    // Subscribes, hides the badge and counts the loaded game's mails.
    void Start();
    // Mails neither seen nor deleted; an empty entry is skipped with an error.
    void UpdateCounter(const std::vector<std::shared_ptr<MailInstance>>& mails);
    bool Shown() const;

private:
    engine::Subscription mailsUpdated_;
};

class ObjectivesNotification {
public:
    std::shared_ptr<engine::Text> text;
    void Start();
    // Objectives neither seen nor hidden.
    void UpdateIcon(const std::vector<std::shared_ptr<GenericObjective>>& objectives);
    bool Shown() const;

private:
    std::vector<engine::Subscription> subscriptions_;
};

// The weather button's warning mark. Every new forecast also queues the heat
// and the rain mail when its values call for them.
class WeatherNotification {
public:
    // The fixed limits of the two mails (not the badge's thresholds).
    static constexpr float kHeatMailC = 30, kRainMailMm = 10;
    // The mark's text; the badge is its parent.
    std::shared_ptr<engine::Text> mark;
    void Start();
    // Shown with a forecast reaching a threshold of the developer
    // configuration: heat, cold, wind or rain.
    void UpdateIcon(const std::shared_ptr<WeatherForecast>& forecast);
    static bool Extreme(const WeatherForecast& forecast, const WeatherNotifications& limits);
    void SendMails(const std::shared_ptr<WeatherForecast>& forecast);
    bool Shown() const;

private:
    std::vector<engine::Subscription> subscriptions_;
};

// The player's career points, in free play only.
class CareerPointsCounter {
public:
    std::shared_ptr<engine::Text> careerPointsText;
    std::shared_ptr<engine::Widget> background;
    void Start();
    void OnCareerPointsUpdated(bool isCampaign, int32_t careerPoints);
    // The loaded game's career points.
    void Refresh();
    bool Shown() const;

private:
    engine::Subscription careerPointsUpdated_, managementStarted_;
};

// Holds the screen's badges for its lifetime.
class ManagementBadges : public SceneSingleton<ManagementBadges> {
public:
    MessageCounter messages;
    ObjectivesNotification objectives;
    WeatherNotification weather;
    CareerPointsCounter careerPoints;
    void OnDestroy() override;
    // The badges on the mail, the objectives and the weather buttons, and
    // the career points under the money.
    static ManagementBadges* Build(engine::GameObject& host, engine::Widget& mailButton,
                                   engine::Widget& objectivesButton, engine::Widget* weatherButton = nullptr,
                                   engine::Widget* careerPointsParent = nullptr);
};
