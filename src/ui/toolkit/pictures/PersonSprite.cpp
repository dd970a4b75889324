/*
 * Does for the map what PersonImage does for the interface: three sprite renderers under one flat
 * root, filled when the person's photo has loaded. PersonSpriteProxy makes the portrait, places it
 * under its holder and passes its own cancellation token to each load. As with the interface
 * portrait, the stored person decides whether a finished load may still draw. The choice of
 * headgear and mask is shared with PersonImageProxy::ChosenParts.
 */
#include "ui/toolkit/pictures/PersonSprite.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/updates/TaskExtensions.h"
#include "foundation/assets/TemplateDatabase.h"
#include "model/people/PersonDetails.h"
#include "ui/toolkit/pictures/PersonImage.h"

namespace {

// Layers start hidden, so a fresh portrait shows nothing until Fill runs.
engine::SpriteRendererComponent* Layer(engine::GameObject& root, const char* name) {
    engine::GameObject* layer = engine::GameObject::Create(name, root.transform()).Get();
    auto* renderer = layer->AddComponent<engine::SpriteRendererComponent>();
    layer->SetActive(false);
    return renderer;
}

// Sets the picture and scales the layer by the picture's width in world units. A picture 256 wide
// at 100 pixels per unit is 2.56 units wide, so the scale becomes 1 / 2.56, about 0.39. The same
// factor goes to both axes, which keeps the proportions. With keepEmpty the layer stays active
// without a picture.
void Put(engine::SpriteRendererComponent& layer, std::shared_ptr<engine::Sprite> sprite, bool keepEmpty = false) {
    layer.renderer->sprite = std::move(sprite);
    const auto& picture = layer.renderer->sprite;
    // Every layer spans one unit, whatever its picture's pixels.
    if (picture && picture->pixelsPerUnit > 0 && picture->rect.width > 0) {
        const float side = picture->rect.width / picture->pixelsPerUnit;
        // The check above keeps the division away from zero; a layer without a picture keeps its
        // last scale.
        layer.transform()->SetLocalScale({1 / side, 1 / side, 1});
    }
    layer.gameObject()->SetActive(picture != nullptr || keepEmpty);
}

}  // namespace

void PersonSprite::BuildTemplate(engine::GameObject& root) {
    // Lying on the map, its top towards the top of the view.
    root.transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* portrait = root.AddComponent<PersonSprite>();
    // Bottom to top: photo, headgear, mask.
    portrait->HeadSprite = Layer(root, "HeadSprite");
    portrait->HatSprite = Layer(root, "HatSprite");
    portrait->MaskSprite = Layer(root, "MaskSprite");
    // These match SetSortingOrder(0) and hold until a proxy sets another base.
    portrait->HeadSprite->renderer->sortingOrder = 1;
    portrait->HatSprite->renderer->sortingOrder = 2;
    portrait->MaskSprite->renderer->sortingOrder = 3;
}

PersonSprite* PersonSprite::NewSprite() {
    engine::Handle<engine::GameObject> object;
    if (TemplateDatabase* db = TemplateDatabase::instance()) {
        if (!db->Exists(kTemplate)) db->AddToDatabase(kTemplate, &BuildTemplate);
        object = db->Spawn(kTemplate);
    }
    // Covers both a missing database and a spawn that gave no object; either way the caller gets a
    // portrait built by the same function.
    if (!object.Get()) {
        object = engine::GameObject::Create(kTemplate);
        BuildTemplate(*object.Get());
    }
    return object->GetComponent<PersonSprite>();
}

void PersonSprite::Fill(std::shared_ptr<engine::Sprite> photo, std::shared_ptr<engine::Sprite> hat,
                        std::shared_ptr<engine::Sprite> mask) {
    // A photo that did not load leaves its layer shown, drawing nothing.
    Put(*HeadSprite, std::move(photo), true);
    Put(*HatSprite, std::move(hat));
    Put(*MaskSprite, std::move(mask));
}

AsyncTask<> PersonSprite::InitAsync(std::shared_ptr<PersonDetails> info, std::stop_token cancellationToken) {
    AsyncTaskSource<> done;
    AsyncTask<> task = done.Task();
    // Recorded even when null, so that loads still running for the previous person find a mismatch
    // and draw nothing.
    personDetails_ = info;
    if (!info) {
        done.SetException(std::make_exception_ptr(std::invalid_argument("PersonSprite.InitAsync without a person")));
        return task;
    }
    // A handle instead of a plain pointer, because the portrait may be destroyed before the photo
    // arrives; Get then gives null and the task is cancelled.
    engine::Handle<PersonSprite> self(this);
    AsyncTask<std::shared_ptr<engine::Sprite>> photo = info->GetPhotoAsync(cancellationToken);
    photo.OnCompleted([self, photo, info, cancellationToken, done]() mutable {
        PersonSprite* alive = self.Get();
        if (!alive || cancellationToken.stop_requested() || photo.IsCanceled()) {
            done.SetCanceled();
            return;
        }
        if (photo.IsFaulted()) {
            done.SetException(photo.FirstError());
            return;
        }
        // A later request for another person owns the portrait now.
        if (alive->personDetails_ != info) {
            done.SetResult();
            return;
        }
        // The person's own parts, chosen without drawing any.
        PersonImageProxy::Parts parts = PersonImageProxy::ChosenParts(*info);
        alive->Fill(photo.Result(), std::move(parts.hat), std::move(parts.mask));
        done.SetResult();
    });
    return task;
}

void PersonSpriteProxy::Init(std::shared_ptr<PersonDetails> info, std::optional<int> sortingOrder) {
    if (!personSprite.Get()) {
        personSprite = PersonSprite::NewSprite();
        if (!personSprite.Get()) return;
        engine::Transform* holder = photoHolder ? photoHolder : transform();
        engine::Transform* portrait = personSprite->transform();
        portrait->SetParent(holder, false);
        portrait->SetAsFirstSibling();
        if (sortingOrder) SetSortingOrder(*sortingOrder);
    }
    // Comes after the creation, so a null person still makes the portrait; a face already shown is
    // left as it is.
    if (!info) return;
    try {
        // One token serves all loads of this proxy, so a single Cancel in OnDestroy stops them
        // together.
        TaskExtensions::WrapErrors(personSprite->InitAsync(std::move(info), appCancellationTokenSource.Token()));
    } catch (const TaskCanceledException&) {
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void PersonSpriteProxy::SetSortingOrder(int sortingOrder) {
    PersonSprite* portrait = personSprite.Get();
    // Checking one layer is enough, since BuildTemplate sets the three together. A base of 10
    // gives photo 11, headgear 12 and mask 13.
    if (!portrait || !portrait->HeadSprite) return;
    portrait->HeadSprite->renderer->sortingOrder = sortingOrder + 1;
    portrait->HatSprite->renderer->sortingOrder = sortingOrder + 2;
    portrait->MaskSprite->renderer->sortingOrder = sortingOrder + 3;
}

void PersonSpriteProxy::RemoveFace() {
    // A portrait going with its holder needs no hand-back.
    if (PersonSprite* portrait = personSprite.Get(); portrait && !portrait->gameObject()->IsDestroyed())
        TemplateDatabase::Despawn(portrait->gameObject());
    // Clearing the handle is what makes the next Init build a new portrait and apply its sorting
    // order.
    personSprite.Reset();
}

void PersonSpriteProxy::OnDestroy() {
    appCancellationTokenSource.Cancel();
    RemoveFace();
}
