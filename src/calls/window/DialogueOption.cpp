/*
 * Builds an answer button and ties its click to a conversation line. Build sets up the look,
 * SetDialogueOption gives it a line and a window, and a click hands that line to the window's
 * ChooseDialogueOption.
 */
#include "calls/window/DialogueOption.h"

#include "calls/conversation/ConversationElement.h"
#include "calls/window/CallLineText.h"
#include "calls/window/CallWindow.h"

DialogueOption::DialogueOption(std::string widgetName) : engine::Button(std::move(widgetName)) {}

std::shared_ptr<DialogueOption> DialogueOption::Build() {
    auto option = std::make_shared<DialogueOption>();
    option->color = {0.16f, 0.22f, 0.30f, 1.0f};
    option->SetMinHeight(36);
    option->SetPreferredHeight(36);
    option->text = option->AddChild<engine::Text>("Label");
    option->text->Stretch(10, 2, 10, 2);
    option->text->SetFontSize(16);
    option->text->alignment = engine::TextAnchor::MiddleLeft;
    option->text->color = engine::Color::White();
    return option;
}

void DialogueOption::SetDialogueOption(ConversationElement* line, CallWindow* window) {
    conversationElement = line;
    conversation = window;
    name = line ? line->id : std::string();
    if (text && line) text->SetText(CallLineText::CutButtonLabel(line->getButtonText()));
    // Clearing first lets a button be set again and still choose its line once per click.
    onClick.RemoveAllListeners();
    onClick.AddListener([this] { ChooseDialogueOption(); });
}

void DialogueOption::ChooseDialogueOption() {
    // The window's choice removes the answer buttons, this one included, so nothing here may
    // follow the call.
    if (CallWindow* window = conversation.Get(); window && conversationElement)
        window->ChooseDialogueOption(conversationElement);
}
