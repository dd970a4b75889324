/*
 * Runs the tips panel of the loading screen: reads the tip list, builds the widgets, shows a tip's
 * title and text, and adds its video once the clip is ready. GetTipClip is the centre: it builds
 * the panel on first use, picks an index, has ShowTip set the text and then waits for the one
 * video player. Arrows and swipes go through NextTip and PreviousTip to ChangeTip, which fades the
 * old tip out, runs GetTipClip and fades the new one in. These steps share lastTipIdx, hasVideo
 * and swipingEnable, which must stay in step across frames.
 */
#include "ui/menu/scene/TipsManager.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/loading/TipsSceneLoader.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "app/config/Config.h"
#include "app/config/IncidentsConfig.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/serialization/Json.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/ui/FadeCanvasGroup.h"
#include "foundation/updates/RoutineRunner.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

using engine::Log;

// Drops the folder and the last extension from the Id: "a/b.json" gives "tips_b". ShowTip looks up
// both the title and the description with this key.
std::string TipDefinition::KeyName() const { return "tips_" + std::filesystem::path(Id).stem().string(); }

// A missing or malformed library gives an empty list and a warning, never an exception from the
// parser, which is told not to throw. An entry without a string Id is skipped without a word; one
// without a video reference is kept as a text-only tip.
std::vector<TipDefinition> LoadTipLibrary(std::string_view path) {
    std::vector<TipDefinition> out;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Warning("Tip library not found: " + std::string(path));
        return out;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("Tips") || !doc["Tips"].is_array()) {
        Log::Warning("Tip library unreadable: " + std::string(path));
        return out;
    }
    for (const nlohmann::json& tip : doc["Tips"]) {
        if (!tip.is_object() || !tip.contains("Id") || !tip["Id"].is_string()) continue;
        TipDefinition def;
        def.Id = tip["Id"].get<std::string>();
        if (tip.contains("videoReference") && tip["videoReference"].is_string())
            def.videoReference = tip["videoReference"].get<std::string>();
        out.push_back(std::move(def));
    }
    return out;
}

// ---- PanelIndicatorsManager -------------------------------------------------------

void PanelIndicatorsManager::Indicator::Select() {
    if (selectedObj) selectedObj->SetActive(true);
}
void PanelIndicatorsManager::Indicator::UnSelect() {
    if (selectedObj) selectedObj->SetActive(false);
}

// Destroys the dots in the widget tree before dropping the list, since clearing the list alone
// would only let go of the pointers. The selected marks are children of the dots.
void PanelIndicatorsManager::ClearIndicators() {
    for (Indicator& i : indicators)
        if (i.dot) i.dot->Destroy();
    indicators.clear();
}

// Rebuilds the row from nothing, with no dot selected. Without a parent the list stays empty, and
// SelectIndicator then has nothing to do.
void PanelIndicatorsManager::Initialize(int count) {
    ClearIndicators();
    if (!parent) return;
    const float step = 22;
    for (int k = 0; k < count; ++k) {
        Indicator i;
        i.dot = parent->AddChild<engine::Image>("Indicator" + std::to_string(k));
        i.dot->SetSizeDelta({12, 12});
        // Centres the row on the parent: three dots stand at -22, 0 and 22, four at -33, -11, 11
        // and 33.
        i.dot->SetAnchoredPosition({(static_cast<float>(k) - (count - 1) / 2.0f) * step, 0});
        i.dot->color = engine::Color{0.45f, 0.50f, 0.58f, 1};
        i.selectedObj = i.dot->AddChild<engine::Image>("Selected");
        i.selectedObj->SetSizeDelta({12, 12});
        i.selectedObj->color = engine::Color{0.93f, 0.55f, 0.13f, 1};
        i.selectedObj->SetActive(false);
        indicators.push_back(std::move(i));
    }
}

// Walks all the dots, so the earlier selection needs no remembering; an index outside the row
// leaves every dot unselected.
void PanelIndicatorsManager::SelectIndicator(int index) {
    for (int k = 0; k < static_cast<int>(indicators.size()); ++k) {
        if (k == index) indicators[k].Select();
        else indicators[k].UnSelect();
    }
}

// ---- TipsManager --------------------------------------------------------------

TipsManager::TipsManager() = default;
TipsManager::~TipsManager() = default;

