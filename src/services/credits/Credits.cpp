/*
 * Builds the credits screen in code and plays it as timed pages: one showing per author, then the
 * voices, then a closing text. Create wires the widgets into the component, Awake binds the skip
 * button, and Start launches the Play routine. Update advances the page clocks while Play waits on
 * them, so both must run for the credits to move. Skipping and reaching the end both go through
 * InvokeOnCreditsStopped, which informs the subscribers; closing the screen is left to them, and
 * OnDestroy then undoes the music change and removes the canvas.
 */
#include "services/credits/Credits.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/state/LEManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/serialization/Json.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/menu/scene/MenuAudio.h"

using engine::Log;

// ---- the people --------------------------------------------------------------------

AuthorsLibrary AuthorsLibrary::FromJson(const std::string& text) {
    AuthorsLibrary library;
    // Parsed without exceptions: malformed text comes back discarded and gives an empty library,
    // not a throw.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("creditPersons") ||
        !document["creditPersons"].is_array()) {
        Log::Warning("The credits' authors are not a list of people");
        return library;
    }
    for (const nlohmann::json& entry : document["creditPersons"]) {
        // The object test must come first, because value() throws on anything but an object. A
        // missing name falls back to null, which is not a string, so the entry is skipped.
        if (!entry.is_object() || !entry.value("personName", nlohmann::json()).is_string()) continue;
        CreditPerson person;
        person.personName = entry["personName"].get<std::string>();
        if (entry.contains("positionKey") && entry["positionKey"].is_string())
            person.positionKey = entry["positionKey"].get<std::string>();
        if (!person.personName.empty()) library.creditPersons.push_back(std::move(person));
    }
    return library;
}

AuthorsLibrary AuthorsLibrary::Packaged() {
    std::optional<std::string> text = engine::Resources::LoadText("Credits/Authors");
    if (!text) {
        // An empty library is no obstacle: Play's loop over the people runs zero times and the
        // voices page follows.
        Log::Warning("No packaged credits' authors (Credits/Authors.json)");
        return {};
    }
    return FromJson(*text);
}

// ---- backers ------------------------------------------------------------------------

std::vector<std::string> Credits::CredisKickStarterFunctionForEditor() {
    // A missing file throws from ReadBackers, and nothing here catches it.
    return ReadBackers(fmt::format("{0}{1}{2}", engine::Resources::Root(), "/Credits/", kBackersFile));
}

std::vector<std::string> Credits::ReadBackers(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open the backers file " + path);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(file, line)) {
        std::size_t start = 0;
        // Cuts the line at commas and drops empty pieces. For "A,,B," start goes 0, 2, 3, 5: A is
        // kept, the gap at 2 is dropped, B is kept, and at 5 find meets no comma, so the line's
        // end stands in and nothing is added. Start becomes 6 and the loop ends. Spaces around a
        // name are kept.
        while (start <= line.size()) {
            const std::size_t comma = std::min(line.find(',', start), line.size());
            if (comma > start) names.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
    }
    // Reaching the end of the file sets only the eof and fail bits; the bad bit means a real read
    // error, so a partial list is not returned as if whole.
    if (file.bad()) throw std::runtime_error("cannot read the backers file " + path);
    return names;
}

// ---- a page --------------------------------------------------------------------------

void CreditsPage::Play() {
    // Starts from zero even if the page has played before, which lets the authors' page be reused
    // for each person. It also lifts a pause.
    time_ = 0;
    playing_ = true;
    paused_ = false;
}

void CreditsPage::Pause() {
    // A page that is not playing ignores the pause, so a later Play or Resume finds no stale
    // state.
    if (playing_) paused_ = true;
}

void CreditsPage::Resume() { paused_ = false; }

void CreditsPage::Tick(float realSeconds) {
    if (!playing_ || paused_) return;
    // Paused time is not counted. With a duration of 4 and steps of 0.5 the page stops on the
    // eighth tick.
    time_ += realSeconds;
    if (time_ >= duration) playing_ = false;
}

void CreditsPage::SetActive(bool active) {
    if (object) object->SetActive(active);
}

// ---- the credits -----------------------------------------------------------------------

