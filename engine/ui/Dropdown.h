#pragma once
// A choice from a list that opens over everything else in the canvas; a
// click outside the list closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Sprite;
class Text;
class Panel;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    explicit Dropdown(std::string widgetName = "Dropdown") : Selectable(std::move(widgetName)) {}
    ~Dropdown() override;

    std::vector<OptionData> options;
    std::weak_ptr<Text> captionText;
    float itemHeight = 40;
    float itemFontSize = 24;
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return !list_.expired(); }
    // The open list (its items are buttons named "Item {index}: {text}").
    std::shared_ptr<Widget> list() const { return list_.lock(); }

    bool HandlesEvent(PointerEventType type) const override;
    void BeforeLayout() override;

protected:
    void OnInteract(PointerEventType type, const PointerEventData& data) override;
    void OnActiveChanged() override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    std::weak_ptr<Widget> list_, blocker_;
};

}  // namespace engine