// Builds the whole panel once, below the given parent. The tips must be loaded before this, as the
// number of indicator dots is taken from the list at the end.
void TipsManager::Build(engine::Widget& parent) {
    auto panel = parent.AddChild<engine::Panel>("TipsPanel");
    // Between the screen's title and its loading bar: the orientation's
    // bottom offset lifts it clear of the bar.
    panel->SetAnchors({0.15f, 0.22f}, {0.85f, 0.7f});
    panel->color = engine::Color{0, 0, 0, 0};
    panel->raycastTarget = false;
    root = panel;
    tipCanvasGroup = root->AddChild<engine::Panel>("Tip");
    tipCanvasGroup->Stretch(0, 40, 0, 0);
    tipCanvasGroup->color = engine::Color{0.09f, 0.11f, 0.15f, 0.9f};
    tipTitle = tipCanvasGroup->AddChild<engine::Text>("TipTitle");
    tipTitle->SetAnchors({0, 1}, {1, 1});
    tipTitle->SetAnchoredPosition({0, -30});
    tipTitle->SetSizeDelta({-40, 44});
    tipTitle->SetFontSize(30);
    tipTitle->alignment = engine::TextAnchor::MiddleCenter;
    tipTitle->color = engine::Color{0.93f, 0.55f, 0.13f, 1};
    tipDescription = tipCanvasGroup->AddChild<engine::Text>("TipDescription");
    tipDescription->Stretch(30, 20, 30, 70);
    tipDescription->SetFontSize(22);
    tipDescription->alignment = engine::TextAnchor::UpperCenter;
    tipDescription->color = engine::Color{0.90f, 0.92f, 0.95f, 1};
    rawImage = tipCanvasGroup->AddChild<engine::Image>("TipVideo");
    rawImage->SetAnchors({0, 0}, {0.4f, 1});
    rawImage->Stretch(20, 20, 0, 70);
    // Set again after Stretch, so that the picture ends up in the left 40 percent whatever Stretch
    // does to the anchors.
    rawImage->SetAnchors({0, 0}, {0.4f, 1});
    rawImage->raycastTarget = false;
    rawImage->SetActive(false);

    tipsSwitchingButtonsGroup = root->AddChild<engine::Panel>("TipsSwitching");
    tipsSwitchingButtonsGroup->SetAnchors({0, 0}, {1, 0});
    tipsSwitchingButtonsGroup->SetSizeDelta({0, 36});
    tipsSwitchingButtonsGroup->SetAnchoredPosition({0, 18});
    tipsSwitchingButtonsGroup->color = engine::Color{0, 0, 0, 0};
    auto arrow = [&](const char* name, const char* caption, float x) {
        auto b = tipsSwitchingButtonsGroup->AddChild<engine::Button>(name);
        b->SetAnchors({x, 0.5f}, {x, 0.5f});
        b->SetSizeDelta({48, 32});
        auto label = b->AddChild<engine::Text>("Text");
        label->Stretch();
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->SetText(caption);
        return b;
    };
    previousButton = arrow("PreviousTip", "<", 0.05f);
    nextButton = arrow("NextTip", ">", 0.95f);
    // Must be set before Initialize below, which makes no dots without a parent.
    panelIndicatorsManager.parent = tipsSwitchingButtonsGroup;
    // The loading screen's own start and cancel buttons stay its own; this
    // group holds the panel's paging while it is locked or shown.
    buttCanvasGroup = tipsSwitchingButtonsGroup;
    loadingLayout = std::make_unique<LoadingScreenBaseOnOrientation>();
    loadingLayout->tipsPanelRectTransform = panel;
    // Without a scene loader the panel is still built, only with no start button to arrange and no
    // canvas scaler.
    if (SceneLoader* loader = SceneLoader::instance()) {
        loadingLayout->startButtonRectTransform = loader->TipsLoader().startButton;
        if (engine::Canvas* canvas = loader->SceneLoaderCanvas()) {
            canvasScaler = std::make_unique<CanvasScalerBaseOnOrientation>(
                std::static_pointer_cast<engine::Canvas>(canvas->shared_from_this()));
            canvasScaler->ScaleWithScreen();
            canvasScaler->Start();
        }
    }
    loadingLayout->Start();
    tipsPanelAnchors = std::make_unique<ChangeAnchorOnOrientation>();
    tipsPanelAnchors->changeRectTransform = panel;
    // Landscape keeps the anchors set above, 0.15 to 0.85 across; portrait widens them to 0.05 to
    // 0.95 and leaves the height as it is.
    tipsPanelAnchors->landscapeAnchorMin = panel->anchorMin;
    tipsPanelAnchors->landscapeAnchorMax = panel->anchorMax;
    tipsPanelAnchors->portraitAnchorMin = {0.05f, panel->anchorMin.y};
    tipsPanelAnchors->portraitAnchorMax = {0.95f, panel->anchorMax.y};
    tipsPanelAnchors->Start();
    tipTextSize = std::make_unique<ChangeFontSizeOrintation>();
    tipTextSize->text = tipDescription;
    tipTextSize->fontSizeLandscape = tipDescription->fontSize;
    tipTextSize->fontSizePortrait = 30;
    tipTextSize->Start();
    ButtonAssignment::Assign(*previousButton, [this] { PreviousTip(); });
    ButtonAssignment::Assign(*nextButton, [this] { NextTip(); });
    panelIndicatorsManager.Initialize(static_cast<int>(tips.size()));
}

