/*
 * Builds a corner button and a modal list of mods on one canvas, and turns each row's toggle into
 * an entry of the loader's disabled list. Create makes the component, Awake builds the widgets
 * hidden, and the first Activate fills the rows from ModsLoader. Toggling edits the list in memory
 * at once, while Close is what has it saved. The panel owns its rows, and OnDestroy takes the
 * canvas down.
 */
#include "services/mods/InstalledModsPanel.h"

#include <algorithm>

#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/menu/play/PlayMenu.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "services/mods/ModsLoader.h"

namespace {

constexpr int kSortingOrder = 300;
constexpr float kRowHeight = 44;

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float fontSize) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetFontSize(fontSize);
    text->color = engine::Color{0.92f, 0.94f, 0.97f, 1};
    text->raycastTarget = false;
    return text;
}

std::shared_ptr<engine::Button> MakeButton(engine::Widget& parent, const char* name, const char* key) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = engine::Color{0.16f, 0.27f, 0.42f, 1};
    auto label = Label(*button, "Text", 20);
    label->Stretch();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->SetText(LEManager::Get(key));
    return button;
}

}  // namespace

// Needs toggle and title set beforehand, as LoadList does. The listener keeps a pointer to this
// tag, so the tag must not move or be copied to another place once Init has run.
void InstalledModTag::Init(const ModConfig& config) {
    modConfig = config;
    // A refused mod is not used whatever its switch says: it shows off and
    // cannot be switched on.
    const bool refused = !config.meta.refusal.empty();
    // Set without notifying, so that showing a refused mod as off does not write it into the
    // disabled list. Its own switch is kept for the day its files pass.
    toggle->SetIsOnWithoutNotify(!refused && !ModsLoader::IsDisabled(config));
    toggle->interactable = !refused;
    toggle->onValueChanged.AddListener([this](bool on) { OnToggleChanged(on); });
    std::string text = config.title;
    if (refused) {
        text += " - " + LEManager::Get("text.descriptions.mods_refused") + ": " + config.meta.refusal;
        title->color = engine::Color{0.95f, 0.55f, 0.45f, 1};
    }
    title->SetText(text);
}

// Keeps an id at most once in the list: switching off adds it only when it is missing, and
// switching on removes every occurrence. The id is the item id or else the title, so two mods
// without an item id and with the same title share one entry.
void InstalledModTag::OnToggleChanged(bool on) {
    auto& disabled = ModsLoader::disabledMods();
    const std::string id = modConfig.ModId();
    if (on)
        disabled.erase(std::remove(disabled.begin(), disabled.end(), id), disabled.end());
    else if (std::find(disabled.begin(), disabled.end(), id) == disabled.end())
        disabled.push_back(id);
}

InstalledModsPanel* InstalledModsPanel::Create() {
    if (!ModsLoader::HasMods()) return nullptr;
    auto object = engine::GameObject::Create("InstalledModsPanel");
    auto* panel = object->AddComponent<InstalledModsPanel>();
    return panel;
}

void InstalledModsPanel::Awake() {
    canvas = engine::UiSystem::Main().CreateCanvas("InstalledModsCanvas", kSortingOrder);
    activateBtn = MakeButton(*canvas, "ModsBtn", "text.descriptions.mods_button");
    activateBtn->SetAnchors({0, 0}, {0, 0});
    activateBtn->SetPivot({0, 0});
    activateBtn->SetAnchoredPosition({20, 20});
    activateBtn->SetSizeDelta({180, 44});

    content = canvas->AddChild<engine::Panel>("InstalledMods");
    content->Stretch();
    content->color = engine::Color{0.02f, 0.03f, 0.05f, 0.9f};
    content->blocksRaycasts = true;
    content->overlay = engine::OverlayKind::ModalDialog;
    auto heading = Label(*content, "Title", 32);
    heading->SetAnchoredPosition({0, 300});
    heading->SetSizeDelta({800, 50});
    heading->alignment = engine::TextAnchor::MiddleCenter;
    heading->SetText(LEManager::Get("text.descriptions.mods_title"));
    listParent = content->AddChild<engine::Widget>("List");
    listParent->SetAnchoredPosition({0, 0});
    listParent->SetSizeDelta({800, 500});
    closeBtn = MakeButton(*content, "CloseBtn", "text.descriptions.mods_close");
    closeBtn->SetAnchoredPosition({0, -310});
    closeBtn->SetSizeDelta({200, 46});
    content->SetActive(false);

    activateBtn->onClick.AddListener([this] { Activate(); });
    closeBtn->onClick.AddListener([this] { Close(); });
}

