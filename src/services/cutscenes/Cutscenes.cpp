/*
 * Builds the cut-scenes from their packaged documents and plays them one at a time. Create makes
 * an inactive object for each usable document, with its director, camera point, sound and
 * bindings, and one canvas they share. Play takes hold of the map camera and starts a director;
 * while it runs, LateUpdate passes the camera point's movement and the lens blur on to the map
 * camera. The director's stopped event leads to Finish, which puts camera and canvas back and
 * calls the after-end action last. A non-empty static runningCutscene is what marks a cut-scene as
 * running.
 */
#include "services/cutscenes/Cutscenes.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "city/view/MapCamera.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/render/ShaderEffects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/serialization/Json.h"
#include "services/lastduty/LastDutyFinalCanvas.h"
#include "services/media/AudioClipLoader.h"
#include "services/timeline/TimelineComponents.h"
#include "services/timeline/Tracks.h"

using engine::Log;

namespace {

// The camera set-up of a cut-scene document: the path its camera walks
// (offsets from where the map camera stands), its steps and their bob.
void SetUpCamera(const nlohmann::json& document, WalkDollyController& walk) {
    const nlohmann::json camera = document.value("camera", nlohmann::json::object());
    // A point must be exactly three numbers; others are skipped without a message, so [1, 2]
    // simply shortens the path.
    if (camera.contains("path") && camera["path"].is_array())
        for (const nlohmann::json& point : camera["path"])
            if (point.is_array() && point.size() == 3 && point[0].is_number() && point[1].is_number() &&
                point[2].is_number())
                walk.path.points.push_back({point[0].get<float>(), point[1].get<float>(), point[2].get<float>()});
    walk.StepsCount = camera.value("steps", 1);
    walk.WalkAmplitude = camera.value("walkAmplitude", 0.0f);
    if (camera.contains("stepProfile") && camera["stepProfile"].is_array()) {
        // A given profile replaces the default keys rather than adding to them.
        walk.StepProfile.keys.clear();
        for (const nlohmann::json& key : camera["stepProfile"])
            if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
                walk.StepProfile.keys.push_back({key[0].get<float>(), key[1].get<float>()});
    }
}

// "depthOfField" turns the lens blur on with the values it gives.
void SetUpDepthOfField(const nlohmann::json& document, DepthOfFieldSettings& lens) {
    // A missing key yields null, which is not an object, so the lens is left as it was. Within the
    // object, a missing value keeps the one the profile already has.
    const nlohmann::json settings = document.value("depthOfField", nlohmann::json());
    if (!settings.is_object()) return;
    lens.enabled = true;
    lens.focusDistance = settings.value("focusDistance", lens.focusDistance);
    lens.aperture = settings.value("aperture", lens.aperture);
    lens.focalLength = settings.value("focalLength", lens.focalLength);
    lens.kernelSize = settings.value("kernelSize", lens.kernelSize);
}

// Null when there is no camera manager or its game camera is of another kind; the callers check
// for it, and a cut-scene then plays without moving the map camera.
CityMapCamera* GameMapCamera() {
    CameraManager* cameras = CameraManager::instance();
    return cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
}

}  // namespace

std::shared_ptr<engine::Text> Cutscenes::AddSubtitleLine(engine::Widget& parent) {
    auto subtitle = parent.AddChild<engine::Text>("Subtitle");
    // The line spans the middle 70% of its parent's width: on a parent 1920 wide it runs from 288
    // to 1632, so it is 1344 wide. It starts hidden, and Play shows it.
    subtitle->SetAnchors({0.15f, 0}, {0.85f, 0});
    subtitle->SetPivot({0.5f, 0});
    subtitle->SetAnchoredPosition({0, 150});
    subtitle->SetSizeDelta({0, 90});
    subtitle->SetFontSize(28);
    subtitle->alignment = engine::TextAnchor::MiddleCenter;
    subtitle->color = engine::Color::White();
    subtitle->raycastTarget = false;
    subtitle->SetActive(false);
    return subtitle;
}

