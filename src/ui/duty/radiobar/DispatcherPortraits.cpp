#include "ui/duty/radiobar/DispatcherPortraits.h"

#include <memory>

#include "calls/radio/RadioTooltip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"

namespace {

constexpr float kFaceSide = 24;

// Kept on the bubble's object; follows the bubble's drawn panel, which the
// bubble makes when the camera first shows it.
class DispatcherFace : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> photo;
    std::shared_ptr<engine::Image> image;

    void LateUpdate() override {
        auto* bubble = gameObject()->GetComponent<RadioTooltip>();
        if (!bubble || !bubble->drawn.panel) return;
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
        image->SetActive(bubble->dispatcherShown && photo != nullptr);
    }
};

}  // namespace

bool DispatcherPortraits::SetFace(engine::GameObject& bubble, Dispatcher& dispatcher) {
    if (!bubble.GetComponent<RadioTooltip>()) return false;
    auto* face = bubble.GetComponent<DispatcherFace>();
    if (!face) face = bubble.AddComponent<DispatcherFace>();
    face->photo = nullptr;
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
    if (face->image) face->image->SetActive(false);
}
