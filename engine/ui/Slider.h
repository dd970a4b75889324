/*
 * Two draggable controls share the Selectable pointer handling but keep their own values. Slider
 * works in a range set by its public limits, Scrollbar in 0 to 1 with a handle of variable length.
 * Values change through setters, and the visible parts follow in BeforeLayout.
 */
#pragma once
// A value picked by dragging along the control, and the scrollbar of a
// scroll view.
#include <memory>

#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    explicit Slider(std::string widgetName = "Slider") : Selectable(std::move(widgetName)) {}
    // Writing these directly neither clamps the held value again nor marks the layout; they take
    // effect on the value at the next set.
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;
    // Not owned: a part that is unset or already destroyed is skipped at layout.
    std::weak_ptr<Widget> fillRect, handleRect;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool HandlesEvent(PointerEventType type) const override;
    void BeforeLayout() override;

protected:
    void OnInteract(PointerEventType type, const PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float value_ = 0;
};

class Scrollbar : public Selectable {
public:
    explicit Scrollbar(std::string widgetName = "Scrollbar") : Selectable(std::move(widgetName)) {}
    SliderDirection direction = SliderDirection::BottomToTop;
    // Stored as given and clamped to 0 to 1 where it is used.
    float size = 0.2f;  // handle length as a fraction of the bar
    UiEvent<float> onValueChanged;
    std::weak_ptr<Widget> handleRect;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetSize(float s);

    bool HandlesEvent(PointerEventType type) const override;
    void BeforeLayout() override;

protected:
    void OnInteract(PointerEventType type, const PointerEventData& data) override;

private:
    float value_ = 0;
};

}  // namespace engine
