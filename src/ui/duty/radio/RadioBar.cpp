/*
 * Shows incoming radio reports in a bar at the bottom left, with a panel of the three newest and a
 * full list. NewReport resolves a report's text, stores it at the front of radioMessages and
 * brings the bar's line, the list and the previews up to date from there. The unit that sent a
 * report is kept on its list row, so following a sender goes through that row. Build creates the
 * widgets, Start subscribes to the duty's events, and Update keeps the bar's canvas in step with
 * the duty interface.
 */
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/radio/RadioNewsPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/CameraManager.h"
#include "app/language/StaticTranslateText.h"
#include "app/state/LEManager.h"
#include "calls/window/CallWindow.h"
#include "calls/radio/RadioTooltip.h"
#include "city/view/MapCamera.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/DutyDateUtil.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/root/InGameUI.h"
#include "model/duty/DutyServices.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

constexpr float kBarWidth = 260;
// Shared by the bar, the previews and the full list's rows: three previews take 78 units and the
// list's ten rows 260.
constexpr float kRowHeight = 26;
constexpr float kBottomMargin = 8;
// The bar's end button that opens the full list.
constexpr float kListButtonWidth = 40;
// Where the full list opens, from the bar's right end: above the news panel,
// and right of the call window while one is shown (which the list would lie
// under at 1280x720: the window stands at x 392-812).
constexpr engine::Vector2 kListAboveNews{120, 188};
// Offsets count from the bar's right end, at 8 + 260 = 268. Here the list starts at 268 + 548 =
// 816, just past the call window's right edge at 812; the other place starts at 268 + 120 = 388.
constexpr engine::Vector2 kListBesideCallWindow{548, 188};

// Anchored to the parent's left edge and stretched over its height, so x and width alone place the
// text. It ignores the pointer so that clicks reach the button beneath.
std::shared_ptr<engine::Text> RowText(engine::Widget& parent, const std::string& name, float x, float width) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetAnchors({0, 0}, {0, 1});
    text->SetPivot({0, 0.5f});
    text->SetAnchoredPosition({x, 0});
    text->SetSizeDelta({width, 0});
    text->SetFontSize(13);
    text->color = {0.92f, 0.94f, 0.97f, 1};
    text->raycastTarget = false;
    return text;
}

// Does nothing when the unit no longer exists. A follow function set on RadioBar takes the place
// of the camera; otherwise the game camera follows, provided it is a MapCamera.
void FollowSender(const engine::Handle<engine::GameObject>& unit) {
    engine::GameObject* object = unit.Get();
    if (!object) return;
    if (RadioBar::follow) {
        RadioBar::follow(*object);
        return;
    }
    CameraManager* cameras = CameraManager::instance();
    if (auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->GameCamera()) : nullptr)
        camera->Follow(object->transform(), 5);
}

}  // namespace

RadioMessageLabel::RadioMessageLabel() : ClickableListElement("RadioMessageLabel") {
    color = {0.08f, 0.10f, 0.14f, 0.9f};
    SetSizeDelta({0, kRowHeight});
    SetPreferredHeight(kRowHeight);
    // A transparent button over the whole row makes all of it clickable. The message column runs
    // from 52 to 254, leaving 6 units free at the right of a 260 wide row.
    auto header = AddChild<engine::Button>("Row");
    header->color = {0, 0, 0, 0};
    header->Stretch();
    SetButton(header);
    timeText = RowText(*header, "Time", 6, 44);
    messageText = RowText(*header, "Message", 52, kBarWidth - 58);
}

