/*
 * Builds the parts the mail lists share: a row of underlined tab buttons wired to a toggle group,
 * and a scroll view anchored to the frame beneath them.
 */
#include "ui/management/mail/FilterTabs.h"

#include "app/state/GameStateServices.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "ui/management/shops/RowWidgets.h"

namespace FilterTabs {

void Place(engine::Widget& frame, UiToggleGroup& group, std::initializer_list<Tab> tabs, float width, float step) {
    float x = 8;
    for (const Tab& tab : tabs) {
        // With a width of 90 and a step of 94 the tabs start at x 8, 102 and 196, with gaps of 4.
        auto button = RowWidgets::Place<engine::Button>(frame, tab.name, {width, 24}, {x, -40});
        button->color = {0.16f, 0.22f, 0.32f, 1};
        auto caption = RowWidgets::RowText(*button, "Text", 11, {width, 24}, {0, 0});
        caption->SetText(GameStateServices::Text(tab.key));
        caption->alignment = engine::TextAnchor::MiddleCenter;
        auto underline = RowWidgets::PlaceInert<engine::Image>(*button, "Shown", {width, 3}, {0, -21});
        underline->color = {0.30f, 0.55f, 0.95f, 1};
        // The toggler is stored in the caller's pointer, so the caller owns it while the group
        // works with it.
        auto& toggler = *tab.toggler;
        toggler = std::make_unique<UiToggler>(button);
        toggler->Target = underline;
        group.Add(*toggler);
        x += step;
    }
}

std::shared_ptr<engine::ScrollView> ListBelow(engine::Widget& frame, const char* name,
                                              std::shared_ptr<engine::Widget>& content) {
    auto scroll = RowWidgets::ListScroll(frame, name, content);
    scroll->SetAnchors({0, 0}, {1, 1});
    scroll->SetPivot({0.5f, 0});
    // The list is 80 shorter than the frame and sits 8 above its bottom, so it starts 72 below the
    // top; the tabs end at 64.
    scroll->SetSizeDelta({-8, -80});
    scroll->SetAnchoredPosition({0, 8});
    return scroll;
}

}  // namespace FilterTabs
