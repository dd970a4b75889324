#pragma once
// A person's portrait in the world (beside a district's radio bubble on the
// map): the photo, the headgear and the mask as three sprites lying on the
// map, drawn in that order (drawing orders base + 1, + 2, + 3). Each layer
// spans one world unit; the holder's scale gives the face its size. The
// world holds a PersonSpriteProxy, which makes the portrait from its
// template on first use and loads the face into it; a proxy that goes
// cancels its load and hands its portrait back.
#include <memory>
#include <optional>
#include <stop_token>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "foundation/updates/AppCancellationTokenSource.h"
#include "foundation/updates/AsyncTask.h"

class PersonDetails;

class PersonSprite : public engine::Component {
public:
    static constexpr const char* kTemplate = "PersonSprite";
    engine::SpriteRendererComponent *HeadSprite = nullptr, *HatSprite = nullptr, *MaskSprite = nullptr;

    // A new portrait from the registered template (registered on first use);
    // without a template database, built in place.
    static PersonSprite* NewSprite();
    static void BuildTemplate(engine::GameObject& root);

    // Loads the person's photo and shows it with the headgear and mask the
    // person already has (showing a face picks nothing for the person). A
    // load that ends after another person was asked for changes nothing.
    AsyncTask<> InitAsync(std::shared_ptr<PersonDetails> info, std::stop_token cancellationToken);
    // The photo (shown empty when it did not load), the headgear and the mask
    // when given, each layer hidden without its picture.
    void Fill(std::shared_ptr<engine::Sprite> photo, std::shared_ptr<engine::Sprite> hat,
              std::shared_ptr<engine::Sprite> mask);
    const std::shared_ptr<PersonDetails>& Person() const { return personDetails_; }

private:
    std::shared_ptr<PersonDetails> personDetails_;
};

class PersonSpriteProxy : public engine::Component {
public:
    engine::Handle<PersonSprite> personSprite;
    // The portrait's parent when set, else the proxy's own object.
    engine::Transform* photoHolder = nullptr;
    AppCancellationTokenSource appCancellationTokenSource;

    // Makes sure the portrait exists (a new one takes the sorting order when
    // given; an existing one keeps its own) and starts loading the person's face.
    void Init(std::shared_ptr<PersonDetails> info, std::optional<int> sortingOrder = std::nullopt);
    // Photo, headgear and mask at sortingOrder + 1, + 2, + 3; nothing before the portrait exists.
    void SetSortingOrder(int sortingOrder);
    // Destroys the portrait; the next Init makes a new one.
    void RemoveFace();
    void OnDestroy() override;
};