Cutscenes* Cutscenes::Create() {
    // Done before the packaged timelines are read below, so that they can use the game's own track
    // types.
    RegisterGameTrackTypes();
    auto root = engine::GameObject::Create("Cutscenes");
    // The objects exist before the runner's creation step, which checks them.
    root->SetActive(false);
    auto* runner = root->AddComponent<Cutscenes>();
    // The canvas is made by the UI system and is not a child of the root object, which is why
    // OnDestroy has to remove it separately.
    runner->canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    // The canvas children are added from back to front: shade, vignette, subtitle backing,
    // subtitle. Changing the order changes what covers what.
    auto shade = runner->canvas->AddChild<engine::Image>("Shade");
    shade->Stretch();
    shade->color = engine::Color{0.02f, 0.03f, 0.08f, 0.6f};
    shade->raycastTarget = false;
    shade->SetActive(false);
    runner->shade = shade;
    // The cut-scene cameras' vignette, under the subtitle.
    auto vignette = runner->canvas->AddChild<engine::Image>("Vignette");
    vignette->Stretch();
    vignette->raycastTarget = false;
    vignette->SetActive(false);
    // A dark band under the subtitle's letters, sized to them each frame:
    // white letters over the light map would not read.
    auto backing = runner->canvas->AddChild<engine::Panel>("SubtitleBacking");
    backing->SetAnchors({0, 0}, {0, 0});
    backing->SetPivot({0.5f, 0.5f});
    backing->color = engine::Color{0.02f, 0.03f, 0.08f, 0.75f};
    backing->raycastTarget = false;
    backing->SetActive(false);
    runner->subtitleBacking = backing;
    auto subtitle = AddSubtitleLine(*runner->canvas);
    runner->subtitleText = subtitle;

    auto commandCenter = engine::GameObject::Create("CommandCenterCamera", root->transform());
    commandCenter->SetActive(false);
    runner->commandCenterCamera = commandCenter;
    auto catalog = engine::GameObject::Create("CutscenesCatalog", root->transform());
    runner->cutscenesCatalog = catalog;
    // The document's name becomes the name of its object and the key of its props, and
    // CutsceneObject finds it by that name later. A document left out here makes Play return false
    // for its name, and the caller's after-end action then runs at once.
    for (const std::string& name : engine::Resources::ListTexts("Cutscenes")) {
        std::string error;
        std::shared_ptr<TimelineAsset> timeline = TimelineAsset::Packaged(name, &error);
        if (!timeline) {
            Log::Warning(fmt::format("Cutscene {0} is left out: {1}", name, error));
            continue;
        }
        // The same text is parsed a second time for the keys that set up objects here, such as
        // camera, props and triggers; the false argument makes the parser report bad text without
        // throwing.
        const nlohmann::json document =
            nlohmann::json::parse(engine::Resources::LoadText("Cutscenes/" + name).value_or("{}"), nullptr, false);
        auto object = engine::GameObject::Create(name, catalog->transform());
        object->SetActive(false);
        object->AddComponent<CommonCutscene>();
        auto* director = object->AddComponent<PlayableDirector>();
        director->playableAsset = timeline;
        auto camera = engine::GameObject::Create(kCameraBinding, object->transform());
        auto* walk = camera->AddComponent<WalkDollyController>();
        SetUpCamera(document, *walk);
        auto* layer = camera->AddComponent<PostProcessLayer>();
        SetUpDepthOfField(document, layer->profile->depthOfField);
        camera->AddComponent<AnimatablePostProcess>()->overlay = vignette;
        // A child of the camera object, so its world position contains the walk along the path
        // plus its own shake. DriveCamera reads both from this one object.
        auto shake = engine::GameObject::Create(kShakeReference, camera->transform());
        auto sound = engine::GameObject::Create(kSoundBinding, object->transform());
        auto* audio = sound->AddComponent<TimelineAudioSource>();
        // One subtitle line serves the whole catalog, which works because only one cut-scene plays
        // at a time.
        director->namedBindings[kSubtitleBinding].text = subtitle;
        director->namedBindings[kCameraBinding].object = camera;
        director->namedBindings[kSoundBinding].audio = engine::Handle<TimelineAudioSource>(audio);
        director->references[kShakeReference] = shake;
        // The closing screen of the story, and its sound read from its own file.
        if (document.value("finalScreen", false)) {
            LastDutyFinalCanvas* final = LastDutyFinalCanvas::Create(object.Get(), true);
            director->namedBindings[kFinalScreenBinding].object = final->gameObject();
        }
        if (document.value("streamedSound", false)) object->AddComponent<AudioClipLoader>()->director = director;
        // Only the names are kept here; MakeProps creates the objects anew for each run.
        if (document.contains("props") && document["props"].is_array())
            for (const nlohmann::json& prop : document["props"])
                if (prop.is_string() && !prop.get<std::string>().empty()) runner->props_[name].push_back(prop);
        // Triggers: an activation clip switches the named holder on, and its
        // activator fires the trigger's action once.
        if (document.contains("triggers") && document["triggers"].is_array())
            for (const nlohmann::json& entry : document["triggers"]) {
                const std::string trigger = entry.is_object() ? entry.value("name", std::string()) : std::string();
                if (trigger.empty()) continue;
                auto holder = engine::GameObject::Create(trigger, object->transform());
                holder->SetActive(false);
                auto fire = engine::GameObject::Create(trigger, holder->transform());
                auto* activator = fire->AddComponent<TimelineActivator>();
                const std::string action = entry.value("action", std::string());
                if (action == kDarkenAction)
                    activator->OnActivate = [runner] { runner->Darken(); };
                else if (!action.empty())
                    Log::Warning(fmt::format("Cutscene {0}: trigger {1} has an unknown action {2}", name, trigger, action));
                // The holder is bound even when its action is empty or unknown, so the timeline
                // still finds an object to switch and the trigger just does nothing.
                director->namedBindings[trigger].object = holder;
            }
    }
    root->SetActive(true);
    return runner;
}