// Long texts get a tooltip with the full wording. The length is counted in bytes, so letters
// stored in several bytes reach the limit sooner. A short text disables the trigger, which matters
// when the row showed a long one before.
void RadioMessageLabel::SetText(const std::string& text) {
    messageText->SetText(text);
    if (text.size() > kTooltipLength) {
        auto tooltip = std::make_shared<TooltipText>();
        tooltip->text = text;
        tooltip->HexTextColor = "#FFFFFF";
        tooltip->textSize = 12;
        tooltip->alignment = engine::TextAnchor::MiddleCenter;
        _tooltipTrigger.tooltip = tooltip;
        _tooltipTrigger.enabled = true;
    } else {
        _tooltipTrigger.enabled = false;
    }
    // Writes the clock at the time of this call, not a time stored in the report, so it belongs
    // right after the report's arrival, where NewReport calls it.
    if (GameManager::instance() && LevelDataHelper::GetLevelData()) timeText->SetText(RadioBar::ClockTime());
}

void RadioMessageLabel::ButtonAction() { FollowSender(focusUnit); }

void RadioBar::RegisterTemplates() {
    UiTemplateDatabase& db = UiTemplateDatabase::Main();
    // The check lets Build run again for a later bar without adding the template twice.
    if (!db.Exists(RadioMessageLabel::kTemplate))
        db.Add(RadioMessageLabel::kTemplate, [] { return std::make_shared<RadioMessageLabel>(); });
}

