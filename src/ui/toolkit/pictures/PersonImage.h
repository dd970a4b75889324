#pragma once
// A person's portrait on the interface, built from its parts: the face photo,
// the headgear over it and a mask over both. The photo loads on first use and
// is kept by the person; headgear and masks come from the faces database.
// Layouts hold a PersonImageProxy, which makes the portrait from its template
// when first needed and fills its holder with it, so that list rows can be
// bound to another person cheaply.
#include <memory>

#include "engine/ui/Image.h"
#include "foundation/updates/AppCancellationTokenSource.h"
#include "foundation/updates/AsyncTask.h"

class PersonDetails;

class PersonImage : public engine::Widget {
public:
    static constexpr const char* kTemplate = "PersonImage";
    explicit PersonImage(std::string widgetName = kTemplate);
    ~PersonImage() override;

    AppCancellationTokenSource appCancellationTokenSource;
    std::shared_ptr<engine::Image> HeadImage, HatImage, MaskImage;
    std::shared_ptr<PersonDetails> personDetails;

    // The registered template's portrait, detached; null without the template.
    static std::shared_ptr<PersonImage> NewImage();
    static std::shared_ptr<engine::Widget> BuildTemplate();

    // The photo, the headgear when given, the first mask given (else none).
    void Init(std::shared_ptr<engine::Sprite> headSprite, std::shared_ptr<engine::Sprite> hatSprite,
              std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2);
    // The person's photo with the person's own headgear and masks.
    AsyncTask<> InitAsync(std::shared_ptr<PersonDetails> info);
    // The person's photo with the given headgear and masks.
    AsyncTask<> InitAsync(std::shared_ptr<PersonDetails> info, std::shared_ptr<engine::Sprite> hatSprite,
                          std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2);

private:
    AsyncTask<> Load(std::shared_ptr<PersonDetails> info, bool ownParts, std::shared_ptr<engine::Sprite> hatSprite,
                     std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2);
};

class PersonImageProxy {
public:
    // The portrait fills `photoHolder` when set, else `self`.
    explicit PersonImageProxy(engine::Widget& self) : self_(&self) {}
    ~PersonImageProxy();
    PersonImageProxy(const PersonImageProxy&) = delete;
    PersonImageProxy& operator=(const PersonImageProxy&) = delete;

    std::shared_ptr<PersonImage> personImage;
    engine::Widget* photoHolder = nullptr;
    static constexpr engine::Vector2 v2zero{0, 0};
    static constexpr engine::Vector3 v3one{1, 1, 1};

    // Makes the portrait; with a person, starts loading that person's face.
    void Init(std::shared_ptr<::PersonDetails> info);
    void Init(std::shared_ptr<::PersonDetails> info, std::shared_ptr<engine::Sprite> hatSprite,
              std::shared_ptr<engine::Sprite> maskSprite, std::shared_ptr<engine::Sprite> maskSprite2);
    void Init(std::shared_ptr<engine::Sprite> headSprite, std::shared_ptr<engine::Sprite> hatSprite,
              std::shared_ptr<engine::Sprite> maskSprite);
    // The person's photo with the headgear of their kind and the masks they
    // already have: showing a face neither picks a mask (a pick draws from the
    // game's shared random numbers) nor records the headgear as the person's.
    void InitChosenParts(std::shared_ptr<::PersonDetails> info);
    // The headgear and masks InitChosenParts draws over the photo.
    struct Parts {
        std::shared_ptr<engine::Sprite> hat, mask, mask2;
    };
    static Parts ChosenParts(const ::PersonDetails& info);
    void ToggleImage(bool toggle);
    const std::shared_ptr<::PersonDetails>& PersonDetails() const { return personDetails_; }
    void PersonDetails(std::shared_ptr<::PersonDetails> value) { personDetails_ = std::move(value); }

private:
    void Ensure();
    static void Start(AsyncTask<> task);
    engine::Widget* self_;
    std::shared_ptr<::PersonDetails> personDetails_;
};

// A face from its parts in a holder that its owner may replace, such as the
// pooled panels drawn over the map: a new holder gets a new portrait, the
// same person in the same holder is not loaded again.
class HeldPersonImage {
public:
    void Show(engine::Widget& holder, const std::shared_ptr<::PersonDetails>& person);
    void Hide();
    const std::shared_ptr<::PersonDetails>& Shown() const { return person_; }
    PersonImage* Portrait() const { return proxy_ ? proxy_->personImage.get() : nullptr; }

private:
    std::weak_ptr<engine::Widget> holder_;
    std::unique_ptr<PersonImageProxy> proxy_;
    std::shared_ptr<::PersonDetails> person_;
};