void Cutscenes::InitializeSingleton() {
    // The cut-scene objects are still inactive at this point, so the search has to include
    // inactive ones. The list is not refilled later, and volume changes reach only the sources
    // found here.
    audioSources = gameObject()->GetComponentsInChildren<TimelineAudioSource>(true);
    // Every audio output of a cut-scene must sound through one of the runner's sources.
    for (PlayableDirector* director : gameObject()->GetComponentsInChildren<PlayableDirector>(true)) {
        if (!director->playableAsset) continue;
        for (const auto& track : director->playableAsset->tracks) {
            if (track->bindingType() != TrackAsset::BindingType::Audio) continue;
            TimelineAudioSource* bound = director->GetGenericBinding(track.get()).audio.Get();
            // A wrong binding is only logged; the cut-scene stays in the catalog and can still be
            // played.
            if (!bound || std::find(audioSources.begin(), audioSources.end(), bound) == audioSources.end())
                Log::Error(fmt::format("Cutscene {0}: audio track {1} is not bound to a source of the cut-scenes",
                                       director->name(), track->name));
        }
    }
    mainVolume_ = AudioMixer::MainVolumeChanged.Subscribe([this] { OnAudioVolumeChanged(); });
    backgroundVolume_ = AudioMixer::BackgroundVolumeChanged.Subscribe([this] { OnAudioVolumeChanged(); });
    // The events report changes only, so the starting volume is set by a direct call.
    OnAudioVolumeChanged();
}

void Cutscenes::OnAudioVolumeChanged() {
    // The two settings multiply: main 0.5 and background 0.4 give a source volume of 0.2.
    for (TimelineAudioSource* audio : audioSources) audio->source.SetVolume(AudioMixer::main() * AudioMixer::background());
}

// Searches the catalog's direct children only, and gives null for an unknown name or when the
// catalog is gone.
engine::GameObject* Cutscenes::CutsceneObject(const std::string& name) const {
    engine::GameObject* catalog = cutscenesCatalog.Get();
    if (!catalog) return nullptr;
    for (engine::Transform* child : catalog->transform()->children())
        if (child->gameObject()->name == name) return child->gameObject();
    return nullptr;
}

void Cutscenes::RunCutscene(const std::string& name, const std::function<void()>& afterCutsceneEnd, bool force) {
    Log::Info("run cutscene name=" + name);
    RunCutsceneDoOnlyAction(name, afterCutsceneEnd, force);
}

