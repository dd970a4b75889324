#pragma once
// The small news panel beside the radio bar: a button that opens and closes
// a stacked news feed. The newest news stands in its label; each newer one
// moves the current text down the feed as its first entry.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class RadioNewsPanel : public engine::Component {
public:
    static constexpr const char* kNewsTagName = "NewsTag";

    std::shared_ptr<engine::Button> radioButton;
    std::shared_ptr<engine::Widget> newsPanel, newsIcon, newsRoot;
    std::shared_ptr<engine::Text> newsLabel;

    // The panel's widgets under parent, the button at (x, y) from its lower left
    // corner and the panel opening above it.
    static RadioNewsPanel* Build(engine::GameObject& owner, engine::Widget& parent, float x, float y);

    void Start() override;
    void ChangeNewsPanelState();
    void ClearNewsLabel();
    void SpawnNews(const std::string& message);
};