namespace {

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float y, float size) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
    // The anchors span the middle 80% of the parent's width, so the delta adds only height: a font
    // size of 40 gives a box 100 high.
    text->SetSizeDelta({0, size * 2.5f});
    text->SetAnchoredPosition({0, y});
    text->SetFontSize(size);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::White();
    return text;
}

std::shared_ptr<engine::Widget> Page(engine::Widget& parent, const char* name) {
    auto page = parent.AddChild<engine::Widget>(name);
    page->Stretch();
    return page;
}

}  // namespace

Credits* Credits::Create(AuthorsLibrary authors) {
    auto object = engine::GameObject::Create("CreditsCanvas");
    auto canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    auto cover = canvas->AddChild<engine::Panel>("Cover");
    cover->Stretch();
    cover->color = engine::Color{0.02f, 0.03f, 0.05f, 1};
    cover->blocksRaycasts = true;
    // The pages over the cover, not in it: a panel tints what it holds.
    auto video = canvas->AddChild<engine::Widget>("VideoHolder");
    video->Stretch();
    video->SetActive(false);

    auto authorsPage = Page(*canvas, "Authors");
    auto portrait = authorsPage->AddChild<engine::Image>("Portrait");
    portrait->SetAnchoredPosition({0, 150});
    portrait->SetSizeDelta({160, 160});
    auto name = Label(*authorsPage, "FullName", 20, 40);
    auto position = Label(*authorsPage, "Position", -40, 26);

    auto voicesPage = Page(*canvas, "Voices");
    Label(*voicesPage, "Title", 120, 40)->SetText(LEManager::Get("text.descriptions.CREDITS_VOICES"));
    std::vector<std::shared_ptr<engine::Text>> rows;
    // The rows sit at 40, -10, -60 and -110; only the first is given a text here.
    for (int i = 0; i < 4; ++i) rows.push_back(Label(*voicesPage, "Row", 40 - 50.0f * i, 26));
    rows[0]->SetText(LEManager::Get("text.descriptions.CREDITS_VOICES_NONE"));
    voicesPage->SetActive(false);

    auto closingPage = Page(*canvas, "Closing");
    auto closing = Label(*closingPage, "AdditionalText", 0, 28);
    // Replaces the height of 70 that Label derived from the font size, leaving room for several
    // lines.
    closing->SetSizeDelta({0, 200});
    closing->SetText(LEManager::Get("text.descriptions.CREDITS_CLOSING"));
    closingPage->SetActive(false);

    auto skip = canvas->AddChild<engine::Button>("SkipButton");
    // Anchors and pivot share the bottom right corner, so the offset below is the margin to the
    // screen's edges.
    skip->SetAnchors({1, 0}, {1, 0});
    skip->SetPivot({1, 0});
    skip->SetAnchoredPosition({-30, 30});
    skip->SetSizeDelta({160, 50});
    skip->color = engine::Color{0.16f, 0.27f, 0.42f, 1};
    auto skipText = skip->AddChild<engine::Text>("Text");
    skipText->Stretch();
    skipText->alignment = engine::TextAnchor::MiddleCenter;
    skipText->color = engine::Color::White();

    // The fields are set before the component's creation step, which binds the skip button.
    object->SetActive(false);
    auto* credits = object->AddComponent<Credits>();
    credits->canvasRoot = canvas;
    credits->fullNameText = name;
    credits->positionText = position;
    credits->portraitImage = portrait;
    credits->authorsDirector.object = authorsPage;
    credits->authorsLibrary = std::move(authors);
    credits->voiceoverAuthorsDirector.object = voicesPage;
    credits->personsNameRows = rows;
    credits->additionalTextDirector.object = closingPage;
    credits->additionalTextDirector.duration = 4;
    credits->additionalText = closing;
    credits->skipButton = skip;
    credits->skipButtonText = skipText;
    credits->videoHolder = video;
    credits->creditsClip = engine::Resources::LoadAudioClip(MenuAudio::kMusicClip);
    // Activation comes last, since Awake reads the skip button and its text.
    object->SetActive(true);
    return credits;
}