bool Cutscenes::RunCutsceneDoOnlyAction(const std::string& name, const std::function<void()>& afterCutsceneEnd,
                                        bool /*force*/) {
    Cutscenes* runner = instance();
    // Play is asked last, so with the setting off nothing is touched. The warning below therefore
    // covers three cases: no runner, the setting off, or a name that cannot be played.
    if (runner && Config::instance().playerConfig.options.gameplay.runCutscenes && runner->Play(name, afterCutsceneEnd))
        return true;
    Log::Warning(fmt::format("Not running cutscene '{0}', because config", name));
    // Either Play has stored the action for Finish or it runs here, so code waiting for the
    // cut-scene goes on in both cases; an empty action is allowed.
    if (afterCutsceneEnd) afterCutsceneEnd();
    return true;
}

bool Cutscenes::IsCutsceneRunning() { return !runningCutscene.empty(); }

void Cutscenes::EndCutscene() {
    if (!IsCutsceneRunning()) return;
    Cutscenes* runner = instance();
    // Stopping the director raises the event Finish is subscribed to, and Finish does the
    // clean-up. Without a director nothing would raise it, so the name is cleared by hand to keep
    // IsCutsceneRunning from staying true.
    if (PlayableDirector* director = runner ? runner->playing_.Get() : nullptr)
        director->Stop();
    else
        runningCutscene.clear();
}

bool Cutscenes::Play(const std::string& name, std::function<void()> afterEnd) {
    engine::GameObject* object = CutsceneObject(name);
    PlayableDirector* director = object ? object->GetComponent<PlayableDirector>() : nullptr;
    // Refused before any state changes: an unknown name leaves a running cut-scene playing, and
    // the caller still has its own copy of the after-end action to run.
    if (!director) return false;
    // One at a time: a new request ends the one playing (its after-end runs).
    EndCutscene();
    // Must follow EndCutscene, because Finish clears the running name and uses up afterEnd_; set
    // earlier, both would be lost.
    runningCutscene = name;
    afterEnd_ = std::move(afterEnd);
    // These totals and the list of sounds only feed the log line in Finish.
    travelled_ = shaken_ = 0;
    lastOffset_ = {};
    soundsPlayed_.clear();
    cameraPoint_ = engine::Handle<engine::GameObject>(director->ResolveReference(kShakeReference));
    if (CityMapCamera* camera = GameMapCamera()) {
        cameraHeld_ = true;
        cameraRest_ = camera->transform()->localPosition();
        // The earlier state is remembered instead of assumed: if something else had already
        // disabled moving, Finish leaves it disabled.
        cameraWasDisabled_ = camera->DisableMoving();
        camera->SetDisableMoving(true);
    }
    if (subtitleText) {
        subtitleText->SetText("");
        subtitleText->SetActive(true);
    }
    darkened_ = false;
    if (shade) shade->SetActive(false);
    // Done on every run, while the cut-scene's object is not yet switched on.
    ArmTriggers(*object);
    playing_ = engine::Handle<PlayableDirector>(director);
    // Subscribed before the director plays, so a stop raised right at the start still reaches
    // Finish.
    stopped_ = director->stopped.Subscribe([this] { Finish(); });
    Log::Info(fmt::format("Cutscene {0} plays", name));
    object->SetActive(true);
    // The props have to be among the director's references before it plays, since the timeline
    // looks them up there.
    MakeProps(name, *director);
    director->Play();
    return true;
}

void Cutscenes::ArmTriggers(engine::GameObject& cutscene) {
    // Switches on the activator's object, not the holder around it, so the activator becomes
    // active in the scene only once the timeline switches its holder on.
    for (engine::Transform* holder : cutscene.transform()->children())
        for (engine::Transform* child : holder->children())
            if (child->gameObject()->GetComponent<TimelineActivator>()) child->gameObject()->SetActive(true);
}

