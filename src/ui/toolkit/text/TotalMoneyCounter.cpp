/*
 * Keeps a text child in step with the game's money through one subscription, whose handler and the
 * constructor's first read both go through Show.
 */
#include "ui/toolkit/text/TotalMoneyCounter.h"

#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

TotalMoneyCounter::TotalMoneyCounter() : engine::Widget("TotalMoneyCounter") {
    moneyAmount = AddChild<engine::Text>("MoneyAmount");
    moneyAmount->Stretch();
    moneyAmount->raycastTarget = false;
    moneyAmount->SetWordWrap(false);
    money_ = LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t amount) { Show(amount); });
    // The event reports only updates, so an amount that already exists is read here; without a
    // game the label waits for the first update.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) Show(game->Money());
}

TotalMoneyCounter::~TotalMoneyCounter() = default;

void TotalMoneyCounter::Show(int32_t amount) { moneyAmount->SetText(CurrencyCharacters::GetFormattedAmount(amount)); }
