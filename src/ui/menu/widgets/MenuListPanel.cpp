/*
 * Builds the list window from plain widgets and returns its parts in a MenuListPanel. Build works
 * from the outside in: panel, title, scroll view, the grid for the rows, the empty note and Back.
 * Three layout helpers started here fit the panel, the grid and Back to the screen's shape; the
 * returned struct owns them, so the caller has to keep it as long as the window. Rows come later,
 * through MenuListRow::Build on the content and Caption on the row.
 */
#include "ui/menu/widgets/MenuListPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/menu/widgets/ActivateObjectWhenNoChildren.h"
#include "ui/menu/widgets/MenuBackButton.h"
#include "ui/menu/widgets/MenuLabel.h"

namespace {
const engine::Color kPanel{0.06f, 0.08f, 0.12f, 0.95f};
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, const std::string& text, float size) {
    return MenuLabel(parent, name, text, size);
}

// Changes only the horizontal half of the panel's rectangle. Each call reads the y values back
// from the panel, so its height and vertical place survive a change of orientation.
class ListPanelWidth : public ScreenOrientationBehavior {
public:
    explicit ListPanelWidth(std::shared_ptr<engine::Widget> own) : panel_(std::move(own)) {}
    void OnPortraitOrientation() override {
        panel_->SetAnchorMin({0, panel_->anchorMin.y});
        panel_->SetAnchorMax({1, panel_->anchorMax.y});
        // With the anchors on the parent's left and right edges the size delta is added to the
        // parent's width: a parent 720 wide gives a panel of 680.
        panel_->SetSizeDelta({-40, panel_->sizeDelta.y});
        panel_->SetAnchoredPosition({0, panel_->anchoredPosition.y});
    }
    void OnLandscapeOrientation() override {
        panel_->SetAnchorMax({0.5f, panel_->anchorMax.y});
        panel_->SetAnchorMin({0.5f, panel_->anchorMin.y});
        // Both anchors now share one x, so the size delta is the width itself and no longer
        // depends on the parent.
        panel_->SetSizeDelta({900, panel_->sizeDelta.y});
        panel_->SetAnchoredPosition({0, panel_->anchoredPosition.y});
    }

private:
    std::shared_ptr<engine::Widget> panel_;
};

class HoverButton : public engine::Button {
public:
    using engine::Button::Button;
    std::function<void()> onEnter, onExit;
    // The hooks run first and the event still goes on to the base class, so the button's own hover
    // and press handling is kept. An empty hook is skipped.
    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override {
        if (type == engine::PointerEventType::Enter && onEnter) onEnter();
        if (type == engine::PointerEventType::Exit && onExit) onExit();
        engine::Button::OnPointerEvent(type, data);
    }
    // Enter and Exit are claimed whatever the base button answers, so the hooks don't depend on
    // which events it handles itself.
    bool HandlesEvent(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::Enter || type == engine::PointerEventType::Exit ||
               engine::Button::HandlesEvent(type);
    }
};
}  // namespace

MenuListRow MenuListRow::Build(engine::Widget& list, const std::string& name, std::function<void()> onEnter,
                               std::function<void()> onExit) {
    auto row = list.AddChild<HoverButton>(name);
    row->color = {0.14f, 0.19f, 0.27f, 1};
    row->onEnter = std::move(onEnter);
    row->onExit = std::move(onExit);
    MenuListRow out;
    out.button = row;
    out.flag = row->AddChild<engine::Image>("Flag");
    out.flag->SetAnchors({0, 1}, {0, 1});
    out.flag->SetPivot({0, 1});
    out.flag->SetSizeDelta({36, 24});
    // Offsets run from the row's top left corner with y pointing up, so -8 is 8 down. The flag
    // ends at 10 + 36 = 46, and 10 more of gap gives the 56 of kBesideFlag.
    out.flag->SetAnchoredPosition({10, -8});
    out.flag->raycastTarget = false;
    return out;
}