void InstalledModsPanel::Update() {
    // Asked every frame, since the menu can show or hide its corner buttons at any time while the
    // panel exists.
    if (activateBtn) activateBtn->SetActive(PlayMenu::CornerButtonsShown());
}

void InstalledModsPanel::OnDestroy() {
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
}

// The rows are built at the first opening and reused afterwards, so a second opening adds no
// duplicates and shows the toggles as they were left.
void InstalledModsPanel::Activate() {
    if (!initialized) {
        LoadList();
        initialized = true;
    }
    content->SetActive(true);
    // Gives a line such as "Harbour on; Trucks off (refused: bad file)", with the separator put
    // only before the second and later mods.
    std::string listed;
    for (const auto& row : rows) {
        const ModConfig& mod = row->modConfig;
        listed += (listed.empty() ? "" : "; ") + mod.title + " " + (row->toggle->isOn() ? "on" : "off") +
                  (mod.meta.refusal.empty() ? "" : " (refused: " + mod.meta.refusal + ")");
    }
    engine::Log::Info("Installed mods panel shown: " + listed);
}

void InstalledModsPanel::LoadList() {
    int index = 0;
    for (const ModConfig& mod : ModsLoader::allMods()) {
        auto tag = std::make_unique<InstalledModTag>();
        tag->row = listParent->AddChild<engine::Widget>("Mod_" + mod.title);
        // Rows run downwards in the loader's order: y is 220 for the first, 176 for the second and
        // 132 for the third. Each is 40 high, which leaves a gap of 4.
        tag->row->SetAnchoredPosition({0, 220 - kRowHeight * index++});
        tag->row->SetSizeDelta({800, kRowHeight - 4});
        tag->toggle = tag->row->AddChild<engine::Toggle>("Toggle");
        tag->toggle->SetAnchoredPosition({-370, 0});
        tag->toggle->SetSizeDelta({36, 36});
        tag->toggle->color = engine::Color{0.85f, 0.87f, 0.9f, 1};
        auto check = tag->toggle->AddChild<engine::Panel>("Checkmark");
        check->SetSizeDelta({22, 22});
        check->color = engine::Color{0.2f, 0.6f, 0.3f, 1};
        check->raycastTarget = false;
        // The toggle is given the check mark as its graphic, so this has to be set before Init
        // puts the toggle on or off.
        tag->toggle->graphic = check;
        tag->title = Label(*tag->row, "Title", 20);
        tag->title->SetAnchoredPosition({40, 0});
        tag->title->SetSizeDelta({720, kRowHeight - 4});
        tag->title->alignment = engine::TextAnchor::MiddleLeft;
        tag->Init(mod);
        // Only the pointer moves into the vector. The tag stays at its address when the vector
        // grows, which keeps the listener made in Init valid.
        rows.push_back(std::move(tag));
    }
}

// Saves on every close, changed or not. The rows stay in place for the next opening.
void InstalledModsPanel::Close() {
    content->SetActive(false);
    ModsLoader::SaveDisabledMods();
    engine::Log::Info("Installed mods panel closed: " + std::to_string(ModsLoader::disabledMods().size()) +
                      " switched off");
}