void Cutscenes::MakeProps(const std::string& name, PlayableDirector& director) {
    const auto found = props_.find(name);
    if (found == props_.end()) return;
    // Clears what an earlier run may have left, so that no old prop stays behind when its
    // reference is overwritten.
    RemoveProps(director);
    for (const std::string& prop : found->second) {
        director.references[prop] = engine::GameObject::Create(prop, director.transform());
    }
}

void Cutscenes::RemoveProps(PlayableDirector& director) {
    // Finds the list by the director's name, which equals the cut-scene's name because Create
    // names the object after its document.
    const auto found = props_.find(director.name());
    if (found == props_.end()) return;
    for (const std::string& prop : found->second) {
        const auto reference = director.references.find(prop);
        if (reference == director.references.end()) continue;
        // The prop may already be gone by now; its reference is erased either way, so the next run
        // starts without stale entries.
        if (engine::GameObject* object = reference->second.Get()) engine::Object::Destroy(object);
        director.references.erase(reference);
    }
}

void Cutscenes::Darken() {
    // Acts once in a run: Play resets the flag, and a trigger firing after the end is ignored. The
    // shade then stays until Finish hides it.
    if (!IsCutsceneRunning() || darkened_) return;
    darkened_ = true;
    if (shade) shade->SetActive(true);
    Log::Info(fmt::format("Cutscene {0} darkens the view", runningCutscene));
}

void Cutscenes::DriveCamera() {
    engine::GameObject* point = cameraPoint_.Get();
    CityMapCamera* camera = GameMapCamera();
    if (!point || !camera || !cameraHeld_) return;
    const engine::Vector3 offset = point->transform()->position();
    // Adds the path's length piece by piece: a move from (0, 0, 0) to (3, 0, 4) adds 5.
    travelled_ += engine::Vector3::Distance(offset, lastOffset_);
    // Sums the distance from the resting point in every frame, not the change between frames: a
    // steady shake offset of 0.2 over ten frames adds up to 2.
    if (engine::Transform* shake = point->transform()) shaken_ += shake->localPosition().Magnitude();
    lastOffset_ = offset;
    // Always counted from the stored rest position, so offsets do not pile up: a rest of (10, 50,
    // 10) and an offset of (0, 0, 3) give (10, 50, 13) however many frames pass.
    camera->transform()->SetLocalPosition(cameraRest_ + offset);
}

// Sets the map camera's blur from the lens of the director's bound camera object. A null director
// means no lens, which is how Finish and OnDestroy switch the blur off.
void Cutscenes::DrawDepthOfField(PlayableDirector* director, const std::string& name) {
    CityMapCamera* camera = GameMapCamera();
    if (!camera || !camera->DrawnCamera()) return;
    std::optional<engine::CameraBlurPass> blur;
    engine::GameObject* lensObject = nullptr;
    if (director) {
        const auto bound = director->namedBindings.find(kCameraBinding);
        lensObject = bound != director->namedBindings.end() ? bound->second.object.Get() : nullptr;
    }
    const PostProcessLayer* layer = lensObject ? lensObject->GetComponent<PostProcessLayer>() : nullptr;
    // The map camera looks down on the map: its subject lies at its height.
    if (layer && layer->enabled() && layer->profile)
        blur = DepthOfFieldBlur(layer->profile->depthOfField, camera->transform()->position().y, engine::Screen::height());
    const bool drawn = blur.has_value();
    // With no blur now and none before, the camera is left alone. While blurred it gets the new
    // values on each call, and when the blur ends it gets one empty value that removes it; the log
    // speaks only on a change.
    if (!drawn && !lensBlurring_) return;
    if (drawn != lensBlurring_)
        Log::Info(drawn ? fmt::format("Cutscene {0} falls out of focus (subject at {1:.1f}, blur {2:.1f} px)",
                                      name, camera->transform()->position().y, blur->radius)
                        : fmt::format("Cutscene {0} back in focus", name));
    lensBlurring_ = drawn;
    engine::SetCameraBlur(camera->DrawnCamera(), blur);
}

