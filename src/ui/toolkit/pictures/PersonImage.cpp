/*
 * Builds interface portraits from three stacked images and fills them once a person's photo has
 * loaded. A proxy fetches its portrait from the template database on first use and starts the
 * load; the completion step then hands the sprites to PersonImage::Init, which shows or hides the
 * layers. The portrait's personDetails tells which request may still draw, so a slow load for an
 * earlier person ends without touching the layers. HeldPersonImage sits above the proxy and
 * replaces it when the holder changes.
 */
#include "ui/toolkit/pictures/PersonImage.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/updates/TaskExtensions.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

std::shared_ptr<engine::Image> Layer(engine::Widget& portrait, const char* name) {
    auto layer = portrait.AddChild<engine::Image>(name);
    layer->Stretch();
    layer->preserveAspect = true;
    // The holder takes the pointer; the layers only draw.
    layer->raycastTarget = false;
    return layer;
}

void Put(engine::Image& layer, std::shared_ptr<engine::Sprite> sprite) {
    layer.SetSprite(std::move(sprite));
    // Reads the layer's own sprite, since the parameter has been moved from by now.
    layer.SetActive(layer.sprite != nullptr);
}

}  // namespace

PersonImage::PersonImage(std::string widgetName) : engine::Widget(std::move(widgetName)) {
    // Bottom to top: photo, headgear, mask.
    HeadImage = Layer(*this, "HeadImage");
    HatImage = Layer(*this, "HatImage");
    MaskImage = Layer(*this, "MaskImage");
    HatImage->SetActive(false);
    MaskImage->SetActive(false);
}

PersonImage::~PersonImage() {
    // The person's loaded pictures go with their last portrait; a later
    // request loads them again.
    if (personDetails) personDetails->UnloadSprites();
    // The weak pointer held by a pending load no longer locks at this point, so a photo that still
    // arrives ends its task as cancelled.
    appCancellationTokenSource.Cancel();
}

std::shared_ptr<engine::Widget> PersonImage::BuildTemplate() { return std::make_shared<PersonImage>(); }

std::shared_ptr<PersonImage> PersonImage::NewImage() {
    UiTemplateDatabase& templates = UiTemplateDatabase::Main();
    // Registering on demand spares callers a setup step; the template is added once and each call
    // spawns from it.
    if (!templates.Exists(kTemplate)) templates.Add(kTemplate, &BuildTemplate);
    return std::dynamic_pointer_cast<PersonImage>(templates.Spawn(kTemplate));
}

void PersonImage::Init(std::shared_ptr<engine::Sprite> headSprite, std::shared_ptr<engine::Sprite> hatSprite,
                       std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2) {
    // A photo that did not load is shown empty: the layer stays, drawing nothing.
    HeadImage->SetSprite(std::move(headSprite));
    // Alpha is set both ways because a portrait can be filled again: after a missing photo left it
    // at 0, the next good one must bring it back to 1.
    HeadImage->color.a = HeadImage->sprite ? 1.0f : 0.0f;
    HeadImage->SetActive(true);
    Put(*HatImage, std::move(hatSprite));
    Put(*MaskImage, maskSprite ? std::move(maskSprite) : std::move(maskSprite2));
}

AsyncTask<> PersonImage::InitAsync(std::shared_ptr<PersonDetails> info) { return Load(std::move(info), true, {}, {}, {}); }

AsyncTask<> PersonImage::InitAsync(std::shared_ptr<PersonDetails> info, std::shared_ptr<engine::Sprite> hatSprite,
                                   std::shared_ptr<engine::Sprite> maskSprite,
                                   std::shared_ptr<engine::Sprite> maskSprite2) {
    return Load(std::move(info), false, std::move(hatSprite), std::move(maskSprite), std::move(maskSprite2));
}

// Starts the photo load and returns a task that ends when the layers are filled, or when the load
// fails, is cancelled or is superseded. With ownParts the three sprite arguments are ignored and
// the person's own are read after the photo has arrived; otherwise the sprites given at the
// request are drawn.
AsyncTask<> PersonImage::Load(std::shared_ptr<PersonDetails> info, bool ownParts, std::shared_ptr<engine::Sprite> hatSprite,
                              std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2) {
    AsyncTaskSource<> done;
    AsyncTask<> task = done.Task();
    // Set before the null check and before the load starts: from here on, completions for a
    // different person no longer match and draw nothing.
    personDetails = info;
    if (!info) {
        done.SetException(std::make_exception_ptr(std::invalid_argument("PersonImage.InitAsync without a person")));
        return task;
    }
    // The completion step must not keep the portrait alive, so it holds a weak pointer and locks
    // it when it runs.
    std::weak_ptr<engine::Widget> self = weak_from_this();
    AsyncTask<std::shared_ptr<engine::Sprite>> photo = info->GetPhotoAsync(appCancellationTokenSource.Token());
    photo.OnCompleted([self, photo, info, ownParts, hatSprite, maskSprite, maskSprite2, done]() mutable {
        auto alive = std::static_pointer_cast<PersonImage>(self.lock());
        if (!alive || alive->destroyed() || alive->appCancellationTokenSource.IsCancellationRequested() ||
            photo.IsCanceled()) {
            done.SetCanceled();
            return;
        }
        if (photo.IsFaulted()) {
            done.SetException(photo.FirstError());
            return;
        }
        // A later request for another person owns the portrait now.
        if (alive->personDetails != info) {
            done.SetResult();
            return;
        }
        // An exception while the parts are fetched or drawn becomes the task's failure; without
        // the catch the returned task would never be completed.
        try {
            if (ownParts) alive->Init(photo.Result(), info->Hat().second, info->MaskSprite(), info->MaskSprite2());
            else alive->Init(photo.Result(), hatSprite, maskSprite, maskSprite2);
            done.SetResult();
        } catch (...) {
            done.SetException(std::current_exception());
        }
    });
    return task;
}

