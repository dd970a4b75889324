#pragma once
// A scrolling view: the content moves inside the viewport (which masks it) by
// dragging, the wheel, a scrollbar or code; it stays within its bounds.
// Normalised positions are 0 at the bottom (left) and 1 at the top (right).
#include <memory>

#include "engine/ui/Image.h"

namespace engine {

class Scrollbar;

class ScrollView : public Image {
public:
    explicit ScrollView(std::string widgetName = "Scroll View");

    std::weak_ptr<Widget> content;
    std::weak_ptr<Widget> viewport;  // this widget when empty
    bool horizontal = true, vertical = true;
    float scrollSensitivity = 20;  // canvas units per wheel notch
    UiEvent<Vector2> onValueChanged;

    void SetVerticalScrollbar(const std::shared_ptr<Scrollbar>& bar);
    void SetHorizontalScrollbar(const std::shared_ptr<Scrollbar>& bar);
    std::shared_ptr<Scrollbar> verticalScrollbar() const { return vbar_.lock(); }
    std::shared_ptr<Scrollbar> horizontalScrollbar() const { return hbar_.lock(); }

    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetVerticalNormalizedPosition(float v);
    void SetHorizontalNormalizedPosition(float v);
    void SetNormalizedPosition(Vector2 v);
    // Scrolls by canvas units (positive y shows what lies further down).
    void ScrollBy(Vector2 delta);

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
    void AfterLayout() override;
    bool isDragging() const { return dragging_; }

private:
    Widget* View() const;
    // Moves the content so that it stays inside the view; true when it moved.
    bool Clamp();
    void SyncScrollbars();
    Vector2 lastNormalized_{-1, -1};
    std::weak_ptr<Scrollbar> vbar_, hbar_;
    int vbarListener_ = 0, hbarListener_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
