#include "ui/duty/radiobar/DispatcherPortraits.h"

#include <memory>

#include "calls/maptexts/MapScreenText.h"
#include "calls/radio/RadioTooltip.h"
#include "city/area/District.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "ui/toolkit/portraits/PersonImage.h"

namespace {

constexpr float kFaceSide = 24;

// Kept on the bubble's object; follows the bubble's drawn panel, which the
// bubble makes when the camera first shows it. While the bubble is idle a
// shown face stands on the map by itself (the districts tab shows every
// district's dispatcher).
class DispatcherFace : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> photo;
    // The picture may load after the face is set.
    std::weak_ptr<PersonDetails> details;
    std::shared_ptr<engine::Image> image;
    MapScreenText alone{"DispatcherFace"};
    std::shared_ptr<engine::Image> aloneImage;
    // The face from its parts over each holder's photo.
    HeldPersonImage portrait, alonePortrait;

    void LateUpdate() override {
        auto* bubble = gameObject()->GetComponent<RadioTooltip>();
        if (!bubble) return;
        if (!photo)
            if (std::shared_ptr<PersonDetails> person = details.lock()) photo = person->photo;
        const bool faceShown = bubble->dispatcherShown && photo != nullptr;
        if (bubble->drawn.panel) {
            if (!image || image->parent() != bubble->drawn.panel.get()) {
                image = bubble->drawn.panel->AddChild<engine::Image>("DispatcherFace");
                image->SetAnchors({0, 0.5f}, {0, 0.5f});
                image->pivot = {1, 0.5f};
                image->anchoredPosition = {-2, 0};
                image->sizeDelta = {kFaceSide, kFaceSide};
                image->preserveAspect = true;
                image->raycastTarget = false;
            }
            image->sprite = photo;
            image->SetActive(faceShown);
            if (faceShown) portrait.Show(*image, details.lock());
        }
        if (!faceShown || bubble->drawn.Shown()) {
            alone.Hide();
            return;
        }
        MapScreenText::Look look;
        look.size = {kFaceSide + 4, kFaceSide + 4};
        look.pivot = {0.5f, 0};
        look.panelColor = {1, 1, 1, 0.85f};
        // A district's object stays at the map's origin: the face goes to its centre.
        const District* district = engine::GetComponentInParents<District>(gameObject());
        if (!alone.Show(district ? district->CenterPoint : transform()->position(), look)) return;
        if (!aloneImage) {
            aloneImage = alone.panel->AddChild<engine::Image>("Face");
            aloneImage->Stretch(2, 2, 2, 2);
            aloneImage->preserveAspect = true;
            aloneImage->raycastTarget = false;
        }
        aloneImage->sprite = photo;
        alonePortrait.Show(*aloneImage, details.lock());
    }
    void OnDestroy() override { alone.Release(); }
};

}  // namespace

bool DispatcherPortraits::SetFace(engine::GameObject& bubble, Dispatcher& dispatcher) {
    if (!bubble.GetComponent<RadioTooltip>()) return false;
    auto* face = bubble.GetComponent<DispatcherFace>();
    if (!face) face = bubble.AddComponent<DispatcherFace>();
    face->photo = nullptr;
    face->details = dispatcher.appearance;
    if (PersonDetails* details = dispatcher.appearance.get()) {
        // Loaded here at most once; a missing picture leaves the bubble without a face.
        if (!details->photo && !details->photoAsyncOperationHandle.IsValid()) details->LoadPhotoReferences();
        face->photo = details->photo;
    }
    face->LateUpdate();
    return true;
}

void DispatcherPortraits::RemoveFace(engine::GameObject& bubble) {
    auto* face = bubble.GetComponent<DispatcherFace>();
    if (!face) return;
    face->photo = nullptr;
    face->details.reset();
    if (face->image) face->image->SetActive(false);
    face->alone.Hide();
}