RadioBar* RadioBar::Build() {
    RegisterTemplates();
    auto object = engine::GameObject::Create("RadioBar");
    auto* bar = object->AddComponent<RadioBar>();
    // The bar has a canvas of its own, apart from its game object, which is why OnDestroy has to
    // remove it.
    bar->canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    // At the bottom left, clear of the top bar's drop panels and the side
    // panels; its lists open upwards.
    auto root = bar->canvas->AddChild<engine::Panel>("RadioBar");
    root->SetAnchors({0, 0}, {0, 0});
    root->SetPivot({0, 0});
    root->SetAnchoredPosition({8, kBottomMargin});
    root->SetSizeDelta({kBarWidth, kRowHeight});
    root->color = {0.05f, 0.07f, 0.10f, 0.85f};
    bar->button = root->AddChild<engine::Button>("RadioButton");
    bar->button->color = {0, 0, 0, 0};
    bar->button->Stretch();
    bar->button->SetAnchors({0, 0}, {1, 1});
    // Overrides the full stretch: the width is the bar's 260 less 40, so the button covers 220
    // units and leaves the right end to the list button.
    bar->button->SetSizeDelta({-kListButtonWidth, 0});
    bar->button->SetPivot({0, 0.5f});
    bar->button->SetAnchoredPosition({0, 0});
    bar->newestMessageText = RowText(*bar->button, "NewestMessage", 8, kBarWidth - kListButtonWidth - 16);
    // The drop panel: the three newest reports.
    bar->_radioTooltipAll = root->AddChild<engine::Panel>("RadioPreviews");
    // Anchored at the bar's top edge with the pivot at the panel's bottom, so a change of height
    // in RefreshPreviews moves the top edge and the panel stays on the bar.
    bar->_radioTooltipAll->SetAnchors({0, 1}, {0, 1});
    bar->_radioTooltipAll->SetPivot({0, 0});
    bar->_radioTooltipAll->SetSizeDelta({kBarWidth, 3 * kRowHeight});
    // The bar's own dark: a panel left white showed as a white box under
    // fewer than three reports.
    bar->_radioTooltipAll->color = root->color;
    for (int k = 0; k < 3; ++k) {
        Preview& p = bar->previews[k];
        p.button = bar->_radioTooltipAll->AddChild<engine::Button>("Preview" + std::to_string(k + 1));
        p.button->SetAnchors({0, 1}, {1, 1});
        p.button->SetPivot({0, 1});
        // Rows hang from the panel's top at 0, -26 and -52. The newest report is in the first, so
        // shrinking the panel for fewer reports cuts off the unused rows at the bottom.
        p.button->SetAnchoredPosition({0, -k * kRowHeight});
        p.button->SetSizeDelta({0, kRowHeight});
        p.button->color = {0.08f, 0.10f, 0.14f, 0.9f};
        p.row = p.button;
        p.time = RowText(*p.button, "Time", 6, 44);
        p.text = RowText(*p.button, "Message", 52, kBarWidth - 58);
    }
    auto noMessages = RowText(*bar->_radioTooltipAll, "NoMessages", 8, kBarWidth - 16);
    noMessages->SetText(LEManager::Get("text.descriptions.NO NEW MESSAGES"));
    bar->_noRadioMassageObj = noMessages;
    bar->_radioTooltipAll->SetActive(false);
    // The full list, over the map: the left column above the bar belongs to
    // the incident panel and its side buttons, the bottom middle to the new
    // incidents' bar, and just right of the bar the news panel opens; the
    // right edge's buttons come close on a narrow window.
    bar->radioMessageFeed = root->AddChild<engine::Panel>("RadioMessageFeed");
    // Anchored to the bar's right end, which the two list positions are measured from.
    bar->radioMessageFeed->SetAnchors({1, 0}, {1, 0});
    bar->radioMessageFeed->SetPivot({0, 0});
    bar->radioMessageFeed->SetAnchoredPosition(kListAboveNews);
    bar->radioMessageFeed->SetSizeDelta({kBarWidth, 10 * kRowHeight});
    bar->radioMessageFeed->color = root->color;
    auto content = bar->radioMessageFeed->AddChild<engine::Widget>("Content");
    content->Stretch();
    content->SetLayoutGroup<engine::VerticalLayoutGroup>();
    bar->list.ContentRoot = content;
    bar->radioMessageFeed->SetActive(false);
    // Only the toggler shows the full list, so showing it is what the radio's
    // lesson waits for.
    auto listButton = root->AddChild<engine::Button>("RadioListButton");
    listButton->SetAnchors({1, 0}, {1, 1});
    listButton->SetPivot({1, 0.5f});
    listButton->SetAnchoredPosition({0, 0});
    listButton->SetSizeDelta({kListButtonWidth, 0});
    listButton->color = {0.12f, 0.16f, 0.22f, 0.95f};
    auto listLabel = RowText(*listButton, "Label", 4, kListButtonWidth - 8);
    listLabel->alignment = engine::TextAnchor::MiddleCenter;
    // The caption follows a language chosen during the duty.
    object->AddComponent<StaticTranslateText>("Radio list", listLabel);
    // The toggler opens and closes the list from this button; its own Start is run later, in
    // Start.
    bar->_uiToggler = std::make_unique<UiToggler>(listButton);
    bar->_uiToggler->Target = bar->radioMessageFeed;
    bar->_uiToggler->DisableOnStart = true;
    bar->_uiToggler->hideOnDutyEnd = true;
    // The news panel begins at 8 + 260 + 4 = 272, four units right of the bar's end.
    bar->news = RadioNewsPanel::Build(*object, *bar->canvas, 8 + kBarWidth + 4, kBottomMargin);
    // These handlers hold the bar as a plain pointer. Their buttons belong to the bar's canvas,
    // which is removed when the bar is destroyed.
    ButtonAssignment::Assign(*bar->button, [bar] { bar->FindSource(); });
    ButtonAssignment::Assign(*bar->previews[0].button, [bar] { bar->FindSource1(); });
    ButtonAssignment::Assign(*bar->previews[1].button, [bar] { bar->FindSource2(); });
    ButtonAssignment::Assign(*bar->previews[2].button, [bar] { bar->FindSource3(); });
    return bar;
}

// The subscriptions made here capture this and are kept in subscriptions_, so that OnDestroy can
// end them together.
void RadioBar::Start() {
    newestMessageText->SetText(LEManager::Get("text.descriptions.NO NEW MESSAGES"));
    RefreshPreviews();
    if (GameManager* duty = GameManager::instance()) {
        // A new duty empties the reports, while the end of a duty just hides the panels and keeps
        // what was reported.
        subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { ClearBar(); }));
        subscriptions_.push_back(duty->DutyEnded.Subscribe([this] { HideMessages(); }));
    }
    // Whichever way the read-only management view changes, the full list goes.
    subscriptions_.push_back(
        DutyServices::ManagementScreens().viewOnlyChange().Subscribe([this](bool) { radioMessageFeed->SetActive(false); }));
    // The toggler is held by pointer and not added to the object as a component, so its Start is
    // called by hand.
    if (_uiToggler) {
        _uiToggler->Start();
        subscriptions_.push_back(_uiToggler->OnTargetEnable.Subscribe([this] { InvokeOnListShown(); }));
    }
}

