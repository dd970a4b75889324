#pragma once
// One operator answer offered during a call: a button named after its line id
// whose click chooses the line in the window that offered it.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class CallWindow;
class ConversationElement;

class DialogueOption : public engine::Button {
public:
    explicit DialogueOption(std::string widgetName = "DialogueOption");
    // The answer button template of the window.
    static std::shared_ptr<DialogueOption> Build();

    void SetDialogueOption(ConversationElement* line, CallWindow* window);
    void ChooseDialogueOption();
    ConversationElement* GetConversationElement() const { return conversationElement; }

    engine::Handle<CallWindow> conversation;
    ConversationElement* conversationElement = nullptr;
    std::shared_ptr<engine::Text> text;
};
