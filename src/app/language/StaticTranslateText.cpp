/*
 * Fills a label from its key under "text.descriptions." at Awake and again on each language
 * change, until OnDestroy drops the subscription.
 */
#include "app/language/StaticTranslateText.h"

#include "app/state/LEManager.h"

void StaticTranslateText::Awake() {
    if (!translateText) translateText = std::make_shared<engine::Text>();
    Translate();
    subscription_ = LEManager::OnLanguageChanged.Subscribe(this, [this] { Translate(); });
}

void StaticTranslateText::OnDestroy() { LEManager::OnLanguageChanged.Unsubscribe(subscription_); }

void StaticTranslateText::Translate() { translateText->SetText(LEManager::Get("text.descriptions." + key)); }
