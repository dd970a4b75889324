/*
 * Edits a UTF-8 string through a caret and an anchor, both byte offsets; the selection is whatever
 * lies between them. Keys and typed text arrive through ProcessKey and ProcessText, and every edit
 * ends in Change, which applies the limit, repairs the offsets and raises onValueChanged. Focus
 * comes and goes through OnSelect and OnDeselect, by way of the UiSystem when the field belongs to
 * one. BeforeLayout copies the result into the text widget, and DrawAfterChildren paints selection
 * and caret over it.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// UTF-8 bytes after the first of a code point have the form 10xxxxxx: in C3 A9 the second byte
// masks to 0x80, the first to 0xC0.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Steps back to the start of the previous code point and stays at 0 there, so Backspace at the
// start finds nothing to delete.
std::size_t Prev(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

std::size_t Next(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Clamps to the end, then backs out of the middle of a code point, so any offset from a caller
// becomes one that is valid to cut at.
std::size_t Boundary(const std::string& s, std::size_t i) {
    i = std::min(i, s.size());
    while (i > 0 && i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}
}  // namespace

void InputField::SetText(std::string value) { Change(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Change(std::move(value), false); }

// The one place that writes text_. Equal text returns early without an event; the event comes
// last, so handlers find the new text and valid offsets.
void InputField::Change(std::string value, bool notify) {
    if (characterLimit > 0 && CodePoints(value) > static_cast<std::size_t>(characterLimit)) {
        std::size_t i = 0, n = 0;
        // The limit counts code points but the cut is in bytes: with a limit of 2, an "a", a
        // two-byte letter and a "b" are cut at byte 3.
        while (i < value.size() && n < static_cast<std::size_t>(characterLimit)) {
            i = Next(value, i);
            ++n;
        }
        value.resize(i);
    }
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = Boundary(text_, caret_);
    anchor_ = Boundary(text_, anchor_);
    // The shown text and the placeholder follow in the layout.
    MarkLayoutDirty();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(std::size_t pos) {
    caret_ = anchor_ = Boundary(text_, pos);
    blink_ = 0;
}

void InputField::SelectRange(std::size_t anchor, std::size_t caret) {
    anchor_ = Boundary(text_, anchor);
    caret_ = Boundary(text_, caret);
}

std::string InputField::SelectedText() const {
    const std::size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    return text_.substr(a, b - a);
}

// Inside a UiSystem the selection is the system's to change; a field outside one takes the focus
// directly.
void InputField::ActivateInputField() {
    if (UiSystem* ui = UiSystem::Of(*this))
        ui->SetSelected(this);
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (UiSystem* ui = UiSystem::Of(*this); ui && ui->selected() == this)
        ui->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    MarkLayoutDirty();
    // Escape brings this text back, so it is taken once per focus, before any edit.
    original_ = text_;
    blink_ = 0;
    if (onFocusSelectAll)
        SelectRange(0, text_.size());
    else
        SetCaretPosition(text_.size());
    onSelect.Invoke(text_);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the events, so a handler that calls DeactivateInputField returns at once.
    focused_ = false;
    MarkLayoutDirty();
    anchor_ = caret_;
    onEndEdit.Invoke(text_);
    onDeselect.Invoke(text_);
}

void InputField::DeleteSelection() {
    const std::size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    if (a == b) return;
    std::string t = text_;
    t.erase(a, b - a);
    // Set before Change, which only pulls offsets back into range and would not move the caret to
    // the cut.
    caret_ = anchor_ = a;
    Change(std::move(t), true);
}

// One refused byte refuses the whole insertion. A minus passes only as its first byte, at offset
// 0, in a text that has none: typed into "12" it is taken before the 1 but not after it.
bool InputField::Accepts(std::string_view insert, std::size_t at) const {
    for (std::size_t i = 0; i < insert.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(insert[i]);
        switch (contentType) {
            case ContentType::IntegerNumber:
                if (!(std::isdigit(c) || (c == '-' && at == 0 && i == 0 && text_.find('-') == std::string::npos)))
                    return false;
                break;
            case ContentType::DecimalNumber:
                if (!(std::isdigit(c) || (c == '-' && at == 0 && i == 0 && text_.find('-') == std::string::npos) ||
                      (c == '.' && text_.find('.') == std::string::npos)))
                    return false;
                break;
            case ContentType::Alphanumeric:
                if (!std::isalnum(c)) return false;
                break;
            default:
                // Bytes from 0x80 up pass, so letters beyond ASCII can be typed; control
                // characters do not, except a newline in the multi-line mode.
                if (c < 0x20 && !(c == '\n' && lineType == LineType::MultiLineNewline)) return false;
                break;
        }
    }
    return true;
}

void InputField::ProcessText(std::string_view utf8) {
    if (!focused_ || readOnly || utf8.empty()) return;
    const std::size_t a = std::min(anchor_, caret_);
    if (!Accepts(utf8, a)) return;
    std::string t = text_;
    t.erase(a, std::max(anchor_, caret_) - a);
    if (characterLimit > 0) {
        // The selection is already out of t, so replaced letters free their room: with limit 5 and
        // the "d" of "abcd" selected, pasting "xyz" inserts "xy". The inner min keeps the unsigned
        // subtraction from wrapping when the text is over the limit.
        const std::size_t room = static_cast<std::size_t>(characterLimit) - std::min(CodePoints(t), static_cast<std::size_t>(characterLimit));
        std::size_t i = 0, n = 0;
        while (i < utf8.size() && n < room) {
            ++i;
            while (i < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i]))) ++i;
            ++n;
        }
        utf8 = utf8.substr(0, i);
        if (utf8.empty()) return;
    }
    t.insert(a, utf8);
    caret_ = anchor_ = a + utf8.size();
    blink_ = 0;
    Change(std::move(t), true);
}

bool InputField::ProcessKey(Key key, KeyMods mods) {
    if (!focused_) return false;
    blink_ = 0;
    // With shift the anchor stays behind and the selection grows or shrinks; without it both
    // offsets meet.
    auto move = [&](std::size_t to) {
        caret_ = to;
        if (!mods.shift) anchor_ = caret_;
    };
    const bool hasSelection = anchor_ != caret_;
    switch (key) {
        case Key::Backspace:
            if (readOnly) return true;
            // With nothing selected, the neighbouring code point is selected first, so one path
            // deletes both cases.
            if (!hasSelection) anchor_ = Prev(text_, caret_);
            DeleteSelection();
            return true;
        case Key::Delete:
            if (readOnly) return true;
            if (!hasSelection) anchor_ = Next(text_, caret_);
            DeleteSelection();
            return true;
        case Key::Left:
            // A plain arrow collapses the selection to its near edge: with bytes 2 to 5 selected,
            // Left goes to 2 and Right to 5.
            if (hasSelection && !mods.shift)
                move(std::min(anchor_, caret_));
            else
                move(Prev(text_, caret_));
            return true;
        case Key::Right:
            if (hasSelection && !mods.shift)
                move(std::max(anchor_, caret_));
            else
                move(Next(text_, caret_));
            return true;
        case Key::Home:
        case Key::Up:
            move(0);
            return true;
        case Key::End:
        case Key::Down:
            move(text_.size());
            return true;
        case Key::A:
            if (!mods.ctrl) return false;
            SelectRange(0, text_.size());
            return true;
        case Key::Enter:
            if (lineType == LineType::MultiLineNewline) {
                // Goes through ProcessText so that readOnly and the character limit hold for
                // newlines too.
                ProcessText("\n");
                return true;
            }
            onSubmit.Invoke(text_);
            DeactivateInputField();
            return true;
        case Key::Escape:
            // Restored before the focus is dropped, so onEndEdit reports the old text.
            Change(original_, true);
            DeactivateInputField();
            return true;
        case Key::Tab:
            return false;
    }
    return false;
}

bool InputField::HandlesEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesEvent(type);
}

void InputField::OnInteract(PointerEventType type, const PointerEventData& data) {
    if (type != PointerEventType::Down) return;
    // Read before activating: the press that gives the focus keeps the selection OnSelect made,
    // and only a later press places the caret.
    const bool wasFocused = focused_;
    ActivateInputField();
    if (wasFocused) SetCaretPosition(PositionAt(data.position));
}

// Measures the width of each prefix of the shown text and keeps the boundary nearest to the
// pointer. The local point is relative to the pivot, so pivot times width moves it to the left
// edge: in a box 200 wide with pivot 0.5, -100 becomes 0.
std::size_t InputField::PositionAt(Vector2 screen) const {
    auto tc = textComponent.lock();
    if (!tc) return text_.size();
    const float x = tc->ScreenToLocalPoint(screen).x + tc->pivot.x * tc->canvasRect().width;
    const std::string shown = Shown();
    std::size_t best = 0;
    float bestDist = std::fabs(x);
    for (std::size_t i = Next(shown, 0); i <= shown.size(); i = Next(shown, i)) {
        const float d = std::fabs(UiFonts::TextWidth(std::string_view(shown).substr(0, i), tc->fontSize, tc->bold) - x);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
        // Next stays at the end once there, so without this the loop would never finish.
        if (i == shown.size()) break;
    }
    // Map back from the shown text (stars for passwords) to the real text.
    if (contentType == ContentType::Password) {
        std::size_t real = 0;
        // Each star is one byte for one code point, so best is a count of code points to step over
        // in the real text.
        for (std::size_t n = 0; n < best; ++n) real = Next(text_, real);
        return real;
    }
    return best;
}

std::string InputField::Shown() const {
    if (contentType == ContentType::Password) return std::string(CodePoints(text_), '*');
    return text_;
}

void InputField::Tick(float dt) {
    Selectable::Tick(dt);
    if (focused_) blink_ += dt;
}

// Rich text is turned off so that typed tags appear as typed. Edits and focus changes mark the
// layout dirty, which is how they reach these widgets.
void InputField::BeforeLayout() {
    if (auto tc = textComponent.lock()) {
        tc->SetRichText(false);
        tc->SetText(Shown());
    }
    if (auto ph = placeholder.lock()) ph->SetActive(text_.empty() && !focused_);
}

void InputField::DrawAfterChildren(UiDrawContext& ctx) const {
    if (!focused_) return;
    auto tc = textComponent.lock();
    if (!tc) return;
    const std::string shown = Shown();
    auto offsetOf = [&](std::size_t bytePos) {
        std::size_t shownPos = bytePos;
        // Offsets count bytes of the real text, but the stars are one per code point, so the
        // prefix is counted before it is measured.
        if (contentType == ContentType::Password) shownPos = CodePoints(std::string_view(text_).substr(0, bytePos));
        return UiFonts::TextWidth(std::string_view(shown).substr(0, std::min(shownPos, shown.size())), tc->fontSize, tc->bold);
    };
    const Rect r = tc->canvasRect();
    const float h = tc->fontSize;
    const float y = r.y + (r.height - h) * 0.5f;
    if (anchor_ != caret_) {
        const float a = offsetOf(std::min(anchor_, caret_)), b = offsetOf(std::max(anchor_, caret_));
        ctx.FillRect({r.x + a, y, b - a, h}, selectionColor);
    }
    // Visible for the first half of each period: at 0.85 seconds, on until 0.425, then off. Input
    // resets blink_ to 0, so the caret shows right after it; a rate of 0 or less keeps it steady.
    const bool on = caretBlinkRate <= 0 || std::fmod(blink_, caretBlinkRate) < caretBlinkRate * 0.5f;
    if (on) ctx.FillRect({r.x + offsetOf(caret_), y, 2, h}, caretColor);
}

}  // namespace engine
