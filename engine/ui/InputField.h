#pragma once
// An editable text with a caret and a selection. It takes keyboard input
// while it has the focus (a click gives it; a click elsewhere, Enter on a
// single line or Escape takes it away).
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class Key { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, A };

struct KeyMods {
    bool shift = false, ctrl = false;
};

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    explicit InputField(std::string widgetName = "InputField") : Selectable(std::move(widgetName)) { SetTicks(true); }

    std::weak_ptr<Text> textComponent;
    std::weak_ptr<Text> placeholder;
    int characterLimit = 0;  // code points; 0 for none
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    bool onFocusSelectAll = true;
    float caretBlinkRate = 0.85f;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};

    UiEvent<const std::string&> onValueChanged, onEndEdit, onSubmit;
    UiEvent<const std::string&> onSelect, onDeselect;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    // Byte offsets into text(), always on code-point boundaries.
    std::size_t caretPosition() const { return caret_; }
    std::size_t selectionAnchorPosition() const { return anchor_; }
    void SetCaretPosition(std::size_t pos);
    void SelectRange(std::size_t anchor, std::size_t caret);
    std::string SelectedText() const;

    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused; false when the key was not used.
    bool ProcessKey(Key key, KeyMods mods = {});
    void ProcessText(std::string_view utf8);

    bool HandlesEvent(PointerEventType type) const override;
    void OnSelect() override;
    void OnDeselect() override;
    void Tick(float deltaTime) override;
    void BeforeLayout() override;
    void DrawAfterChildren(UiDrawContext& context) const override;
    // The caret and the selection follow the text past its box.
    bool DrawExtent(Rect&) const override { return false; }

protected:
    void OnInteract(PointerEventType type, const PointerEventData& data) override;

private:
    void Change(std::string value, bool notify);
    void DeleteSelection();
    bool Accepts(std::string_view insert, std::size_t at) const;
    std::string Shown() const;
    std::size_t PositionAt(Vector2 screen) const;

    std::string text_, original_;
    std::size_t caret_ = 0, anchor_ = 0;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace engine