void Credits::InvokeOnCreditsStopped() {
    // The subscribers are cleared after one call, so a skip followed by the routine's own end
    // informs them once. Each new showing needs a fresh subscription.
    if (OnCreditsStopped.SubscriberCount() == 0) return;
    Log::Info("Credits stopped");
    OnCreditsStopped.Invoke();
    OnCreditsStopped.Clear();
}

void Credits::SetVideoActive(bool isActive) {
    if (videoHolder) videoHolder->SetActive(isActive);
}

void Credits::Awake() {
    show = true;
    if (skipButton) ButtonAssignment::Assign(*skipButton, [] { InvokeOnCreditsStopped(); }, ClickType::NORMAL);
    if (skipButtonText) skipButtonText->SetText(LEManager::Get("text.descriptions.SKIP_CREDITS"));
}

void Credits::Start() {
    Log::Info("Credits shown");
    StartRoutine(Play());
}

// Ends when the page has run out and Space is up. The second condition matters when the key went
// down while the page was not playing, as in the opening wait: Pause did nothing then and the
// page's clock runs on, but the next page still waits for the release.
engine::Routine Credits::WaitFor(CreditsPage* page) {
    while (page->IsPlaying() || stopped) co_yield nullptr;
}

engine::Routine Credits::Play() {
    if (MenuAudio* audio = MenuAudio::instance()) {
        audio->SetMusic(creditsClip);
        audio->PauseAmbient();
    }
    // Create leaves this page active, so it is hidden here until the opening wait is over.
    authorsDirector.SetActive(false);
    co_yield engine::WaitForSecondsRealtime(kStartWaitSeconds);
    authorsDirector.SetActive(true);
    for (const CreditPerson& person : authorsLibrary.creditPersons) {
        if (fullNameText) fullNameText->SetText(person.personName);
        if (positionText) positionText->SetText(LEManager::Get("text.descriptions." + person.positionKey));
        if (portraitImage) {
            portraitImage->SetSprite(person.portraitsSprite);
            // Hides the image for a person without a portrait; FromJson sets none.
            portraitImage->SetActive(person.portraitsSprite != nullptr);
        }
        // The texts and portrait are filled before the clock restarts, so a person gets the page's
        // full duration.
        authorsDirector.Play();
        co_yield WaitFor(&authorsDirector);
    }
    authorsDirector.SetActive(false);
    voiceoverAuthorsDirector.SetActive(true);
    voiceoverAuthorsDirector.Play();
    co_yield WaitFor(&voiceoverAuthorsDirector);
    voiceoverAuthorsDirector.SetActive(false);
    additionalTextDirector.SetActive(true);
    additionalTextDirector.Play();
    co_yield WaitFor(&additionalTextDirector);
    additionalTextDirector.SetActive(false);
    InvokeOnCreditsStopped();
}

void Credits::Update() {
    // Unscaled time keeps the pages moving even when the game's time scale is zero.
    const float step = engine::Time::unscaledDeltaTime();
    // Held Space pauses the authors' and voices' pages; the closing text runs on.
    if (engine::Input::GetKey(engine::Input::KeyFromName("Space"))) {
        // Pauses only on the first frame of a hold; later frames change nothing.
        if (!holding_) {
            authorsDirector.Pause();
            voiceoverAuthorsDirector.Pause();
            stopped = true;
        }
        holding_ = true;
    } else {
        if (holding_) {
            authorsDirector.Resume();
            voiceoverAuthorsDirector.Resume();
        }
        // Cleared on every release, also when no page was paused (a tap during
        // the closing text), so a short press never holds the credits for good.
        holding_ = false;
        stopped = false;
    }
    // Ticked after the key is handled, so a pause takes effect in the same frame. Pages that are
    // not playing return at once.
    for (CreditsPage* page : {&authorsDirector, &voiceoverAuthorsDirector, &additionalTextDirector}) page->Tick(step);
}

void Credits::OnDestroy() {
    // Undoes the music and ambient changes made by Play, also when the credits are skipped midway.
    if (MenuAudio* audio = MenuAudio::instance()) {
        audio->SetMainMusic();
        audio->UnPauseAmbient();
    }
    show = false;
    // The canvas belongs to the UI system, not to this object, so it has to be removed explicitly.
    if (canvasRoot && canvasRoot->system) canvasRoot->system->RemoveCanvas(canvasRoot.get());
}
