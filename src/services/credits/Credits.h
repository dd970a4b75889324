#pragma once
// The credits: the game's authors one by one with their position (and
// portrait, when they have one), then the voices page and a closing text,
// each page shown for its time, over the credits music. Holding Space keeps
// the current page on screen; the skip button ends them. Their end, natural
// or skipped, is announced once through OnCreditsStopped.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Sprite;
class Text;
class Widget;
}  // namespace engine

struct CreditPerson {
    std::string personName;   // shown as it stands
    std::string positionKey;  // its role, a key under the descriptions texts
    std::shared_ptr<engine::Sprite> portraitsSprite;
};

struct AuthorsLibrary {
    std::vector<CreditPerson> creditPersons;
    // The packaged people of "Credits/Authors.json"; none (logged) when it is
    // missing or unreadable.
    static AuthorsLibrary Packaged();
    // The people of a document {"creditPersons": [{"personName", "positionKey"}]};
    // entries without a name are left out.
    static AuthorsLibrary FromJson(const std::string& text);
};

// The voice-over authors' names; the voices page shows whatever its page
// holds, so the credits keep no reference to them.
struct VoiceoverAuthors {
    std::vector<std::string> names;
};
struct VoiceOverAuthorsLibrary {
    std::vector<VoiceoverAuthors> voiceoverAuthors;
};

// A row of backers: its title (a key under the descriptions texts) and the
// file of its names under the packaged "Credits" folder. The credits
// sequence does not show them.
struct KickstarterBackers {
    std::string rowTitleKey;
    std::string fileWithNames;
};
struct KickstartersBackersLibrary {
    std::vector<KickstarterBackers> creditsRows;
};

// One page of the credits, shown for its time: the part a timeline plays.
// Its time runs in real seconds while it plays and is not paused.
class CreditsPage {
public:
    std::shared_ptr<engine::Widget> object;
    float duration = 3;

    void Play();
    void Pause();
    void Resume();
    void Tick(float realSeconds);
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    void SetActive(bool active);

private:
    float time_ = 0;
    bool playing_ = false, paused_ = false;
};

class Credits : public engine::Component {
public:
    static constexpr const char* kCanvasName = "CreditsCanvas";
    static constexpr int kSortingOrder = 950;
    static constexpr float kStartWaitSeconds = 2;

    // The credits canvas with its pages and this component, at the top of the scene.
    static Credits* Create(AuthorsLibrary authors);

    std::shared_ptr<engine::Canvas> canvasRoot;
    std::shared_ptr<engine::Text> fullNameText, positionText;
    std::shared_ptr<engine::Image> portraitImage;
    CreditsPage authorsDirector;
    AuthorsLibrary authorsLibrary;
    CreditsPage voiceoverAuthorsDirector;
    std::vector<std::shared_ptr<engine::Text>> personsNameRows;
    CreditsPage additionalTextDirector;
    std::shared_ptr<engine::Text> additionalText;
    std::shared_ptr<engine::Button> skipButton;
    std::shared_ptr<engine::Text> skipButtonText;
    std::shared_ptr<engine::Widget> videoHolder;
    std::shared_ptr<engine::AudioClip> creditsClip;
    // Set while the player holds the credits (Space).
    bool stopped = false;

    // Raised once when the credits end or are skipped; its subscribers are
    // then dropped, so each fires at most once.
    static inline engine::Event<> OnCreditsStopped;
    static void InvokeOnCreditsStopped();
    // True from the creation of a credits component until its destruction.
    static inline bool show = false;

    void SetVideoActive(bool isActive);

    static constexpr const char* kBackersFile = "KickstarterBacker.txt";
    // Authoring tool: the backers' names of the packaged "Credits/" folder's
    // backers file (ReadBackers). Nothing in the running game calls it.
    static std::vector<std::string> CredisKickStarterFunctionForEditor();
    // Every line split at commas, the empty pieces dropped, in file order; a
    // file that cannot be read throws, after it is closed.
    static std::vector<std::string> ReadBackers(const std::string& path);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Play();
    engine::Routine WaitFor(CreditsPage* page);
    bool holding_ = false;
};
