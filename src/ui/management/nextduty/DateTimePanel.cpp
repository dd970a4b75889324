/*
 * Shows a date, a clock time and a duty number as a row of texts beside a day or night picture.
 * Build creates the children first, then registers the panel with the management seam, subscribes
 * to the view-only switch and fills the texts from the current level data. The start of management
 * and the view-only switch each work out a LocalDateTime and pass it to one helper that writes the
 * four date texts. Without level data the texts stay as they are.
 */
#include "ui/management/nextduty/DateTimePanel.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "model/duty/DutyDateUtil.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/management/controller/ManagementController.h"

namespace {

const engine::Color kTextColor{0.92f, 0.94f, 0.97f, 1};
// One hour in ticks of 100 nanoseconds: 3,600 seconds times 10,000,000.
constexpr int64_t kTicksPerHour = 36'000'000'000LL;

std::shared_ptr<engine::Text> Read(engine::Widget& row, const char* name, float size, float width) {
    auto text = row.AddChild<engine::Text>(name);
    text->SetFontSize(size);
    text->color = kTextColor;
    text->raycastTarget = false;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetPreferredWidth(width);
    return text;
}

void Show(DateTimePanel& panel, LocalDateTime when) {
    panel.timeText->SetText(DutyDateUtil::FormatTime(when));
    panel.amPmText->SetText(DutyDateUtil::FormatAmPm(when));
    panel.dayText->SetText(DutyDateUtil::FormatDateDay(when));
    panel.MonthText->SetText(DutyDateUtil::FormatMonth(when));
}

}  // namespace

DateTimePanel::DateTimePanel() : engine::Panel("DateTimePanel") {}

DateTimePanel::~DateTimePanel() {
    // The seam is cleared only while it still points here, so destroying an older panel leaves a
    // newer one registered.
    if (ManagementSeams::datePanel == this) ManagementSeams::datePanel = nullptr;
}

void DateTimePanel::Build() {
    color = engine::Color{0.07f, 0.09f, 0.13f, 0.92f};
    auto& row = SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(6);
    row.SetPadding({8, 8, 4, 4});
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(true);
    weatherImage = AddChild<engine::Image>("WeatherImage");
    weatherImage->raycastTarget = false;
    weatherImage->preserveAspect = true;
    weatherImage->SetPreferredWidth(32);
    // Both pictures must be stored before ChangeWeatherImage runs at the end of Build, since that
    // method only picks between them.
    daySprite = FlatIcons::WeatherIcon(FlatIcons::Weather::dayClear);
    nightSprite = FlatIcons::WeatherIcon(FlatIcons::Weather::nightClear);
    timeText = Read(*this, "TimeText", 20, 56);
    amPmText = Read(*this, "AmPmText", 14, 28);
    dayText = Read(*this, "DayText", 20, 32);
    MonthText = Read(*this, "MonthText", 14, 44);
    dutyNumberText = Read(*this, "DutyNumberText", 20, 48);
    dutyNumberSuffixText = Read(*this, "DutyNumberSuffixText", 14, 24);
    dutyNumberSuffixText->SetActive(false);

    ManagementSeams::datePanel = this;
    // The subscription is kept in a member because its callback captures this panel.
    viewOnly_ = ManagementController::viewOnlyChange.Subscribe([this](bool viewOnly) { ViewOnlyChange(viewOnly); });
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) engine::Log::Warning("Cannot determine duty number for DateTimePanel");
    // The 0 passed without a game is never displayed: OnManagementStarted looks up the level data
    // itself and returns before writing.
    OnManagementStarted(game ? game->dutyNumber : 0);
    ChangeWeatherImage();
}

void DateTimePanel::OnManagementStarted(int32_t dutyNumber) {
    if (dutyNumberSuffixText) dutyNumberSuffixText->SetActive(false);
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // timeText stands in for all the texts: it is null until Build has made them, so an earlier
    // call does nothing.
    if (!game || !timeText) return;
    Show(*this, DutyDateUtil::GetDutyStartTime(dutyNumber, *game));
    // Duty numbers count from 0 but are shown from 1, so duty 0 reads "1".
    dutyNumberText->SetText(fmt::format("{0}", dutyNumber + 1));
}

// The flag is not read; a change in either direction recomputes the clock from the duty time
// reached.
void DateTimePanel::ViewOnlyChange(bool /*viewOnly*/) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game || !timeText) return;
    const float length = TimeController::DutyTime();
    // The elapsed share of the duty is scaled to twelve hours: 150 of 600 gives 3 hours, so a
    // start at 08:00 shows 11:00. A length of 0 counts as no time elapsed and avoids the division.
    const double hours = length > 0 ? TimeController::TimeSinceDutyStart() * 12.0 / length : 0.0;
    const LocalDateTime start = DutyDateUtil::GetDutyStartTime(game->dutyNumber, *game);
    Show(*this, DutyDateUtil::FromTicks(DutyDateUtil::ToTicks(start) + static_cast<int64_t>(hours * kTicksPerHour)));
}

void DateTimePanel::ChangeWeatherImage() {
    if (!weatherImage) return;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without level data the day picture is used.
    weatherImage->SetSprite(game && game->isNight ? nightSprite : daySprite);
}
