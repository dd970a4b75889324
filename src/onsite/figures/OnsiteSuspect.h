#pragma once
// A suspect's display: the suspect's colour with the civilian picture, a
// zombie in white with a picture of its own (black once killed, hidden a
// while later), handcuffs when cuffed, a blink when hit.
#include <memory>

#include "engine/core/Event.h"
#include "onsite/figures/OnsiteUnit.h"

class SuspectObject;
struct SuspectRecord;
namespace engine {
class Sprite;
}  // namespace engine

class OnsiteSuspect : public OnsiteUnit {
public:
    static constexpr engine::Color SUSPECT_COLOR{0, 192.0f / 255, 250.0f / 255, 1};

    std::shared_ptr<engine::Sprite> zombieSprite, civilSprite;
    engine::GameObject* cuffs = nullptr;
    SuspectObject* suspectObject = nullptr;
    std::shared_ptr<SuspectRecord> suspect;

    void SetSuspectObject(SuspectObject* object);
    void CuffsSetActive(bool active);
    void SetZombie();
    void KillZombie();
    std::string GetStatus() const;
    void CustomUpdate() override;
    void OnDisable() override;
    OnsiteTooltip* DisplayInfo() override;
    // The hit's blink: none at 0 health or for a zombie already hurt.
    void SuspectDamageBlink();

private:
    void SetLook(engine::Color color, const std::shared_ptr<engine::Sprite>& sprite);
    engine::Subscription damage_;
};