std::shared_ptr<engine::Text> MenuListCaption(engine::Widget& parent, const char* name, float size, float top,
                                              float height, float left, float right) {
    auto text = MenuLabel(parent, name, "", size, engine::TextAnchor::MiddleLeft);
    text->SetAnchors({0, 1}, {1, 1});
    text->SetPivot({0, 1});
    // The anchors span the parent's width, so the margins are taken off it: left 56 and right 10
    // in a row 300 wide leave a caption of 234.
    text->SetSizeDelta({-(left + right), height});
    text->SetAnchoredPosition({left, -top});
    return text;
}

std::shared_ptr<engine::Text> MenuListRow::Caption(const char* name, float size, float top, float height, float left,
                                                   float right) const {
    return MenuListCaption(*button, name, size, top, height, left, right);
}

MenuListPanel MenuListPanel::Build(engine::Widget& parent, const char* name, const std::string& title,
                                   const std::string& emptyNote, const std::string& back, float rowHeight) {
    MenuListPanel out;
    out.panel = parent.AddChild<engine::Panel>(name);
    out.panel->color = kPanel;
    // The height of 560 stays for both orientations; the width is handed over to ListPanelWidth
    // below.
    out.panel->SetSizeDelta({900, 560});
    out.title = Label(*out.panel, "Title", title, 28);
    out.title->SetAnchors({0, 1}, {1, 1});
    out.title->SetPivot({0.5f, 1});
    out.title->SetSizeDelta({0, 50});
    out.title->SetAnchoredPosition({0, -10});
    auto scroll = out.panel->AddChild<engine::ScrollView>("Scroll");
    scroll->color = {0, 0, 0, 0.2f};
    // The 70 above clears the title, which ends at 10 + 50 = 60; the 70 below clears Back, which
    // reaches up to 14 + 44 = 58.
    scroll->Stretch(20, 70, 20, 70);
    scroll->horizontal = false;
    scroll->mask = true;
    out.content = scroll->AddChild<engine::Widget>("Rows");
    out.content->SetAnchors({0, 1}, {1, 1});
    out.content->SetPivot({0.5f, 1});
    out.content->SetSizeDelta({0, 0});
    // No side padding: the cells take the list's width less 5 (one column) or
    // its quarter less 5 (four), and the 6-pixel gaps fit in what that leaves.
    auto& grid = out.content->SetLayoutGroup<engine::GridLayoutGroup>();
    grid.SetCellSize({860, rowHeight});
    grid.SetSpacing({6, 6});
    grid.SetPadding({0, 0, 6, 6});
    // The content starts with a height of 0 and takes it from its rows, which gives the scroll
    // view its range.
    out.content->SetVerticalFit(engine::FitMode::PreferredSize);
    out.gridLayout = std::make_unique<GridLayoutAlignmentBaseOnOrientation>(out.content);
    // These raw pointers lead to the content widget and its grid, not into `out`, so they stay
    // good when the struct moves to the caller.
    out.gridLayout->canvasRectTransform = out.content.get();
    out.gridLayout->gridLayout = &grid;
    out.gridLayout->Start();
    out.panelWidth = std::make_unique<ListPanelWidth>(out.panel);
    out.panelWidth->Start();
    scroll->content = out.content;
    out.emptyNote = Label(*out.panel, "EmptyNote", emptyNote, 18);
    out.emptyNote->Stretch(20, 70, 20, 70);
    ActivateObjectWhenNoChildren::Attach(*out.content, out.emptyNote);
    out.backButton = out.panel->AddChild<engine::Button>("BackBtn");
    out.backButton->color = {0.22f, 0.30f, 0.42f, 1};
    out.backButton->SetAnchors({0.5f, 0}, {0.5f, 0});
    out.backButton->SetPivot({0.5f, 0});
    out.backButton->SetSizeDelta({300, 44});
    out.backButton->SetAnchoredPosition({0, 14});
    auto caption = Label(*out.backButton, "Text", back, 18);
    caption->Stretch();
    out.backLayout = LayOutMenuBackButton(out.backButton, caption);
    return out;
}
