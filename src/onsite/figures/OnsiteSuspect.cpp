/*
 * Draws one suspect and follows its state. SetSuspectObject binds the view to a suspect and resets
 * everything the previous one left behind, so it comes before the other calls. After that the
 * damage event drives the blink, CustomUpdate copies the record's active flag, and KillZombie
 * darkens the figure and hides it after a delay.
 */
#include "onsite/figures/OnsiteSuspect.h"

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "foundation/updates/UtilsGameTime.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/figures/OnsiteTooltip.h"

namespace {
// The object may be destroyed during the wait, so the handle is resolved only afterwards.
engine::Routine HideLater(engine::Handle<engine::GameObject> object, float seconds) {
    co_yield Utils::WaitByGameplayTime(seconds);
    if (engine::GameObject* go = object.Get()) go->SetActive(false);
}
}  // namespace

void OnsiteSuspect::SetSuspectObject(SuspectObject* object) {
    suspectObject = object;
    suspect = object ? object->suspect : nullptr;
    // Dropped before the new subscription, and also for a null object, so hits on the former
    // suspect no longer make this view blink.
    damage_.Disconnect();
    if (object) {
        // The callback holds a handle instead of this, so a hit reported after the view is gone
        // does nothing.
        engine::Handle<engine::Component> self(this);
        damage_ = object->DamageTaken.Subscribe([self] {
            if (auto* view = dynamic_cast<OnsiteSuspect*>(self.Get())) view->SuspectDamageBlink();
        });
    }
    CuffsSetActive(false);
    // The civilian look goes on first and the zombie look over it; a view that showed a zombie
    // before is thereby reset.
    SetLook(SUSPECT_COLOR, civilSprite);
    if (suspect && suspect->zombie) SetZombie();
    // Also stops a pending HideLater, which would otherwise hide the view while it shows its new
    // suspect.
    StopAllRoutines();
    takeDamageRoutine = {};
}

// A null sprite changes the colour only and leaves the earlier picture in place.
void OnsiteSuspect::SetLook(engine::Color color, const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* r = Sprite()) {
        r->color = color;
        if (sprite) r->sprite = sprite;
    }
}

void OnsiteSuspect::CuffsSetActive(bool active) {
    if (cuffs) cuffs->SetActive(active);
}

void OnsiteSuspect::SetZombie() { SetLook({1, 1, 1, 1}, zombieSprite); }

void OnsiteSuspect::KillZombie() {
    SetLook({0, 0, 0, 1}, civilSprite);
    // An inactive figure gets the black look but no timer, as it is already out of sight.
    if (!gameObject()->activeInHierarchy()) return;
    const float delay = DevSection<EventConfig>().hordeEventConfig.defaultHorde.fightScene.destroyDelayGTS;
    StartRoutine(HideLater(engine::Handle<engine::GameObject>(gameObject()), delay));
}

void OnsiteSuspect::CustomUpdate() {
    OnsiteUnit::CustomUpdate();
    // Zombies are left out, so the record's flag cannot bring back a figure that HideLater has
    // hidden.
    if (suspect && !suspect->zombie && gameObject()->activeSelf() != suspect->isActive) gameObject()->SetActive(suspect->isActive);
}

void OnsiteSuspect::OnDisable() {
    OnsiteUnit::OnDisable();
    // After this, hits cause no blink until SetSuspectObject subscribes again.
    damage_.Disconnect();
}

void OnsiteSuspect::SuspectDamageBlink() {
    if (!suspect || suspect->hp <= 0) return;
    if (suspect->zombie && suspectObject && suspectObject->injured) return;
    DamageBlink();
}

// The zombie check comes first, so a fighting zombie is still listed as infected.
std::string OnsiteSuspect::GetStatus() const {
    if (suspect && suspect->zombie) return LEManager::Get("text.descriptions.infectedType");
    if (suspect && suspect->onsiteItemType == OnsiteItemType::SUSPECT_FIGHTING) return LEManager::Get("text.descriptions.Fighting");
    return LEManager::Get("text.descriptions.Suspect");
}

OnsiteTooltip* OnsiteSuspect::DisplayInfo() {
    if (!tooltipTrigger) return nullptr;
    OnsiteTooltip& t = *tooltipTrigger;
    if (t.displayed) return &t;
    std::string keyPart;
    if (suspectObject)
        if (auto* stage = dynamic_cast<OnsiteScene*>(suspectObject->onsiteScene)) keyPart = stage->Incident().LocKeyPart();
    // An empty id falls back to "suspect": key part "a" then looks up "a.suspect".
    const std::string id = suspect && !suspect->id.empty() ? suspect->id : std::string("suspect");
    std::string title = keyPart.empty() ? std::string() : LEManager::Get(fmt::format("{0}.{1}", keyPart, id));
    // A scene without a text for the person names what they are.
    if (title.empty()) title = LEManager::Get("text.descriptions.Suspect");
    // The person's name over the scene's text for the suspect.
    t.name = suspectObject ? suspectObject->FullName() : title;
    t.text = title;
    t.textColor = "#0feabb";
    t.textSize = 16;
    t.textAlignment = engine::TextAnchor::MiddleCenter;
    t.status = GetStatus();
    t.blockedBy = suspectObject ? suspectObject->GetBlockerName() : std::string();
    t.skills.clear();
    t.ShowTooltip();
    return &t;
}
