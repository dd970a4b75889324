#pragma once
// The management screen's calendar read-out: the coming duty's start date and
// time and its number, the running duty's clock while management is only
// looked at during a duty, and a day or night picture by the game's shift.
// The panel built last answers the management date-panel seam.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "ui/management/controller/ManagementSeams.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

class DateTimePanel : public engine::Panel, public IDateTimePanel {
public:
    DateTimePanel();
    ~DateTimePanel() override;

    // Lays out its texts and picture, registers itself with the seam, follows
    // the view-only switch and shows the current game's duty.
    void Build();

    void OnManagementStarted(int32_t dutyNumber) override;
    // The running duty's clock: its start plus twelve hours spread over the
    // duty's length.
    void ViewOnlyChange(bool viewOnly);
    void ChangeWeatherImage() override;

    std::shared_ptr<engine::Image> weatherImage;
    std::shared_ptr<engine::Sprite> daySprite, nightSprite;
    std::shared_ptr<engine::Text> timeText, amPmText, dayText, MonthText, dutyNumberText, dutyNumberSuffixText;

private:
    engine::Subscription viewOnly_;
};