// Copies the duty interface's visibility to the bar's separate canvas. A half faded interface with
// alpha 0.5 gives the bar 0.5; an inactive one gives 0 and stops clicks and raycasts. With no
// interface at all the canvas keeps its last state.
void RadioBar::Update() {
    InGameUI* ui = InGameUI::Current();
    const engine::Widget* hud = ui ? ui->canvasGroup.get() : nullptr;
    if (!canvas || !hud) return;
    const bool shown = hud->activeInHierarchy() && hud->alpha > 0;
    canvas->alpha = shown ? hud->alpha : 0;
    canvas->interactable = shown && hud->interactable;
    canvas->blocksRaycasts = shown && hud->blocksRaycasts;
    // A call picked up or ended while the list is open moves it too.
    const CallWindow* call = CallWindow::instance();
    const bool calling = call && call->root && call->root->activeInHierarchy();
    const engine::Vector2 listAt = calling ? kListBesideCallWindow : kListAboveNews;
    // Compared first, so the position is set when it changes and not on every frame.
    if (radioMessageFeed->anchoredPosition != listAt) radioMessageFeed->SetAnchoredPosition(listAt);
}

void RadioBar::OnDestroy() {
    SceneSingleton<RadioBar>::OnDestroy();
    // Ends the callbacks that capture this before the bar goes away.
    subscriptions_.clear();
    if (canvas) engine::UiSystem::Main().RemoveCanvas(canvas.get());
}

// Maps the whole duty onto twelve clock hours. With a duty time of 600 and 150 elapsed, 150 * 12 /
// 600 = 3 hours, so a duty starting at 08:00 reads 11:00. Any failure inside is logged and gives
// an empty string, so callers must accept a report without a time.
std::string RadioBar::ClockTime() {
    try {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        // Checked before the division below, which needs a duty time above zero.
        if (!game || TimeController::DutyTime() <= 0) throw std::runtime_error("no duty clock");
        const LocalDateTime start = DutyDateUtil::GetDutyStartTime(game->dutyNumber, *game);
        const double hours = TimeController::TimeSinceDutyStart() * 12.0 / TimeController::DutyTime();
        // A duty shortened to almost nothing (a console's endless or tiny duty)
        // gives hours no clock can hold: converted, they would be undefined.
        if (!(std::abs(hours) < 1e6)) throw std::overflow_error("time span too long");
        // A tick is a ten-millionth of a second, so 3 hours add 108,000,000,000. Under the limit
        // above the product stays below 3.6e16, well within 64 bits. The limit's negated
        // comparison also turns away NaN, which a plain >= would let through.
        const auto ticks = DutyDateUtil::ToTicks(start) + static_cast<std::int64_t>(hours * 3600.0 * 10000000.0);
        return DutyDateUtil::FormatTime(DutyDateUtil::FromTicks(ticks));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("timeSpan problem Cheat SetInfinityDuty? ") + e.what());
        return {};
    }
}

