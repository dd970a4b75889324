/*
 * Keeps a chosen index into options and, while open, two panels added to the canvas root: a
 * full-size blocker and the list of item buttons. A click toggles Show and Hide; an item's click
 * goes through SetValue, which updates the caption and raises onValueChanged, and then closes the
 * list. Whether it is open is read from list_ alone.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {

// The blocker and the items live in the canvas tree and their listeners hold a raw this, so they
// must go before the dropdown does.
Dropdown::~Dropdown() { Hide(); }

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    if (options.empty()) {
        value_ = 0;
        return;
    }
    // With three options 7 becomes 2 and -1 becomes 0; the change test below compares the clamped
    // value.
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamped again because options is public and may have shrunk since value_ was set; value_
    // itself stays.
    if (auto c = captionText.lock())
        c->SetText(options.empty() ? std::string{} : options[static_cast<std::size_t>(std::clamp(value_, 0, static_cast<int>(options.size()) - 1))].text);
}

// Picks up direct edits of options, which refresh nothing themselves.
void Dropdown::BeforeLayout() { RefreshShownValue(); }

bool Dropdown::HandlesEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesEvent(type);
}

void Dropdown::OnInteract(PointerEventType type, const PointerEventData&) {
    if (type != PointerEventType::Click) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnActiveChanged() {
    Selectable::OnActiveChanged();
    if (!activeSelf()) Hide();
}

void Dropdown::Show() {
    Canvas* root = canvas();
    if (!root || IsExpanded() || options.empty()) return;
    // A transparent blocker over the canvas closes the list on a click outside it.
    auto blocker = root->AddChild<Panel>("Blocker");
    blocker->Stretch();
    blocker->color = Color::Clear();
    // It lies over the whole canvas on purpose, as a modal window does.
    blocker->overlay = OverlayKind::ModalDialog;
    blocker->On(PointerEventType::Click).AddListener([this](const PointerEventData&) { Hide(); });
    blocker_ = blocker;

    const Rect r = canvasRect();
    auto list = root->AddChild<Panel>("Dropdown List");
    list->SetAnchors({0, 0}, {0, 0});
    list->SetPivot({0, 1});
    // Anchored at the canvas origin with its pivot at the top left, the list hangs from the
    // dropdown's lower edge: at r.y 300, four items of 40 span 140 to 300.
    list->SetAnchoredPosition({r.x, r.y});
    list->SetSizeDelta({r.width, itemHeight * static_cast<float>(options.size())});
    auto& group = list->SetLayoutGroup<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto item = list->AddChild<Button>("Item " + std::to_string(i) + ": " + options[i].text);
        LayoutElement itemSize;
        itemSize.preferredHeight = itemHeight;
        item->SetLayoutElement(itemSize);
        auto label = item->AddChild<Text>("Item Label", options[i].text);
        label->Stretch(10, 0, 10, 0);
        label->SetFontSize(itemFontSize);
        label->alignment = TextAnchor::MiddleLeft;
        label->raycastTarget = false;
        const int index = static_cast<int>(i);
        item->onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
    }
    list_ = list;
    // Lay the new widgets out now so that they can be hit before the next frame.
    LayoutWidget(*blocker, root->canvasRect());
    LayoutWidget(*list, root->canvasRect());
}

void Dropdown::Hide() {
    if (auto l = list_.lock()) l->Destroy();
    if (auto b = blocker_.lock()) b->Destroy();
    // Cleared so that IsExpanded turns false even if something else still holds the list.
    list_.reset();
    blocker_.reset();
}

}  // namespace engine
