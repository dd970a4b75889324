#pragma once
// The rules of the interface's one tooltip window, whatever screen draws it:
// which lines a content shows (a status of "hide" or none hides the status
// line, a dog-bite gear icon is never shown, a blocking line only with its
// text), and when the window closes: at once, or, with a minimum display
// time, that long after the pointer left (on the frame clock, so a paused
// game does not hold it open). A finger lifted from a touch screen closes a
// window shown without a minimum time. The screen that owns the window
// derives from it and draws the lines. A full show takes one content record
// holding every part the window draws (title, body lines, the three icon
// layers and their tint, the secondary icon, rank, status, skills, crew,
// transported persons, blocking line, minimum display time): that record is
// the one way to show a tooltip, so no caller passes a long argument list.
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/LayoutGroup.h"

namespace engine {
class Sprite;
}

// A tooltip's body: its text in a rich-text colour ("#FFFFFF"), a nominal
// size and a left or centred alignment. An empty text means no body.
struct TooltipText {
    std::string text;
    std::string HexTextColor = "#FFFFFF";
    float textSize = 12;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;

    TooltipText() = default;
    explicit TooltipText(std::string bodyText, std::string hexTextColor = "#FFFFFF", float size = 12,
                         engine::TextAnchor align = engine::TextAnchor::MiddleLeft)
        : text(std::move(bodyText)), HexTextColor(std::move(hexTextColor)), textSize(size), alignment(align) {}
};

class Tooltip {
public:
    enum class StatusType { GREEN = 0, RED = 1 };
    static constexpr const char* kHiddenStatus = "hide";
    static constexpr const char* kDogBiteIcon = "e_dogbite";

    Tooltip();
    virtual ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // The window registered last, or none.
    static Tooltip* CurentInstanceTooltip() { return curentInstanceTooltip_; }

    // Starts showing new content: a zero minimum time drops a pending close.
    // False while tooltips are switched off (nothing is shown then).
    bool BeginShow(float minimumDisplayTime);
    // Ends a full show: the window visible with its content.
    void Show();
    // Closes now, or after the minimum display time of the shown content.
    void Close();
    // Closes now.
    void Close2();
    // The status line's text; the line shows exactly when it is neither "hide" nor empty.
    void SetStatus(const std::string& statusText);
    // A content's status: an empty one keeps the previous text.
    void ApplyContentStatus(const std::string& status);
    const std::string& StatusText() const { return statusText_; }
    bool StatusShown() const { return StatusLineShown(statusText_); }

    static bool StatusLineShown(const std::string& text) { return !text.empty() && text != kHiddenStatus; }
    static bool SecondaryIconShown(const std::shared_ptr<engine::Sprite>& icon);
    static bool BlockingLineShown(const std::string& blockedBy) { return !blockedBy.empty(); }
    static bool BodyShown(const TooltipText& body) { return !body.text.empty(); }
    // The body as the window draws it: its text in its colour, at three
    // times its nominal size (the nominal sizes are the layout's small units).
    static std::string BodyMarkup(const TooltipText& body);
    static float BodyFontSize(const TooltipText& body) { return 3 * body.textSize; }

    // Once a frame, after the frame's work: the delayed close and the lifted finger.
    void Tick();
    // The pointer that opened the content was a finger.
    void OpenedByTouch(bool touch) { openedByTouch_ = touch; }

    bool IsShow() const { return show_; }
    bool ClosePending() const { return cClose_; }
    float timeNoClose = 0;
    double timeStartClose = 0;
    bool isEnable = true;
    bool updatePosition = false;

protected:
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;
    virtual void ShowStatusLine(const std::string& text, bool shown) = 0;

private:
    static inline Tooltip* curentInstanceTooltip_ = nullptr;
    std::string statusText_;
    bool show_ = false, cClose_ = false, openedByTouch_ = false;
};