// A left swipe does the same as the ">" button and a right swipe the same as "<", under the same
// swipingEnable lock.
void TipsManager::Start(SwipeManager& detector) {
    swipes_.push_back(detector.OnSwipeLeft.Subscribe([this] { NextTip(); }));
    swipes_.push_back(detector.OnSwipeRight.Subscribe([this] { PreviousTip(); }));
}

// Answers false while there is no loading screen to build under, so a later call can try again.
// Once root exists the list is not read again, even if it came out empty.
bool TipsManager::EnsureBuilt() {
    if (root) return true;
    SceneLoader* loader = SceneLoader::instance();
    if (!loader || !loader->TipsLoader().loadingScreen) return false;
    if (tips.empty()) tips = LoadTipLibrary();
    Build(*loader->TipsLoader().loadingScreen);
    return true;
}

// Sets the text at once and leaves the video to the caller. The index must lie inside the list, as
// it is not checked here; GetTipClip checks it first.
void TipsManager::ShowTip(int idx) {
    panelIndicatorsManager.SelectIndicator(idx);
    const TipDefinition& tip = tips[static_cast<std::size_t>(idx)];
    const std::string key = tip.KeyName();
    if (tipTitle) tipTitle->SetText(GameStateServices::Text("text.names." + key));
    if (tipDescription) tipDescription->SetText(GameStateServices::Text("text.descriptions." + key));
    Log::Info("Shown tip with id = " + key);
    lastTipIdx = idx;
    // The picture still belongs to the previous tip, so it is hidden until this tip's own clip is
    // prepared.
    hasVideo = false;
    ArrangeVideo();
}

// Makes the player on first use and keeps it across scenes. If its object has been destroyed all
// the same, the handle answers null; the raw pointer is then dropped before it can be used, and a
// new player is made.
engine::VideoPlayer* TipsManager::VideoPlayer() {
    if (videoObject_ && !videoObject_->Get()) {
        videoObject_.reset();
        videoPlayer = nullptr;
    }
    if (videoPlayer) return videoPlayer;
    videoObject_ = std::make_unique<engine::Handle<engine::GameObject>>(engine::GameObject::Create("TipVideoPlayer"));
    engine::DontDestroyOnLoad(*videoObject_);
    videoPlayer = videoObject_->Get()->AddComponent<engine::VideoPlayer>();
    // A tip's sound plays at the options' volume, as the menu's own sounds do.
    IMenuAudio& audio = GameStateServices::MenuAudio();
    // The two shares multiply: a main volume of 0.5 and a background volume of 0.8 give 0.4.
    videoPlayer->SetVolume(audio.MainVolume() * audio.BackgroundVolume(), audio.IsDeviceMuted());
    return videoPlayer;
}

// Shows the picture only when the clip is ready and a sprite was made from it. The text is first
// stretched back to its full area and then narrowed if needed, so the call can be repeated in
// either state.
void TipsManager::ArrangeVideo() {
    const bool shown = hasVideo && rawImage && rawImage->sprite;
    if (rawImage) rawImage->SetActive(shown);
    if (tipDescription) {
        tipDescription->Stretch(30, 20, 30, 70);
        // The clip on the left, the text beside it.
        if (shown) tipDescription->SetAnchors({0.42f, 0}, {1, 1});
    }
}

// Does nothing for a text-only tip. GetTipClip raises hasVideo only after ShowTip has stored the
// index, so lastTipIdx is a valid index here.
void TipsManager::PlayTipAnimation() {
    if (!hasVideo || !videoPlayer) return;
    videoPlayer->Play();
    Log::Info("Tip video playing: " + tips[static_cast<std::size_t>(lastTipIdx)].videoReference);
}

void TipsManager::PauseTipAnimation() {
    if (hasVideo && videoPlayer) videoPlayer->Pause();
}

