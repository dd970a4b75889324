#pragma once
// The management screen's counters on its info buttons: the unread mails and
// the objectives not seen yet. Each badge shows itself with its count above
// zero and hides otherwise, following the game state's events from its
// start to its destruction.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

class GenericObjective;
class MailInstance;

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

// Holds the screen's badges for its lifetime.
class ManagementBadges : public SceneSingleton<ManagementBadges> {
public:
    MessageCounter messages;
    ObjectivesNotification objectives;
    void OnDestroy() override;
    // The badges on the mail and the objectives buttons.
    static ManagementBadges* Build(engine::GameObject& host, engine::Widget& mailButton,
                                   engine::Widget& objectivesButton);
};
