/*
 * Puts a small red count on the mail and objectives buttons and keeps it in step with the loaded
 * game. Build makes both labels and then starts the two counters. Each start subscribes to game
 * events, hides its badge and, if a game is already loaded, counts at once. Later events bring a
 * whole list, which is counted afresh and passed to Show, so no running total is kept.
 */
#include "ui/management/notifications/ManagementBadges.h"

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/GenericObjective.h"
#include "model/story/MailInstance.h"
#include "ui/management/objectives/ObjectivesPanel.h"

namespace {
// Returns a bare pointer that the widget tree keeps alive; null comes back only when there is no
// label, and Show and Visible both accept that.
engine::Widget* Badge(const std::shared_ptr<engine::Text>& text) {
    if (!text) return nullptr;
    return text->parent() ? text->parent() : text.get();
}

// At zero the label keeps its old number, which is hidden along with the badge.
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
    GameManager* duty = GameManager::instance();
    return duty ? LevelDataHelper::GetLevelData() : nullptr;
}

std::shared_ptr<engine::Text> MakeBadge(engine::Widget& button) {
    auto badge = button.AddChild<engine::Panel>("Badge");
    // Neither the box nor its label takes the pointer, so a click on the badge still reaches the
    // button.
    badge->raycastTarget = false;
    badge->color = {0.85f, 0.20f, 0.16f, 1};
    badge->SetAnchors({1, 1}, {1, 1});
    badge->pivot = {1, 1};
    badge->sizeDelta = {20, 16};
    badge->anchoredPosition = {-2, -2};
    auto text = badge->AddChild<engine::Text>("Count");
    text->raycastTarget = false;
    text->Stretch();
    text->fontSize = 11;
    text->bold = true;
    text->color = engine::Color::White();
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}
}  // namespace

void MessageCounter::Start() {
    mailsUpdated_ = LevelDataHelper::MailsUpdated.Subscribe(
        [this](const std::vector<std::shared_ptr<MailInstance>>& mails) { UpdateCounter(mails); });
    Show(text, 0);
    if (std::shared_ptr<LevelData> game = ControllerGame()) UpdateCounter(game->mails);
}

void MessageCounter::UpdateCounter(const std::vector<std::shared_ptr<MailInstance>>& mails) {
    int count = 0;
    for (std::size_t i = 0; i < mails.size(); ++i) {
        // An empty entry is logged with its index, and the rest of the list is still counted.
        if (!mails[i]) {
            engine::Log::Error("MessageCounter UpdateCounter mails[" + std::to_string(i) + "] == null");
            continue;
        }
        if (!mails[i]->seen && !mails[i]->deleted) ++count;
    }
    Show(text, count);
}

bool MessageCounter::Shown() const { return Visible(text); }

void ObjectivesNotification::Start() {
    const auto update = [this](const std::vector<std::shared_ptr<GenericObjective>>& objectives) {
        UpdateIcon(objectives);
    };
    // Both events run the same full recount, so their order and repeats do not matter.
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

void ManagementBadges::OnDestroy() {
    // Assigning empty counters drops their subscriptions, whose callbacks point into this object,
    // before the base class tears down.
    messages = {};
    objectives = {};
    SceneSingleton<ManagementBadges>::OnDestroy();
}

ManagementBadges* ManagementBadges::Build(engine::GameObject& host, engine::Widget& mailButton,
                                          engine::Widget& objectivesButton) {
    auto* badges = host.AddComponent<ManagementBadges>();
    // The labels must be set before the starts below, since Start already shows or hides them.
    badges->messages.text = MakeBadge(mailButton);
    badges->objectives.text = MakeBadge(objectivesButton);
    badges->messages.Start();
    badges->objectives.Start();
    return badges;
}
