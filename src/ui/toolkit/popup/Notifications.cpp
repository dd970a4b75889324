/*
 * Shows toasts one at a time, in the order they were asked for. Show wraps a text and its look in
 * a task and starts it at once if none is current; starting fills the panel's text, colour and
 * icon. Tick steps the current task and, once that has finished, hides the panel, drops the task
 * and starts the next. The accept button marks the task finished and starts the hiding, but the
 * move to the next toast is left to Tick.
 */
#include "ui/toolkit/popup/Notifications.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animator.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/game/LevelDataHelper.h"

using engine::Log;

namespace {

// A flat round icon, 48 pixels: a white disc with a glyph cut out of it.
std::shared_ptr<engine::Sprite> FlatIcon(const char* name, bool (*glyph)(float x, float y)) {
    constexpr int n = 48;
    auto texture = std::make_shared<engine::Texture2D>(n, n);
    std::vector<engine::Color32> pixels(n * n);
    // Samples pixel centres, which keeps the grid symmetric about zero: column 0 gives 0.5 / 48 *
    // 2 - 1 = -0.979 and column 47 gives 0.979.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // -1..1 with y up.
            const float u = (x + 0.5f) / n * 2 - 1, v = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            const bool disc = r <= 0.96f;
            const std::uint8_t a = disc && !glyph(u, v) ? 255 : 0;
            pixels[static_cast<std::size_t>(y * n + x)] = {255, 255, 255, a};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(n), static_cast<float>(n)});
    sprite->name = name;
    return sprite;
}

// Projects the point onto the line from a to b and clamps the position t to 0..1, so a point past
// an end is measured to that end and strokes get round caps. From (0, 0) to (1, 0), the point (2,
// 1) gives t = 2, clamped to 1, and a distance of 1.41. The two ends must differ, or the division
// is zero by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

bool InfoGlyph(float x, float y) {
    // The stem stops at y = 0.15 and the dot begins at 0.42 - 0.13 = 0.29, which keeps a gap of
    // about 3 pixels between them.
    const bool stem = std::abs(x) < 0.11f && y > -0.55f && y < 0.15f;
    const bool dot = (x * x + (y - 0.42f) * (y - 0.42f)) < 0.13f * 0.13f;
    return stem || dot;
}
// The two strokes share the corner (-0.12, -0.35). A distance below 0.1 makes each 0.2 wide, about
// 5 of the 48 pixels.
bool SuccessGlyph(float x, float y) {
    return SegmentDistance(x, y, -0.45f, 0.0f, -0.12f, -0.35f) < 0.1f ||
           SegmentDistance(x, y, -0.12f, -0.35f, 0.48f, 0.38f) < 0.1f;
}
bool FailureGlyph(float x, float y) {
    return SegmentDistance(x, y, -0.4f, -0.4f, 0.4f, 0.4f) < 0.1f ||
           SegmentDistance(x, y, -0.4f, 0.4f, 0.4f, -0.4f) < 0.1f;
}

}  // namespace

NotificationConfig NotificationConfig::Default() {
    NotificationConfig c;
    c.Info = {{0.16f, 0.36f, 0.62f, 0.95f}, FlatIcon("notification_info", InfoGlyph)};
    c.Success = {{0.18f, 0.52f, 0.30f, 0.95f}, FlatIcon("notification_success", SuccessGlyph)};
    c.Failure = {{0.70f, 0.20f, 0.18f, 0.95f}, FlatIcon("notification_failure", FailureGlyph)};
    // A new game plays its first duty as duty number 0: every toast is shown.
    c.ShowNotificationFromDutyNumber = 0;
    return c;
}

const NotificationMessage* NotificationConfig::GetByType(NotificationType type) const {
    switch (type) {
        case NotificationType::INFO: return &Info;
        case NotificationType::SUCCESS: return &Success;
        case NotificationType::FAILURE: return &Failure;
    }
    // The switch has no default, so a compiler can warn when a kind is added; a value cast from
    // another integer ends up here.
    Log::Warning("Unsupported notification type " + std::to_string(static_cast<int>(type)));
    return nullptr;
}

void ShowNotificationTask::TaskStarted(Notifications& panel) {
    isFinished = false;
    // Scripts and logs see what covers the top of the screen meanwhile.
    Log::Info("Toast: " + text);
    panel.DisplayUI(text);
    panel.SetBackgroundColor(type.color);
    panel.SetIcon(type.sprite);
}

// Can run twice for one toast, from Close on the button press and again from Tick. That is
// harmless because both calls only set the same flags to the same values.
void ShowNotificationTask::TaskEnded(Notifications* panel) {
    isFinished = true;
    if (panel) panel->HideUI();
}

bool ShowNotificationTask::Step(float deltaTime) {
    if (firstStep_) {
        // Counting starts one step after the toast was shown.
        firstStep_ = false;
        // This first step's deltaTime is not counted. With autoQuitTime 1 and steps of 0.5 the
        // toast ends on the third call: the first arms the clock, the second reaches 0.5 and the
        // third 1.0.
        elapsed_ = 0;
        return !isFinished;
    }
    if (autoQuitTime > 0) {
        elapsed_ += deltaTime;
        if (elapsed_ >= autoQuitTime) isFinished = true;
    }
    return !isFinished;
}

Notifications::Notifications(std::string widgetName) : engine::Panel(std::move(widgetName)) {
    SetTicks(true);
    color = {0, 0, 0, 0};
    raycastTarget = false;
    // The first living panel keeps the registration. A later one works on its own but is not
    // reached through instance().
    if (!instance_) instance_ = this;
}

Notifications::~Notifications() {
    // A panel gone with its scene leaves no dangling registration.
    if (instance_ == this) instance_ = nullptr;
}

