#include "ui/duty/radio/DispatcherPortraits.h"

#include <cmath>
#include <memory>

#include "app/CameraManager.h"
#include "calls/radio/RadioTooltip.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "model/people/Dispatcher.h"
#include "engine/render/RenderComponents.h"
#include "ui/duty/root/FlatIcons.h"
#include "model/people/PersonDetails.h"
#include "ui/toolkit/pictures/PersonSprite.h"

namespace {

// The face's side and its gap to the bubble, in window pixels: the bubble is
// drawn at a fixed pixel size, so the face keeps one too at any zoom.
constexpr float kFaceSide = 28;
constexpr float kGap = 3;
constexpr float kBubbleHalfHeight = 12;
// The side in world units when no game camera says how far a pixel goes.
constexpr float kFallbackSide = 0.4f;
constexpr float kAboveMap = 0.05f;
// The plate under the face shows this much around it.
constexpr float kPlateBorder = 2;
const engine::Color kPlateColor{0.16f, 0.22f, 0.32f, 1};

// Kept on the bubble's object: the dispatcher's face as a world portrait on
// a child object, standing on the map left of where the bubble is drawn,
// shown while the bubble shows its dispatcher (a shown bubble, or the
// districts tab showing every district's dispatcher).
class DispatcherFace : public engine::Component {
public:
    engine::Handle<engine::GameObject> dispatcherObject;
    engine::Handle<PersonSpriteProxy> personSpriteProxy;
    std::weak_ptr<PersonDetails> details;

    PersonSpriteProxy& Proxy() {
        if (!personSpriteProxy.Get()) {
            dispatcherObject = engine::GameObject::Create("DispatcherFace", transform());
            personSpriteProxy = dispatcherObject->AddComponent<PersonSpriteProxy>();
            AddPlate(*dispatcherObject.Get());
        }
        return *personSpriteProxy.Get();
    }

    void LateUpdate() override {
        engine::GameObject* face = dispatcherObject.Get();
        auto* bubble = gameObject()->GetComponent<RadioTooltip>();
        if (!face || !bubble) return;
        const bool shown = bubble->dispatcherShown && !details.expired() && personSpriteProxy.Get() &&
                           personSpriteProxy->personSprite.Get();
        if (face->activeSelf() != shown) face->SetActive(shown);
        if (shown) Place(*face->transform(), DrawnAnchor(*bubble));
    }

private:
    // A dark plate lying under the face (drawing order 0, the face's layers
    // 1 to 3), so that the face stands out from the map.
    static void AddPlate(engine::GameObject& face) {
        engine::GameObject* plate = engine::GameObject::Create("Plate", face.transform()).Get();
        plate->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* renderer = plate->AddComponent<engine::SpriteRendererComponent>();
        renderer->renderer->sprite = FlatIcons::UnitIcon("cell");
        renderer->renderer->color = kPlateColor;
        renderer->renderer->sortingOrder = 0;
        if (const auto& picture = renderer->renderer->sprite; picture && picture->rect.width > 0) {
            const float scale = (1 + 2 * kPlateBorder / kFaceSide) / (picture->rect.width / picture->pixelsPerUnit);
            plate->transform()->SetLocalScale({scale, scale, 1});
        }
    }

    // Where the bubble's panel stands on the map: near the window's edge the
    // panel is pushed inside, and the face goes with it.
    static engine::Vector3 DrawnAnchor(RadioTooltip& bubble) {
        const engine::Vector3 anchor = bubble.Anchor();
        const std::shared_ptr<engine::Panel>& panel = bubble.drawn.panel;
        CameraManager* cameras = CameraManager::instance();
        CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
        if (!bubble.drawn.Shown() || !panel || !panel->canvas() || !camera || !camera->Cam()) return anchor;
        const engine::Ray ray =
            camera->Cam()->ScreenPointToRay(panel->anchoredPosition * panel->canvas()->scaleFactor());
        if (std::fabs(ray.direction.y) < 1e-6f) return anchor;
        const float distance = (anchor.y - ray.origin.y) / ray.direction.y;
        return distance > 0 ? ray.GetPoint(distance) : anchor;
    }

    // The face's right edge a few pixels left of the bubble's anchor, its
    // middle at the middle of the bubble's height.
    static void Place(engine::Transform& face, engine::Vector3 anchor) {
        float side = kFallbackSide, right = 0, up = 0;
        CameraManager* cameras = CameraManager::instance();
        CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
        if (camera && camera->Cam()) {
            const engine::Vector3 at = camera->Cam()->WorldToScreenPoint(anchor);
            const engine::Vector3 x = camera->Cam()->WorldToScreenPoint(anchor + engine::Vector3{1, 0, 0});
            const engine::Vector3 z = camera->Cam()->WorldToScreenPoint(anchor + engine::Vector3{0, 0, 1});
            const float perUnitX = x.x - at.x, perUnitZ = z.y - at.y;
            if (at.z > 0 && std::fabs(perUnitX) > 1e-3f && std::fabs(perUnitZ) > 1e-3f) {
                side = kFaceSide / std::fabs(perUnitX);
                right = -(kFaceSide / 2 + kGap) / perUnitX;
                up = kBubbleHalfHeight / perUnitZ;
            }
        }
        face.SetPosition({anchor.x + right, kAboveMap, anchor.z + up});
        face.SetLocalScale({side, side, side});
    }
};

}  // namespace

bool DispatcherPortraits::SetFace(engine::GameObject& bubble, Dispatcher& dispatcher) {
    if (!bubble.GetComponent<RadioTooltip>()) return false;
    auto* face = bubble.GetComponent<DispatcherFace>();
    if (!face) face = bubble.AddComponent<DispatcherFace>();
    face->details = dispatcher.appearance;
    // Drawing order 0: photo, headgear and mask at 1, 2 and 3.
    face->Proxy().Init(dispatcher.appearance, 0);
    face->LateUpdate();
    engine::GameObject* owner = bubble.GetComponent<RadioTooltip>()->Owner();
    const District* district = owner ? owner->GetComponent<District>() : nullptr;
    engine::Log::Info("Dispatcher face on the radio bubble of " +
                      (district ? district->DistrictName() : owner ? owner->name : bubble.name));
    return true;
}

void DispatcherPortraits::RemoveFace(engine::GameObject& bubble) {
    auto* face = bubble.GetComponent<DispatcherFace>();
    if (!face) return;
    face->details.reset();
    if (PersonSpriteProxy* proxy = face->personSpriteProxy.Get()) proxy->RemoveFace();
    face->LateUpdate();
}

bool DispatcherPortraits::FaceShown(engine::GameObject& bubble, engine::Vector3* at) {
    auto* face = bubble.GetComponent<DispatcherFace>();
    engine::GameObject* object = face ? face->dispatcherObject.Get() : nullptr;
    if (!object || !object->activeInHierarchy() || !face->personSpriteProxy->personSprite.Get()) return false;
    if (at) *at = object->transform()->position();
    return true;
}
