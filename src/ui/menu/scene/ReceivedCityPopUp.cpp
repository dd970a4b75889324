/*
 * Builds a hidden dialog with one text and two buttons. The class is not an engine component, so
 * Build calls Start itself, after both buttons exist.
 */
#include "ui/menu/scene/ReceivedCityPopUp.h"

#include "app/state/GameStateServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"

void ReceivedCityPopUp::Build(engine::Widget& parent) {
    auto panel = parent.AddChild<engine::Panel>("ReceivedCityPopUp");
    panel->SetSizeDelta({520, 240});
    panel->color = engine::Color{0.10f, 0.12f, 0.16f, 0.96f};
    root = panel;
    text = root->AddChild<engine::Text>("Text");
    text->SetAnchors({0, 0.4f}, {1, 1});
    text->SetFontSize(22);
    text->alignment = engine::TextAnchor::MiddleCenter;
    GameStateServices::Localize(text, "text.descriptions.ReceivedCity");
    // Makes a button at an offset from the panel's bottom centre. Offsets of -120 and 120 put the
    // two 240 apart, and with a width of 200 that leaves a gap of 40.
    auto button = [&](const char* name, const char* key, float x) {
        auto b = root->AddChild<engine::Button>(name);
        b->SetAnchors({0.5f, 0}, {0.5f, 0});
        b->SetAnchoredPosition({x, 50});
        b->SetSizeDelta({200, 50});
        auto caption = b->AddChild<engine::Text>("Text");
        caption->Stretch();
        caption->alignment = engine::TextAnchor::MiddleCenter;
        GameStateServices::Localize(caption, key);
        return b;
    };
    cancelBtn = button("CancelBtn", "text.descriptions.Cancel", -120);
    playBtn = button("PlayBtn", "text.descriptions.Play_ReceivedCity", 120);
    root->SetActive(false);
    Start();
}

void ReceivedCityPopUp::Start() {
    // The handlers capture a bare this, so the dialog must stay at its address while its buttons
    // can be clicked.
    if (cancelBtn) ButtonAssignment::Assign(*cancelBtn, [this] { Cancel(); });
    if (playBtn) ButtonAssignment::Assign(*playBtn, [this] { ChooseCity(); });
}

void ReceivedCityPopUp::Cancel() {
    if (root) root->SetActive(false);
}

void ReceivedCityPopUp::ChooseCity() {}
