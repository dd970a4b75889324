#pragma once
// Toasts: short messages in a small panel (a text, a background colour and an
// icon by kind) shown one after another without interrupting play, each until
// its accept button is pressed or its own time runs out on the frame clock.
// The panel keeps its own one-at-a-time queue.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}

enum class NotificationType { INFO = 0, SUCCESS = 1, FAILURE = 2 };

struct NotificationMessage {
    engine::Color color;
    std::shared_ptr<engine::Sprite> sprite;
};

struct NotificationConfig {
    NotificationMessage Info, Success, Failure;
    // While a game is loaded, toasts wait for this duty number.
    int ShowNotificationFromDutyNumber = 0;

    // The game's own look: colours and flat icons drawn here.
    static NotificationConfig Default();
    // Null (and a warning) for a value outside the three kinds.
    const NotificationMessage* GetByType(NotificationType type) const;
};

class Notifications;

// One toast.
class ShowNotificationTask {
public:
    ShowNotificationTask(std::string text, NotificationMessage type, float autoQuitTime)
        : text(std::move(text)), type(std::move(type)), autoQuitTime(autoQuitTime) {}
    std::string text;
    NotificationMessage type;
    float autoQuitTime = 0;  // 0 or less: until the button is pressed
    bool isFinished = false;

    void TaskStarted(Notifications& panel);
    void TaskEnded(Notifications* panel);
    // One step of the toast's routine; false once it has ended.
    bool Step(float deltaTime);

private:
    bool firstStep_ = true;
    float elapsed_ = 0;
};

class Notifications : public engine::Panel {
public:
    explicit Notifications(std::string widgetName = "Notifications");
    ~Notifications() override;

    // The registered panel, or null.
    static Notifications* instance() { return instance_; }

    std::shared_ptr<engine::Widget> mainPanel;
    std::shared_ptr<engine::Image> icon, background;
    std::shared_ptr<engine::Text> mainText;
    std::shared_ptr<engine::Button> acceptButton;
    NotificationConfig config;

    void Show(const std::string& text, NotificationType type, float autoQuitTime);
    void Close();
    void DisplayUI(const std::string& text);
    void HideUI();
    void DisableUI();
    void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);
    void SetBackgroundColor(engine::Color color);

    const ShowNotificationTask* Current() const { return current_.get(); }
    std::size_t Queued() const { return queue_.size(); }
    // Whether the panel is shown (the "show" flag of its animation).
    bool Showing() const { return showing_; }

    void Tick(float deltaTime) override;

    // A panel with its parts, laid out at the top of its canvas.
    static std::shared_ptr<Notifications> Build();

private:
    void StartNext();
    static inline Notifications* instance_ = nullptr;
    std::unique_ptr<ShowNotificationTask> current_;
    std::deque<std::unique_ptr<ShowNotificationTask>> queue_;
    bool showing_ = false;
};
