#pragma once
// The escape menu's and the game states' questions (IDialog) asked through
// the modal dialog on its own canvas, above every other one.
#include <memory>

#include "app/state/GameStateServices.h"
#include "engine/ui/Canvas.h"

class PopUpDialogService : public IDialog {
public:
    static constexpr int kSortingOrder = 3000;

    void CreatePopUpWindow(const std::string& text, std::function<void()> onYes, std::function<void()> onNo,
                           const std::string& yesCaption, const std::string& noCaption) override;
    void Hide() override;
    void CloseTooltip() override;
    bool IsPopUpWindowActive() const override;

    // The dialog canvas, made on first use.
    engine::Canvas& DialogCanvas();

private:
    std::shared_ptr<engine::Canvas> canvas_;
};
