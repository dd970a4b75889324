#pragma once
// Answers cut-scene requests. The gameplay scene's runner holds one
// cut-scene object per packaged timeline ("Cutscenes/<name>.json"); a request
// for one of them plays it: its tracks move and shake the map camera and type
// its subtitles, and its after-end action runs when it ends. A request
// nothing can play (no runner in the scene, no such timeline, or the
// player's cut-scene option off) is declined with a warning and its
// after-end action runs at once, so scripted content that waits goes on.
// The requests are static: they need no runner in the scene.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/updates/SceneSingleton.h"
#include "services/timeline/Timeline.h"

namespace engine {
class Canvas;
class Image;
class Material;
class Panel;
class Text;
class Widget;
}  // namespace engine

// On each cut-scene object: the operator-screen pictures and the subtitle
// line of the command-centre set. Nothing here initialises them; the packaged
// timelines bind the runner's own subtitle line.
class CommonCutscene : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Image>> operatorScreenImages;
    std::shared_ptr<engine::Text> subtitleText;  // may be absent
};

class Cutscenes : public SceneSingleton<Cutscenes> {
public:
    static constexpr const char* kCanvasName = "CutsceneCanvas";
    static constexpr int kSortingOrder = 900;
    // The names the packaged timelines bind their tracks to.
    static constexpr const char* kSubtitleBinding = "Subtitle";
    static constexpr const char* kCameraBinding = "Camera";
    static constexpr const char* kShakeReference = "CameraShake";
    static constexpr const char* kSoundBinding = "Sound";
    static constexpr const char* kFinalScreenBinding = "FinalScreen";

    // A runner with a cut-scene object for each packaged timeline, in the
    // active scene.
    static Cutscenes* Create();
    // The subtitle line of the cut-scenes and the videos: white, centred,
    // over the lower part of the screen, hidden until a line is due.
    static std::shared_ptr<engine::Text> AddSubtitleLine(engine::Widget& parent);

    // Logs the request and answers it (RunCutsceneDoOnlyAction).
    static void RunCutscene(const std::string& name, const std::function<void()>& afterCutsceneEnd, bool force);
    // Plays the cut-scene when the scene's runner has it, else declines it:
    // warns and runs afterCutsceneEnd (when given) before returning. Answers true.
    static bool RunCutsceneDoOnlyAction(const std::string& name, const std::function<void()>& afterCutsceneEnd,
                                        bool force);
    // True exactly while runningCutscene names one.
    static bool IsCutsceneRunning();
    // Ends the running cut-scene (its after-end action runs); with none running it does nothing.
    static void EndCutscene();

    static inline std::string runningCutscene;
    // Set by the console's optimisation switch; nothing reads it.
    static inline bool OptymalizationExpirementalTurnOffObject = false;

    // The command-centre set's camera (its object stays inactive) and the
    // operator screen's material: settings nothing here plays.
    engine::Handle<engine::GameObject> commandCenterCamera;
    std::shared_ptr<engine::Material> operatorScreenMaterial;
    // The parent of the cut-scene objects, each named like its cut-scene.
    engine::Handle<engine::GameObject> cutscenesCatalog;
    // Every audio source below the runner, collected at set-up.
    std::vector<TimelineAudioSource*> audioSources;
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Text> subtitleText;
    // Shown under a subtitle that shows a line, fitted to its letters.
    std::shared_ptr<engine::Panel> subtitleBacking;
    // Dims the view from a trigger's "darken" until the cut-scene ends.
    std::shared_ptr<engine::Image> shade;
    static constexpr const char* kDarkenAction = "darken";

    // The audio sources' volume: main × background.
    void OnAudioVolumeChanged();

    // Dims the view until the playing cut-scene ends.
    void Darken();

    // The cut-scene object of a name, or null.
    engine::GameObject* CutsceneObject(const std::string& name) const;

    void LateUpdate() override;
    void FitSubtitleBacking();
    void OnDestroy() override;

protected:
    void InitializeSingleton() override;

private:
    bool Play(const std::string& name, std::function<void()> afterEnd);
    void Finish();
    void DriveCamera();
    // The cut-scene camera's lens blur on the map camera's picture while it
    // plays (none: taken off).
    void DrawDepthOfField(PlayableDirector* director, const std::string& name);
    bool lensBlurring_ = false;

    // Arms a cut-scene's triggers again: each fires once a play.
    static void ArmTriggers(engine::GameObject& cutscene);
    // A cut-scene's props ("props" in its file): made anew for each play,
    // named as the player's references for its tracks (a destroy track
    // removes one); what is left of them goes at its end.
    void MakeProps(const std::string& name, PlayableDirector& director);
    void RemoveProps(PlayableDirector& director);
    std::map<std::string, std::vector<std::string>> props_;

    engine::Handle<PlayableDirector> playing_;
    engine::Handle<engine::GameObject> cameraPoint_;
    std::function<void()> afterEnd_;
    engine::Vector3 cameraRest_;
    bool cameraHeld_ = false, cameraWasDisabled_ = false;
    // What the last cut-scene did, for its end line.
    float travelled_ = 0, shaken_ = 0;
    bool darkened_ = false;
    engine::Vector3 lastOffset_;
    std::set<std::string> soundsPlayed_;
    engine::Subscription mainVolume_, backgroundVolume_, stopped_;
};