void RadioBar::NewReport(const RadioMessage& message, const std::string& messageName,
                         engine::Handle<engine::GameObject> unit, const std::string& parameter) {
    // A report arriving while list updates are stopped is dropped, not queued: neither the bar nor
    // radioMessages learns of it.
    if (ListViewAbstract::stopListUpdates) return;
    const std::string key = "text.radio." + messageName + "_short";
    std::string text = LEManager::Get(key);
    // A missing text is logged, but the report still goes on with an empty line.
    if (text.empty()) engine::Log::Error("need key =" + key);
    if (!parameter.empty()) text = RadioTooltip::FormatText(text, parameter);
    newestMessageText->SetText(text);
    // The oldest report is at the back. One leaves for each that arrives at the maximum, so the
    // count stays there. The test for empty protects pop_back when the maximum is zero.
    if (static_cast<std::int32_t>(radioMessages.size()) >= maxAmountOfMessages && !radioMessages.empty())
        radioMessages.pop_back();
    // The text and time are written to this report, since the caller's message is const. The same
    // pointer later identifies the report's row.
    std::shared_ptr<RadioMessage> report = RadioMessage::ReportCopy(message);
    report->messageText = text;
    if (GameManager::instance() && LevelDataHelper::GetLevelData()) report->messageTextTime = ClockTime();
    // Newest first, so indexes 0 to 2 are the reports the previews show.
    radioMessages.insert(radioMessages.begin(), report);
    list.UpdateList(radioMessages);
    RefreshPreviews();
    // Looked up after UpdateList, which has to know the new report before a row can be found for
    // it. The unit and tooltip are set on the row because the stored report does not receive them
    // here.
    if (RadioMessageLabel* row = list.RowOf(report)) {
        row->SetUnitTransform(unit);
        row->SetText(text);
    }
    engine::Log::Info("Radio bar " + report->messageTextTime + " " + text);
}

// Clears all three rows before filling, so nothing of an older report remains. With two reports
// the panel is 52 high and the third row stays hidden; with none it is 26 high and shows the
// no-reports line.
void RadioBar::RefreshPreviews() {
    for (Preview& p : previews) {
        p.row->SetActive(false);
        p.text->SetText("");
        p.time->SetText("");
    }
    _noRadioMassageObj->SetActive(radioMessages.empty());
    // As tall as the rows it shows (one for the no-reports line).
    const std::size_t shown = std::min<std::size_t>(3, radioMessages.size());
    _radioTooltipAll->SetSizeDelta({_radioTooltipAll->sizeDelta.x,
                                    static_cast<float>(std::max<std::size_t>(shown, 1)) * kRowHeight});
    for (std::size_t k = 0; k < shown; ++k) {
        previews[k].row->SetActive(true);
        previews[k].text->SetText(radioMessages[k]->messageText);
        previews[k].time->SetText(radioMessages[k]->messageTextTime);
    }
}

// A preview without a report behind it is ignored, and so is a report that has no list row,
// because the sender is read from the row.
void RadioBar::FollowReport(std::size_t index) {
    if (radioMessages.size() <= index) return;
    if (RadioMessageLabel* row = list.RowOf(radioMessages[index])) FollowSender(row->FocusUnit());
}

void RadioBar::FindSource() {
    // The duty interface's hide-all of this frame must not close what opens here.
    InGameUI* ui = InGameUI::Current();
    if (ui) ui->topBotomOnClickWasClickInThisFrame = true;
    // The bar's click toggles the previews; it does not move the camera.
    _radioTooltipAll->SetActive(!_radioTooltipAll->activeSelf());
    if (ui) ui->CloseForRadioOpening();
}

void RadioBar::HideRadioTopBotomObject() { _radioTooltipAll->SetActive(false); }

// The reports are emptied first because the list and the previews are both rebuilt from them. The
// bar's line is separate and is reset by itself.
void RadioBar::ClearBar() {
    radioMessages.clear();
    list.UpdateList(radioMessages);
    RefreshPreviews();
    newestMessageText->SetText(LEManager::Get("text.descriptions.NO NEW MESSAGES"));
}

// Hides both panels without touching the reports, which are there again when a panel is reopened.
void RadioBar::HideMessages() {
    radioMessageFeed->SetActive(false);
    _radioTooltipAll->SetActive(false);
}

void RadioBar::InvokeOnListShown() {
    if (OnListShown.SubscriberCount() > 0) OnListShown.Invoke(radioMessageFeed.get());
}
