/*
 * Builds and drives a full-screen closing panel with two texts and two buttons. Create makes the
 * canvas and widgets and hands them to the component while its object is off; switching the object
 * on then runs Awake, which wires the clicks, and OnEnable, which fills the texts and shows the
 * panel. The canvas belongs to the UI system rather than to the object, so OnDisable and OnDestroy
 * have to hide and remove it explicitly.
 */
#include "services/lastduty/LastDutyFinalCanvas.h"

#include <algorithm>
#include <cctype>

#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/cutscenes/Cutscenes.h"
#include "services/visuals/VisualHelpers.h"
#include "ui/menu/scene/MenuServices.h"

namespace {

void SendEvent(const std::string& action) {
    if (AnalyticsClient* client = AnalyticsClient::Instance()) client->SendEvent("LastDutyCanvas", action, action, 0);
}

std::shared_ptr<engine::Text> Line(engine::Widget& parent, const char* name, float y, float size) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
    // The box height follows the font size: 34 gives 108.8 and 26 gives 83.2, so the two texts,
    // placed 110 apart, do not overlap.
    text->SetSizeDelta({0, size * 3.2f});
    text->SetAnchoredPosition({0, y});
    text->SetFontSize(size);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::White();
    text->raycastTarget = false;
    return text;
}

// Its caption is the language text keyed by the label's place
// ("LastDutyFinalCanvas.FinalScreen.<name>.Text").
std::shared_ptr<engine::Button> Button(engine::Widget& parent, const char* name, float x, engine::Color colour) {
    auto button = parent.AddChild<engine::Button>(name);
    button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->SetAnchoredPosition({x, -170});
    button->SetSizeDelta({260, 60});
    button->color = colour;
    auto label = button->AddChild<engine::Text>("Text");
    label->Stretch();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::White();
    label->SetFontSize(24);
    label->raycastTarget = false;
    // Applied once the label has its place in the tree, since the key is made from the names above
    // it: StoreBtn gives "LastDutyFinalCanvas.FinalScreen.StoreBtn.Text".
    AutoInternationalize::Apply(*label);
    return button;
}

}  // namespace

LastDutyFinalCanvas* LastDutyFinalCanvas::Create(engine::GameObject* parent, bool inCutscene) {
    auto object = parent ? engine::GameObject::Create(kCanvasName, parent->transform())
                         : engine::GameObject::Create(kCanvasName);
    auto canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    auto screen = canvas->AddChild<engine::Panel>("FinalScreen");
    screen->Stretch();
    screen->color = engine::Color{0.03f, 0.05f, 0.09f, 1};
    screen->blocksRaycasts = true;
    screen->SetActive(false);

    const bool wasActive = object->activeSelf();
    // The object must be off here. Awake skips null buttons, so if it ran inside AddComponent,
    // before the fields below are set, neither button would react to a click.
    object->SetActive(false);
    auto* final = object->AddComponent<LastDutyFinalCanvas>();
    final->canvas = canvas;
    final->screen = screen;
    final->inCutscene = inCutscene;
    final->continuedText = Line(*screen, "ContinuedText", 90, 34);
    final->promoText = Line(*screen, "PromoText", -20, 26);
    final->storeBtn = Button(*screen, "StoreBtn", -150, engine::Color{0.55f, 0.36f, 0.12f, 1});
    final->continueBtn = Button(*screen, "ContinueBtn", 150, engine::Color{0.16f, 0.27f, 0.42f, 1});
    // For an active object this is where Awake and OnEnable run. OnEnable reads storePageUrl, so
    // the address has to be set before this point for the store button to appear.
    object->SetActive(wasActive);
    return final;
}

void LastDutyFinalCanvas::Awake() {
    // No click sound: the closing sound plays over this screen.
    if (storeBtn) storeBtn->onClick.AddListener([this] { OnStoreClickAction(); });
    if (continueBtn) continueBtn->onClick.AddListener([this] { OnContinueClickAction(); });
}

void LastDutyFinalCanvas::OnEnable() {
    if (screen) screen->SetActive(true);
    // A button that would open nothing is not offered.
    if (storeBtn) storeBtn->SetActive(MenuServices::IsWebAddress(storePageUrl));
    if (continuedText) continuedText->SetText(LEManager::Get("text.descriptions.mission_last_main_fail"));
    std::string title = kPromotedGame;
    // The cast to unsigned char matters because toupper is undefined for negative values. It works
    // byte by byte, which suits a plain ASCII name: "Velsharrow" becomes "VELSHARROW".
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    if (promoText) promoText->SetText(LEManager::GetFormat("text.descriptions.InVelsharrowGame", title));
    SendEvent("OnEnable");
    engine::Log::Info("Last duty final screen shown");
}

void LastDutyFinalCanvas::OnDisable() {
    if (screen) screen->SetActive(false);
}

// In a cut-scene this only ends the cut-scene and leaves the object as it is. Otherwise it
// switches the object off, and OnDisable then hides the panel; enabling the object again brings it
// back with fresh texts.
void LastDutyFinalCanvas::OnContinueClickAction() {
    if (inCutscene) {
        Cutscenes::EndCutscene();
        return;
    }
    gameObject()->SetActive(false);
    engine::Log::Info("OnContinueClickAction");
}

void LastDutyFinalCanvas::OnStoreClickAction() {
    OpenUrl(storePageUrl);
    SendEvent("ShowStore");
}

void LastDutyFinalCanvas::OpenUrl(const std::string& url) {
    // Only a web page goes to the system browser, never a file or a program.
    if (!MenuServices::IsWebAddress(url)) {
        engine::Log::Info("No store page address, nothing opened: " + url);
        return;
    }
    engine::Log::Info("Last duty screen opens " + url);
    engine::SystemInfo::OpenURL(url);
}

void LastDutyFinalCanvas::OnDestroy() {
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
}
