/*
 * Builds an overlay with a scrolling text and shows in it whatever StoryModuleListing publishes.
 * PrintActiveSM only asks for a listing; the handler subscribed in Start writes it into the text,
 * so nothing reaches the box before Start has run. The printActiveStoryModules setting decides
 * visibility: Build reads it and Toggle flips it.
 */
#include "devtools/story/DebugStoryModules.h"

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/GameManager.h"
#include "story/modules/StoryModuleRuntime.h"
#include "ui/toolkit/lists/ScrollList.h"

namespace {
constexpr int kSortingOrder = 900;  // over the duty screen, under the console
constexpr float kWidth = 460, kHeight = 520;

bool Setting() { return DevSection<StoryModulesConfig>().printActiveStoryModules; }
}  // namespace

DebugStoryModules* DebugStoryModules::Build() {
    auto object = engine::GameObject::Create("DebugStoryModules");
    auto* debug = object->AddComponent<DebugStoryModules>();
    debug->canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    auto back = debug->canvas->AddChild<engine::Panel>("StoryModulesBack");
    // With the anchors and the pivot all at {1, 1}, the offset sets the box's own corner 8 and 64
    // units in from the same corner of the canvas, whatever the canvas size.
    back->SetAnchors({1, 1}, {1, 1});
    back->SetPivot({1, 1});
    back->SetAnchoredPosition({-8, -64});
    back->SetSizeDelta({kWidth, kHeight});
    back->color = {0, 0, 0, 0.6f};
    // A long listing (many modules with their steps) scrolls in the box
    // instead of running out of it.
    std::shared_ptr<engine::Widget> rows;
    auto scroll = ScrollList::Make(*back, "StoryModulesScroll", rows, 0);
    scroll->Stretch(8, 6, 8, 6);
    debug->text = rows->AddChild<engine::Text>("StoryModulesText");
    debug->text->SetFontSize(13);
    // Keeps anything in a listing that looks like markup visible as plain characters.
    debug->text->SetRichText(false);
    debug->Show(Setting());
    return debug;
}

void DebugStoryModules::Start() {
    subscriptions.push_back(StoryModuleListing::Printed().Subscribe([this](const std::string& listing) {
        if (text) text->SetText(listing);
    }));
    if (GameManager* duty = GameManager::instance())
        subscriptions.push_back(duty->DutyTimeElapsed.Subscribe([this] { PrintActiveSM(); }));
    // Comes after the subscription, or the first listing would be missed.
    PrintActiveSM();
}

void DebugStoryModules::OnDestroy() {
    SceneSingleton<DebugStoryModules>::OnDestroy();
    // The handlers capture this, so they must be gone before the object is.
    subscriptions.clear();
    if (canvas) engine::UiSystem::Main().RemoveCanvas(canvas.get());
    canvas.reset();
}

void DebugStoryModules::PrintActiveSM() { StoryModuleListing::PrintActiveSM(); }

void DebugStoryModules::Toggle() {
    // The setting changes first, because both the visibility and the print that follow depend on
    // it.
    DevSection<StoryModulesConfig>().printActiveStoryModules = !Setting();
    Show(Setting());
    PrintActiveSM();
}

bool DebugStoryModules::Shown() const { return canvas && canvas->activeSelf(); }

const std::string& DebugStoryModules::ShownText() const {
    // Static, so the returned reference stays valid when there is no text widget.
    static const std::string none;
    return text ? text->text : none;
}

void DebugStoryModules::Show(bool shown) {
    if (canvas) canvas->SetActive(shown);
}
