/*
 * Builds and runs a small news feed that a button opens and closes. Build makes the widgets and
 * hands them to the component, Start wires the button and closes the panel, and SpawnNews fills
 * it. The dot on the button is also the feed's state: while it is active the label holds news, and
 * the next news moves that text into the feed.
 */
#include "ui/duty/radio/RadioNewsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/duty/root/DutyWidgets.h"

namespace {

constexpr float kWidth = 260;
constexpr float kRowHeight = 26;

// One feed line, 248 wide (260 less 12). The preferred height gives the feed's vertical layout its
// row size.
std::shared_ptr<engine::Text> NewsText(engine::Widget& parent, const char* name) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetFontSize(13);
    text->color = DutyWidgets::kText;
    text->raycastTarget = false;
    text->SetPreferredHeight(kRowHeight);
    text->SetSizeDelta({kWidth - 12, kRowHeight});
    return text;
}

}  // namespace

RadioNewsPanel* RadioNewsPanel::Build(engine::GameObject& owner, engine::Widget& parent, float x, float y) {
    auto* news = owner.AddComponent<RadioNewsPanel>();
    news->radioButton = DutyWidgets::Put<engine::Button>(parent, "NewsButton", x, 0, 32, kRowHeight);
    // Anchors and pivot go to the lower left corner, so x and y count from there; the y of 0 given
    // to Put is replaced.
    news->radioButton->SetAnchors({0, 0}, {0, 0});
    news->radioButton->SetPivot({0, 0});
    news->radioButton->SetAnchoredPosition({x, y});
    news->radioButton->color = {0.05f, 0.07f, 0.10f, 0.85f};
    DutyWidgets::Label(*news->radioButton, "Caption", 0, 0, 32, kRowHeight, 13, engine::TextAnchor::MiddleCenter)
        ->SetText("N");
    // The dot on the button while there is news.
    auto icon = DutyWidgets::Put<engine::Panel>(*news->radioButton, "NewsIcon", 24, 2, 6, 6);
    icon->color = {0.98f, 0.71f, 0.20f, 1};
    icon->raycastTarget = false;
    // Must start inactive: SpawnNews would otherwise push the empty label into the feed as the
    // first entry.
    icon->SetActive(false);
    news->newsIcon = icon;

    // Above the button, as the radio bar's lists open.
    auto panel = DutyWidgets::Put<engine::Panel>(parent, "NewsPanel", x, 0, kWidth, 6 * kRowHeight);
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    // Leaves a gap of 2 above the button: with y = 10 the panel starts at 38.
    panel->SetAnchoredPosition({x, y + kRowHeight + 2});
    panel->color = {0.05f, 0.07f, 0.10f, 0.92f};
    news->newsPanel = panel;
    news->newsLabel = DutyWidgets::Label(*panel, "NewsLabel", 6, 0, kWidth - 12, kRowHeight, 13,
                                         engine::TextAnchor::MiddleLeft);
    auto root = DutyWidgets::Put<engine::Widget>(*panel, "NewsRoot", 6, kRowHeight, kWidth - 12, 5 * kRowHeight);
    root->SetLayoutGroup<engine::VerticalLayoutGroup>();
    news->newsRoot = root;
    return news;
}

// The panel is built open and is closed here, so the first click opens it.
void RadioNewsPanel::Start() {
    if (radioButton) ButtonAssignment::Assign(*radioButton, [this] { ChangeNewsPanelState(); });
    if (newsPanel && newsPanel->activeSelf()) newsPanel->SetActive(false);
}

void RadioNewsPanel::ChangeNewsPanelState() {
    if (newsPanel) newsPanel->SetActive(!newsPanel->activeSelf());
}

// Entries already in the feed stay. With the dot off, the next news fills the label without
// pushing its empty text down.
void RadioNewsPanel::ClearNewsLabel() {
    if (newsLabel) newsLabel->SetText("");
    if (newsIcon) newsIcon->SetActive(false);
}

// After news A, B and C the label shows C and the feed reads B, A. The label's old text has to be
// copied before the last line overwrites it.
void RadioNewsPanel::SpawnNews(const std::string& message) {
    if (newsIcon && newsIcon->activeSelf()) {
        if (newsRoot) {
            auto older = NewsText(*newsRoot, kNewsTagName);
            older->SetText(newsLabel ? newsLabel->text : std::string());
            older->SetAsFirstSibling();
        }
    } else if (newsIcon) {
        newsIcon->SetActive(true);
    }
    if (newsLabel) newsLabel->SetText(message);
}