void Cutscenes::FitSubtitleBacking() {
    if (!subtitleBacking) return;
    // Tests the parsed text, so a subtitle of nothing but spaces or line breaks shows no empty
    // band.
    const bool shown = subtitleText && subtitleText->activeSelf() &&
                       subtitleText->GetParsedText().find_first_not_of(" \n\t") != std::string::npos;
    subtitleBacking->SetActive(shown);
    if (!shown) return;
    const engine::TextLayout& letters = subtitleText->layout();
    const engine::Rect line = subtitleText->canvasRect();
    // The backing is anchored at the canvas corner with its pivot in its centre, so it needs the
    // line's centre: x 288 and width 1344 give 288 + 672 = 960.
    subtitleBacking->SetAnchoredPosition({line.x + line.width * 0.5f, line.y + line.height * 0.5f});
    // Letters wider than the line are capped at its width before the margin is added: 600 wide in
    // a line of 1344 gives 632, while 1500 gives 1376.
    subtitleBacking->SetSizeDelta({std::min(letters.width, line.width) + 32, letters.height + 14});
}

void Cutscenes::LateUpdate() {
    // Comes before the early return, so the band also disappears in the frames after a cut-scene
    // has ended.
    FitSubtitleBacking();
    PlayableDirector* director = playing_.Get();
    if (!director || !IsCutsceneRunning()) return;
    // The camera moves first, because the blur is worked out from its height in this frame.
    DriveCamera();
    DrawDepthOfField(director, runningCutscene);
    // Sounds are noted by looking at the sources in each frame; a name seen in many frames is kept
    // once.
    for (TimelineAudioSource* audio : director->gameObject()->GetComponentsInChildren<TimelineAudioSource>())
        if (audio->source.isPlaying() && audio->source.clip) soundsPlayed_.insert(audio->source.clip->name);
}

void Cutscenes::Finish() {
    stopped_.Disconnect();
    // Copied because the static name is cleared next, while the log lines below still need it.
    const std::string name = runningCutscene;
    runningCutscene.clear();
    PlayableDirector* director = playing_.Get();
    // The running state is cleared before the clean-up, so IsCutsceneRunning is already false for
    // whatever the steps below set off.
    playing_ = nullptr;
    if (director) {
        RemoveProps(*director);
        director->gameObject()->SetActive(false);
    }
    const std::string subtitle = subtitleText ? subtitleText->text : std::string();
    if (subtitleText) subtitleText->SetActive(false);
    if (shade) shade->SetActive(false);
    if (CityMapCamera* camera = GameMapCamera(); camera && cameraHeld_) {
        // Back to the exact rest position first, then moving is returned to the state it had
        // before Play.
        camera->transform()->SetLocalPosition(cameraRest_);
        camera->SetDisableMoving(cameraWasDisabled_);
    }
    cameraHeld_ = false;
    std::string sounds;
    for (const std::string& sound : soundsPlayed_) sounds += (sounds.empty() ? "" : ", ") + sound;
    Log::Info(fmt::format("Cutscene {0} ended: the camera travelled {1:.1f} and shook {2:.1f}, subtitle \"{3}\", sounds [{4}]",
                          name, travelled_, shaken_, subtitle, sounds));
    // The lens goes with the cut-scene, before whatever comes after it.
    DrawDepthOfField(nullptr, name);
    // Moved to a local and cleared before the call, because the action may start another
    // cut-scene. Its Play stores a new afterEnd_, which clearing afterwards would wipe out.
    std::function<void()> after = std::move(afterEnd_);
    afterEnd_ = nullptr;
    if (after) after();
}

void Cutscenes::OnDestroy() {
    // The running name is static and shared, so only the registered runner may clear it; another
    // one being destroyed must not end its cut-scene.
    if (IsRegisteredInstance()) {
        DrawDepthOfField(nullptr, runningCutscene);
        stopped_.Disconnect();
        runningCutscene.clear();
        // The waiting action is dropped without being called, unlike at a normal end through
        // Finish.
        afterEnd_ = nullptr;
        if (CityMapCamera* camera = GameMapCamera(); camera && cameraHeld_) camera->SetDisableMoving(cameraWasDisabled_);
    }
    mainVolume_.Disconnect();
    backgroundVolume_.Disconnect();
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
    SceneSingleton<Cutscenes>::OnDestroy();
}