PersonImageProxy::~PersonImageProxy() {
    if (personImage) UiTemplateDatabase::Despawn(personImage.get());
}

// Does nothing once a portrait exists. The holder is chosen only when the portrait is made, so
// photoHolder has to be set before the first Init.
void PersonImageProxy::Ensure() {
    if (personImage) return;
    personImage = PersonImage::NewImage();
    if (!personImage) return;
    engine::Widget& holder = photoHolder ? *photoHolder : *self_;
    // First child: drawn behind the holder's other children, filling it.
    holder.Attach(personImage, 0);
    personImage->SetAnchors({0, 0}, {1, 1});
    personImage->SetAnchoredPosition(v2zero);
    personImage->SetSizeDelta(v2zero);
    personImage->SetPivot({0.5f, 0.5f});
}

// A cancelled load is normal, for instance when a portrait goes away, and is dropped silently;
// other standard exceptions are logged and do not reach the caller.
void PersonImageProxy::Start(AsyncTask<> task) {
    try {
        TaskExtensions::WrapErrors(std::move(task));
    } catch (const TaskCanceledException&) {
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void PersonImageProxy::Init(std::shared_ptr<::PersonDetails> info) {
    Ensure();
    // A null person still gets a portrait, but no load starts and the person recorded earlier
    // stays.
    if (!info || !personImage) return;
    personDetails_ = info;
    Start(personImage->InitAsync(std::move(info)));
}

void PersonImageProxy::Init(std::shared_ptr<::PersonDetails> info, std::shared_ptr<engine::Sprite> hatSprite,
                            std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2) {
    // Unlike the overload above, a null person is recorded here and passed on, and InitAsync
    // answers with a failed task.
    personDetails_ = info;
    Ensure();
    if (!personImage) return;
    Start(personImage->InitAsync(std::move(info), std::move(hatSprite), std::move(maskSprite), std::move(maskSprite2)));
}

void PersonImageProxy::Init(std::shared_ptr<engine::Sprite> headSprite, std::shared_ptr<engine::Sprite> hatSprite,
                            std::shared_ptr<engine::Sprite> maskSprite) {
    Ensure();
    if (personImage) personImage->Init(std::move(headSprite), std::move(hatSprite), std::move(maskSprite), nullptr);
}

namespace {

// A mask already loaded wins. Otherwise the name is looked up, unless it is empty or one of the
// two special names; then the result is null and no mask is picked.
std::shared_ptr<engine::Sprite> ChosenMask(const std::shared_ptr<engine::Sprite>& loaded, const std::string& name) {
    FacesDatabase* faces = PersonDetails::Builder::faces;
    if (loaded || !faces || name.empty() || name == MasksSprites::NO_MASK || name == MasksSprites::ANY_MASK) return loaded;
    return faces->Picture(faces->GetMaskFromName(name));
}

}  // namespace

void PersonImageProxy::InitChosenParts(std::shared_ptr<::PersonDetails> info) {
    if (!info) {
        Init(std::shared_ptr<::PersonDetails>());
        return;
    }
    // Headgear and masks are fixed now, before the photo loads; changes to the person during the
    // load do not show in this portrait.
    Parts parts = ChosenParts(*info);
    Init(info, std::move(parts.hat), std::move(parts.mask), std::move(parts.mask2));
}

PersonImageProxy::Parts PersonImageProxy::ChosenParts(const ::PersonDetails& info) {
    Parts parts;
    parts.hat = info.hat;
    FacesDatabase* faces = ::PersonDetails::Builder::faces;
    // The person's own headgear comes first. The lookup by type needs the faces database and skips
    // NONE and CIVIL, which leaves the headgear layer hidden.
    if (!parts.hat && faces && info.hatType != HatType::NONE && info.hatType != HatType::CIVIL)
        parts.hat = faces->GetTeamMemberHat(info.hatType);
    parts.mask = ChosenMask(info.maskSprite, info.maskName);
    parts.mask2 = ChosenMask(info.maskSprite2, info.maskName2);
    return parts;
}

void HeldPersonImage::Show(engine::Widget& holder, const std::shared_ptr<::PersonDetails>& person) {
    // If the old holder is gone this is null and matches no holder, even when a new widget happens
    // to have the same address.
    std::shared_ptr<engine::Widget> current = holder_.lock();
    // The old portrait goes after the new one has its pictures: a portrait
    // that goes unloads its person's.
    std::unique_ptr<PersonImageProxy> old;
    if (!proxy_ || current.get() != &holder) {
        old = std::move(proxy_);
        proxy_ = std::make_unique<PersonImageProxy>(holder);
        holder_ = holder.weak_from_this();
        person_.reset();
    }
    // Compared by pointer, so changed parts of the same person do not reload the portrait. With a
    // new holder person_ was just reset: a real person always differs and loads, while null equals
    // null and not even a portrait is made.
    if (person != person_) {
        person_ = person;
        proxy_->InitChosenParts(person);
    }
    // Needed even without a reload: Hide keeps person_, so showing the same person again only
    // switches the portrait back on.
    proxy_->ToggleImage(person != nullptr);
}

void HeldPersonImage::Hide() {
    if (proxy_) proxy_->ToggleImage(false);
}

void PersonImageProxy::ToggleImage(bool toggle) {
    if (personImage) personImage->SetActive(toggle);
}