// Shows the tip at idx, or picks one when idx is -1: the first tip the first time, and a random
// one after that. The text appears at once; the routine then goes on over several frames until the
// video is ready or given up.
engine::Routine TipsManager::GetTipClip(int idx) {
    EnsureBuilt();
    // No tip to show: drawing an index over an empty list would read past it.
    if (tips.empty()) {
        if (tipCanvasGroup) tipCanvasGroup->SetActive(false);
        co_return;
    }
    if (tipCanvasGroup) tipCanvasGroup->SetActive(true);
    if (idx == -1) {
        Config& config = Config::instance();
        if (!config.playerConfig.firstTipShown) {
            idx = 0;
            config.playerConfig.firstTipShown = true;
            // Saved straight away, so the next run already draws at random.
            config.SavePlayerConfig();
        } else {
            // Both ends of the draw count: with five tips last is 4 and the draw gives 0 to 4.
            const int last = static_cast<int>(tips.size()) - 1;
            if (randomRange) {
                idx = randomRange(0, last);
            } else {
                // Seeded like the incidents: a seeded run shows the same tips.
                static std::mt19937 random{IncidentsConfig::OwnDrawSeed()};
                idx = std::uniform_int_distribution<int>(0, last)(random);
            }
        }
    }
    // Also catches a randomRange result outside the list. The tip shown before then stays as it
    // was.
    if (idx < 0 || idx >= static_cast<int>(tips.size())) co_return;
    ShowTip(idx);
    // A copy, so it stays valid over the frames waited below.
    const std::string reference = tips[static_cast<std::size_t>(idx)].videoReference;
    if (reference.empty()) co_return;
    std::shared_ptr<engine::VideoClip> clip;
    // A null clip is thrown into the same handler as a failed load, so either way the reason is
    // logged and the tip keeps its text without a video.
    try {
        clip = engine::AddressableLoader<engine::VideoClip>::Load(reference);
        if (!clip) throw std::runtime_error("no clip at " + reference);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("break load video fail");
        co_return;
    }
    engine::VideoPlayer* player = VideoPlayer();
    player->Stop();
    player->clip = clip;
    // Cleared so that the texture read after the wait cannot be the previous clip's.
    player->targetTexture = nullptr;
    player->Prepare();
    // A clip that does not open is never prepared: the tip stays text only.
    for (int frame = 0; !player->isPrepared(); ++frame) {
        // Gives up after 301 waited frames, about five seconds at 60 frames a second; otherwise a
        // caller waiting on this routine could hang.
        if (frame > 300) {
            Log::Warning("Tip video not prepared: " + reference);
            co_return;
        }
        co_yield nullptr;
    }
    if (lastTipIdx != idx) co_return;  // another tip was shown meanwhile
    hasVideo = true;
    if (rawImage) {
        // With no texture the sprite stays null, and ArrangeVideo then keeps the picture hidden.
        rawImage->SetSprite(nullptr);
        if (const auto& texture = player->targetTexture)
            rawImage->SetSprite(engine::Sprite::Create(
                texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
        rawImage->preserveAspect = true;
        rawImage->color = engine::Color::White();
    }
    Log::Info("Tip video prepared: " + reference);
    ArrangeVideo();
}

// Leaves the clip paused on an early picture. It plays until about 0.13 seconds of the clip have
// passed; the limit of 120 frames ends the wait when the clip's time does not move.
engine::Routine TipsManager::ShowFirstFrame() {
    ArrangeVideo();
    if (!hasVideo || !videoPlayer) co_return;
    // A still of the clip's start: played to its second frame, then held.
    videoPlayer->Play();
    for (int frame = 0; videoPlayer->isPlaying() && videoPlayer->time() < 2.0 / 15 && frame < 120; ++frame)
        co_yield nullptr;
    videoPlayer->Pause();
}

// Unlocks the paging at once and lets the fade follow. It does not activate the group, so after
// HideSwitchingTipsButtons only ShowSwitchingTipsButtons brings the paging back.
engine::Routine TipsManager::ShowButtons() {
    if (!buttCanvasGroup) co_return;
    buttCanvasGroup->interactable = true;
    // The fade runs on its own: the scene's load, which follows, need not
    // wait a second for the buttons.
    std::weak_ptr<engine::Panel> group = buttCanvasGroup;
    engine::Routine fade = FadeCanvasGroup::Fade<engine::Panel>(group, 1.0f, 1.0f);
    // A given startRoutine comes first, then the shared runner; with neither, the group is made
    // opaque at once.
    if (startRoutine) startRoutine(std::move(fade));
    else if (RoutineRunner* runner = RoutineRunner::instance()) runner->StartRoutine(std::move(fade));
    else buttCanvasGroup->alpha = 1;
}

// Undoes what HideSwitchingTipsButtons set and, unlike ShowButtons, ends only when the fade is
// over.
engine::Routine TipsManager::ShowSwitchingTipsButtons() {
    if (!tipsSwitchingButtonsGroup) co_return;
    tipsSwitchingButtonsGroup->SetActive(true);
    tipsSwitchingButtonsGroup->interactable = true;
    std::weak_ptr<engine::Panel> group = tipsSwitchingButtonsGroup;
    engine::Routine fade = FadeCanvasGroup::Fade<engine::Panel>(group, 1.0f, 1.0f);
    co_yield fade;
}

// Builds the panel first if it can, so the paging can be hidden before any tip was shown. An
// exception is logged and not passed on. Alpha goes to 0 so that the next fade starts from
// nothing.
void TipsManager::HideSwitchingTipsButtons() {
    try {
        EnsureBuilt();
        if (!tipsSwitchingButtonsGroup) return;
        tipsSwitchingButtonsGroup->SetActive(false);
        tipsSwitchingButtonsGroup->interactable = false;
        tipsSwitchingButtonsGroup->alpha = 0;
    } catch (const std::exception& e) {
        Log::Error(std::string("HideSwitchingTipsButtons error ") + e.what());
    }
}

// With justLock the buttons stay visible but take no clicks; otherwise they also turn transparent.
void TipsManager::HideButtons(bool justLock) {
    if (!buttCanvasGroup) return;
    buttCanvasGroup->interactable = false;
    if (!justLock) buttCanvasGroup->alpha = 0;
}

// Asks the loading screen's own start button, not this panel's group; false without a loader or a
// button.
bool TipsManager::IsStartButtonCanvasGroupInteractable() const {
    SceneLoader* loader = SceneLoader::instance();
    return loader && loader->TipsLoader().startButton && loader->TipsLoader().startButton->interactable;
}

// Steps on and wraps round: with five tips, 4 is followed by 0. swipingEnable is lowered before
// the routine starts, so further clicks and swipes are ignored until ChangeTip raises it again.
void TipsManager::NextTip() {
    if (!swipingEnable || tips.empty()) return;
    const int count = static_cast<int>(tips.size());
    const int next = lastTipIdx + 1 >= count ? 0 : lastTipIdx + 1;
    swipingEnable = false;
    engine::Routine change = ChangeTip(next);
    if (startRoutine) startRoutine(std::move(change));
    else if (RoutineRunner* runner = RoutineRunner::instance()) runner->StartRoutine(std::move(change));
    else swipingEnable = true;
}

// The mirror of NextTip: with five tips, 0 is followed by 4.
void TipsManager::PreviousTip() {
    if (!swipingEnable || tips.empty()) return;
    const int count = static_cast<int>(tips.size());
    const int previous = lastTipIdx - 1 < 0 ? count - 1 : lastTipIdx - 1;
    swipingEnable = false;
    engine::Routine change = ChangeTip(previous);
    if (startRoutine) startRoutine(std::move(change));
    else if (RoutineRunner* runner = RoutineRunner::instance()) runner->StartRoutine(std::move(change));
    else swipingEnable = true;
}

// Swaps the tip while it is invisible. alphaFactor is a step per frame, not per second: 0.25 takes
// four frames from opaque to clear. It must be above zero, or neither loop would end.
engine::Routine TipsManager::ChangeTip(int idx) {
    if (previousButton) previousButton->interactable = false;
    if (nextButton) nextButton->interactable = false;
    while (tipCanvasGroup && tipCanvasGroup->alpha > 0) {
        tipCanvasGroup->alpha = std::max(0.0f, tipCanvasGroup->alpha - alphaFactor);
        co_yield nullptr;
    }
    // Waits for the whole of GetTipClip, so the panel stays clear while a clip is prepared and
    // text and picture fade in together.
    co_yield GetTipClip(idx);
    ArrangeVideo();
    PlayTipAnimation();
    while (tipCanvasGroup && tipCanvasGroup->alpha < 1) {
        tipCanvasGroup->alpha = std::min(1.0f, tipCanvasGroup->alpha + alphaFactor);
        co_yield nullptr;
    }
    if (previousButton) previousButton->interactable = true;
    if (nextButton) nextButton->interactable = true;
    // Raised last, after the fade in, so two changes never work on the same alpha at once.
    swipingEnable = true;
}