std::shared_ptr<Notifications> Notifications::Build() {
    auto n = std::make_shared<Notifications>();
    n->Stretch();
    n->config = NotificationConfig::Default();
    auto main = n->AddChild<engine::Panel>("MainPanel");
    // A notice waits for its answer over whatever screen is shown.
    main->overlay = engine::OverlayKind::ModalDialog;
    main->color = {0, 0, 0, 0};
    main->raycastTarget = false;
    // Anchors and pivot all sit at the top centre, so the panel stays centred at any canvas width
    // and hangs 16 units below the top edge.
    main->SetAnchorMax({0.5f, 1});
    main->SetAnchorMin({0.5f, 1});
    main->SetPivot({0.5f, 1});
    main->SetAnchoredPosition({0, -16});
    main->SetSizeDelta({520, 72});
    main->SetAnimator(std::make_shared<engine::Animator>());
    main->animator()->openParameter = "show";
    n->mainPanel = main;
    n->background = main->AddChild<engine::Panel>("Background");
    n->background->Stretch();
    n->icon = main->AddChild<engine::Image>("Icon");
    n->icon->SetPivot({0, 0.5f});
    n->icon->SetAnchorMax({0, 0.5f});
    n->icon->SetAnchorMin({0, 0.5f});
    n->icon->SetAnchoredPosition({14, 0});
    n->icon->raycastTarget = false;
    n->mainText = main->AddChild<engine::Text>("MainText");
    // The insets keep the text clear of its neighbours: on the left the icon ends at 14 + 48 = 62,
    // on the right the button takes 12 + 86 = 98.
    n->mainText->Stretch(72, 6, 110, 6);
    n->mainText->SetFontSize(20);
    n->mainText->alignment = engine::TextAnchor::MiddleLeft;
    n->mainText->color = {1, 1, 1, 1};
    n->mainText->raycastTarget = false;
    n->acceptButton = main->AddChild<engine::Button>("AcceptButton");
    n->acceptButton->SetPivot({1, 0.5f});
    n->acceptButton->SetAnchorMax({1, 0.5f});
    n->acceptButton->SetAnchorMin({1, 0.5f});
    n->acceptButton->SetAnchoredPosition({-12, 0});
    n->acceptButton->SetSizeDelta({86, 44});
    // A darker patch of the notice: white letters on a lighter one read under 4.5:1.
    n->acceptButton->color = {0.02f, 0.05f, 0.12f, 0.3f};
    auto ok = n->acceptButton->AddChild<engine::Text>("Text", "OK");
    ok->Stretch();
    ok->SetFontSize(20);
    ok->alignment = engine::TextAnchor::MiddleCenter;
    ok->color = {1, 1, 1, 1};
    ok->raycastTarget = false;
    // The panel owns the button, so a shared pointer held in the button's handler would form a
    // cycle and keep the panel alive for good.
    std::weak_ptr<Notifications> weak = n;
    ButtonAssignment::Assign(*n->acceptButton, [weak] {
        if (auto self = weak.lock()) self->Close();
    }, ClickType::NORMAL);
    // Hidden until the first toast; showing and hiding then go through "show".
    main->SetActive(false);
    return n;
}

void Notifications::Show(const std::string& text, NotificationType type, float autoQuitTime) {
    // Below the threshold the toast is dropped, not queued for later. Without level data there is
    // no duty to compare, so the toast is accepted.
    if (LevelDataHelper::GetLevelData() && LevelDataHelper::DutyNumber() < config.ShowNotificationFromDutyNumber)
        return;
    const NotificationMessage* look = config.GetByType(type);
    // The task takes its own copy of the look, so later changes to config do not reach queued
    // toasts. An unknown kind still shows its text, with a default colour and no sprite.
    queue_.push_back(std::make_unique<ShowNotificationTask>(text, look ? *look : NotificationMessage{}, autoQuitTime));
    if (!current_) StartNext();
}

// Expects that no toast is running, since the move would destroy the current task without ending
// it.
void Notifications::StartNext() {
    if (queue_.empty()) return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    current_->TaskStarted(*this);
}

// Leaves current_ in place: the next Tick sees the finished flag through Step and frees the task.
// A toast asked for in between is therefore queued.
void Notifications::Close() {
    if (current_) current_->TaskEnded(this);
}

void Notifications::Tick(float deltaTime) {
    engine::Panel::Tick(deltaTime);
    if (!current_) return;
    if (current_->Step(deltaTime)) return;
    current_->TaskEnded(this);
    // Must be emptied before StartNext, which leaves current_ alone when the queue is empty. A
    // finished task left there would be ended again on each tick and would stop Show from starting
    // a new one.
    current_.reset();
    StartNext();
}

void Notifications::DisplayUI(const std::string& text) {
    if (mainPanel) {
        mainPanel->SetActive(true);
        if (mainPanel->animator()) mainPanel->animator()->SetBool("show", true);
    }
    showing_ = true;
    if (mainText) mainText->SetText(text);
}

// Leaves mainPanel active so the animator can play the closing; DisableUI is what switches the
// panel off outright.
void Notifications::HideUI() {
    if (mainPanel && mainPanel->animator()) mainPanel->animator()->SetBool("show", false);
    showing_ = false;
}

void Notifications::DisableUI() {
    if (mainPanel) mainPanel->SetActive(false);
}

void Notifications::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    // The icon takes the sprite's own size, 48 by 48 for the built-in ones; with a null sprite it
    // keeps its previous size.
    if (sprite) icon->SetSizeDelta({sprite->rect.width, sprite->rect.height});
}

void Notifications::SetBackgroundColor(engine::Color c) {
    if (background) background->color = c;
}
