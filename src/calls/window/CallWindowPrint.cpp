// Printing a call's lines into the transcript while their voices play, the
// skip control, the background sounds with their cross-fade, volumes, the
// device's mute and the escape menu's pause, and the per-frame step.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/state/GameStateServices.h"
#include "app/audio/AudioMixer.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallFiles.h"
#include "calls/window/CallLineText.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/assets/ResourcesLoader.h"

using engine::Log;
using Speaker = ConversationElement::SpeakerType;

namespace {

bool QuickQuotes() { return Config::instance().playerConfig.quickQuotes; }

// Byte length of the first n characters (UTF-8) of s.
std::size_t PrefixBytes(const std::string& s, std::size_t n) {
    // Each round takes one lead byte plus its continuation bytes (10xxxxxx), so the cut never
    // falls inside a character. For the bytes 6E C3 A9 21 and n = 2, i goes to 1, then over C3 and
    // A9 to 3. An n beyond the character count gives the whole size.
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}

// Counts the bytes that start a character. It has to agree with PrefixBytes, since the typing
// stops at this count and must then have shown the whole line.
std::size_t CharCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

float CallWindow::CallerCaptionDelay() const { return DevSection<IncidentsConfig>().delayForCallerCaptionSec; }

void CallWindow::ShowTranscript(const std::string& text) {
    // The window's end empties it; the panel keeps the finished call's text.
    if (!text.empty()) CallWindowServices::Screens().ShowTranscript(text);
    // wholeDialogue is not touched here: callers pass it with a partial line added, and the typing
    // routines read the widget's text back once the line is done.
    if (!dialogueText) return;
    dialogueText->SetText(text);
    if (callTextScroll) callTextScroll->SetVerticalNormalizedPosition(0);
}

// Caller lines are stored with their colour tag closed after the newline, hence the check for both
// endings; without it a blank line would follow each caller line. An empty transcript stays empty.
void CallWindow::EndTranscriptWithBreak() {
    if (!wholeDialogue.empty() && !wholeDialogue.ends_with("\n</color>") && !wholeDialogue.ends_with("\n"))
        wholeDialogue += "\n";
    ShowTranscript(wholeDialogue);
    if (currentConv) currentConv->text = wholeDialogue;
}

// The clip gives only its length here, to pace the typing; SetDialogueAudio starts the voice.
// Placeholders are replaced first, so the pacing counts the characters really shown.
void CallWindow::PrintText(std::string text, Speaker speaker, std::shared_ptr<engine::AudioClip> clip, bool registerLine) {
    ICallWindowIncidents& incidents = CallWindowServices::Incidents();
    const std::string address = currentConv ? incidents.CallerAddress(*currentConv) : std::string();
    const std::optional<float> coast = currentConv ? incidents.CallerCoastDistanceMeters(*currentConv) : std::nullopt;
    text = CallLineText::ReplacePlaceholders(std::move(text), address, coast);
    std::string line = "-" + text + "\n";
    if (speaker == Speaker::REDIRECTED) line = "\n" + line;
    const float timeToType = clip ? clip->length() : 0.0f;
    // Only one routine may write the transcript. Text that the stopped one had shown but not yet
    // added to wholeDialogue is dropped, because the next routine starts again from wholeDialogue.
    if (typingRoutine) StopRoutine(typingRoutine);
    std::optional<std::vector<TimedSegment>> segments;
    if (line.find("[[") != std::string::npos && line.find("]]") != std::string::npos)
        segments = CallLineText::SplitTimeMarks(line, timeToType);
    // A line without time marks, or whose marks give no segments, is typed evenly over the clip
    // instead.
    if (segments && !segments->empty())
        typingRoutine = StartRoutine(TypeOutDialogueLine2(std::move(*segments), speaker, registerLine));
    else
        typingRoutine = StartRoutine(TypeOutDialogueLine(std::move(line), speaker, timeToType, registerLine));
}

// Types a line at an even pace, then adds it to wholeDialogue and calls PrintFinish. The line is
// taken by value because the routine goes on after PrintText has returned, when a reference would
// dangle.
engine::Routine CallWindow::TypeOutDialogueLine(std::string line, Speaker speaker, float timeToType, bool registerLine) {
    // Undoes an earlier skip, so a skip lasts for one line only.
    multiPlayerTextPrint = 1;
    dialogueAudioSource.SetPitch(1);
    const std::size_t chars = CharCount(line);
    // Asked again on every frame, so a skip takes hold in the middle of a line. With 40 characters
    // and a 4 second clip a character takes 0.1 s; at speed 5 it takes 0.02 s. Without a clip
    // length timePerChar sets the pace.
    auto timePerCharNow = [&] {
        if (timeToType != 0 && chars > 0) return timeToType / static_cast<float>(chars) / multiPlayerTextPrint;
        return timePerChar / multiPlayerTextPrint;
    };
    EndTranscriptWithBreak();
    const bool quick = QuickQuotes();
    const bool caller = speaker == Speaker::CALLLER;
    const std::string open = "<color=" + color + ">", close = "</color>";
    // Closes the colour tag at every step, so a half-typed caller line is still complete markup.
    auto show = [&](std::size_t n) {
        const std::string part = line.substr(0, PrefixBytes(line, n));
        ShowTranscript(wholeDialogue + (caller ? open + part + close : part));
    };
    // Redirected lines appear whole, with no typing, pause or wait for a voice.
    if (speaker == Speaker::REDIRECTED) {
        show(chars);
        wholeDialogue = dialogueText->text;
        if (currentConv) currentConv->text = wholeDialogue;
        PrintFinish(registerLine, speaker);
        co_return;
    }
    // The wait's length is fixed when it begins, so a skip pressed meanwhile speeds up only the
    // typing after it.
    if (caller && !quick && CallerCaptionDelay() > 0 && multiPlayerTextPrint == 1)
        co_yield engine::WaitForSeconds(CallerCaptionDelay());
    std::size_t n = 0;
    // A time far in the past makes the first character due at once.
    double last = engine::Time::timeAsDouble() - 1e9;
    if (quick && chars > 0) {
        // All but the last character at once; the last follows in the next step.
        n = chars - 1;
        show(n);
        co_yield nullptr;
    }
    // Both checks run before each character: the pause holds the typing in place, while a call
    // that ended or stopped rolling leaves the routine without storing the line or calling
    // PrintFinish.
    while (n < chars) {
        while (gameStopped) co_yield nullptr;
        if (!currentConv || !currentConv->rolling) co_return;
        const double now = engine::Time::timeAsDouble();
        // At most one character appears per frame and the overshoot is not carried over. With
        // frames of 0.02 s and 0.05 s per character, one comes every 0.06 s, so the text can end
        // after its voice.
        if (now - last >= timePerCharNow() - 1e-6) {
            ++n;
            show(n);
            last = now;
        }
        if (n < chars) co_yield nullptr;
    }
    // Reading time of seven characters at the current speed: 0.7 s at 0.1 s each.
    co_yield engine::WaitForSeconds(7 * timePerCharNow());
    // Keeps the next line from cutting off this voice; quick quotes do not wait for it.
    if (!quick)
        while (dialogueAudioSource.isPlaying()) co_yield nullptr;
    while (gameStopped) co_yield nullptr;
    // Stored before PrintFinish, so whatever that starts next builds on a transcript that holds
    // this line.
    wholeDialogue = dialogueText->text;
    if (currentConv) currentConv->text = wholeDialogue;
    PrintFinish(registerLine, speaker);
}

// Types each segment over the span between its own time mark and the one before, so the text
// follows the voice's uneven pace.
engine::Routine CallWindow::TypeOutDialogueLine2(std::vector<TimedSegment> segments, Speaker speaker, bool registerLine) {
    multiPlayerTextPrint = 1;
    dialogueAudioSource.SetPitch(1);
    EndTranscriptWithBreak();
    const bool caller = speaker == Speaker::CALLLER;
    const std::string open = "<color=" + color + ">", close = "</color>";
    // Here quick quotes finish at once, without the closing pause or the wait for the voice that
    // the even typing keeps in part.
    if (speaker == Speaker::REDIRECTED || QuickQuotes()) {
        std::string all;
        for (const TimedSegment& s : segments) all += s.text;
        ShowTranscript(wholeDialogue + (caller ? open + all + close : all));
        wholeDialogue = dialogueText->text;
        if (currentConv) currentConv->text = wholeDialogue;
        PrintFinish(registerLine, speaker);
        co_return;
    }
    const std::string& shown = dialogueText->text;
    // EndTranscriptWithBreak has just ended any non-empty transcript with a break, so the newline
    // is added only to an empty one.
    std::string typed = shown.ends_with("\n") || shown.ends_with("\n</color>") ? "" : "\n";
    float previous = 0;
    for (const TimedSegment& segment : segments) {
        while (gameStopped) co_yield nullptr;
        if (!currentConv || !currentConv->rolling) co_return;
        const double start = engine::Time::timeAsDouble();
        const std::size_t length = CharCount(segment.text);
        std::size_t lastN = static_cast<std::size_t>(-1);
        for (;;) {
            // Marks count from the line's start, so the span is a difference: marks at 1.5 and 4
            // give the second segment 2.5 s, or 0.5 s at speed 5. It is worked out anew each frame
            // so that a skip shortens the running segment.
            const float span = (segment.time - previous) / multiPlayerTextPrint;
            const double elapsed = engine::Time::timeAsDouble() - start;
            if (elapsed >= span) break;
            const float t = span > 0 ? std::clamp(static_cast<float>(elapsed / span), 0.0f, 1.0f) : 1.0f;
            // With 20 characters and a span of 2 s, 0.5 s gives t = 0.25 and n = 5. Unlike the
            // even typing, several characters can appear in one frame.
            const std::size_t n = static_cast<std::size_t>(t * static_cast<float>(length));
            // Redraws only when the count changes. lastN starts at a value no count reaches, so
            // the first pass draws even with n = 0.
            if (n != lastN) {
                lastN = n;
                const std::string part = typed + segment.text.substr(0, PrefixBytes(segment.text, n));
                ShowTranscript(wholeDialogue + (caller ? open + part + close : part));
            }
            co_yield nullptr;
        }
        if (caller) ShowTranscript(wholeDialogue + open + typed + segment.text + close);
        typed += segment.text;
        previous = segment.time;
    }
    // A pause after the line, in proportion to the clip per transcript character.
    for (;;) {
        // wholeDialogue does not hold this line yet, so the divisor is the byte size of the
        // earlier transcript, and an empty one must not be divided by. A last mark at 6 s after 28
        // bytes gives 1.5 s; after 4 bytes it would give 10.5 s and is cut to 1 s.
        float pause = wholeDialogue.empty() ? 0.0f
                                            : previous / static_cast<float>(wholeDialogue.size()) * 7 / multiPlayerTextPrint;
        if (pause > 10) {
            Log::Error("Wait more than 10 secund wtf? change to 1");
            pause = 1 / multiPlayerTextPrint;
        }
        co_yield engine::WaitForSeconds(pause);
        break;
    }
    while (dialogueAudioSource.isPlaying()) co_yield nullptr;
    while (gameStopped) co_yield nullptr;
    wholeDialogue = dialogueText->text;
    if (currentConv) currentConv->text = wholeDialogue;
    PrintFinish(registerLine, speaker);
}

// Raises typing speed and voice pitch by the same factor to keep them together. The value is set,
// not multiplied, so pressing again adds nothing.
void CallWindow::SkipPrintingText() {
    Log::Info("SkipDialogText");
    const float speed = DevSection<IncidentsConfig>().skipSpeed;
    multiPlayerTextPrint = speed;
    dialogueAudioSource.SetPitch(speed);
}

// ---- voices and background sounds ------------------------------------------------------

void CallWindow::SetDialogueAudio(ConversationElement* line, float delay) {
    // The line's own voice comes first, then the clip of its audio response. With neither, the
    // previous line's voice is stopped.
    std::shared_ptr<engine::AudioClip> clip = line->voice;
    if (!clip && line->audioResponse) clip = line->audioResponse->GetAudioClip();
    dialogueAudioSource.clip = clip;
    if (dialogueAudioSource.pitch() != 1) dialogueAudioSource.SetPitch(1);
    if (clip) {
        if (delay > 0)
            dialogueAudioSource.PlayDelayed(delay);
        else
            dialogueAudioSource.Play();
        // Said here, where the line's voice is started, so a run without a device shows it too.
        engine::Log::Info("Voice clip played: " + clip->name);
    } else {
        dialogueAudioSource.Stop();
    }
    // A line that names no background sound leaves the current one playing. A new one starts
    // silent and Update fades it in.
    if (!line->bgsound.empty()) SetBackgroundSound(line->bgsound, 0);
}

// The two sources take turns: the new sound goes to the one not in use, and Update fades the other
// out. The first call, with no current source yet, takes BcgAudioSource.
void CallWindow::SetBackgroundSound(const std::string& file, float startVolume) {
    CurrentBcgAudioSource = CurrentBcgAudioSource == &BcgAudioSource ? &BcgAudioSource2 : &BcgAudioSource;
    CurrentBcgAudioSource->SetVolume(startVolume);
    const std::string folder = currentConv ? currentConv->loadedFromPath : std::string();
    CurrentBcgAudioSource->clip = ResourcesLoader::GetAudioClip(CallFiles::ClipName(file), folder, true);
    CurrentBcgAudioSource->loop = true;
    CurrentBcgAudioSource->playOnAwake = false;
    CurrentBcgAudioSource->SetMute(_isDeviceMuted);
    // The sources have been switched by now, so when no clip is found the old sound still fades
    // out, to silence.
    if (CurrentBcgAudioSource->clip) CurrentBcgAudioSource->Play();
}

void CallWindow::RefreshVoiceVolume() { dialogueAudioSource.SetVolume(AudioMixer::main() * AudioMixer::dialogs()); }

void CallWindow::AudioVolumeChanged() { RefreshVoiceVolume(); }

void CallWindow::SetDeviceSoundState(bool muted) {
    // Kept so that SetBackgroundSound can mute a source before it starts playing.
    _isDeviceMuted = muted;
    dialogueAudioSource.SetMute(muted);
    BcgAudioSource.SetMute(muted);
    BcgAudioSource2.SetMute(muted);
}

void CallWindow::PauseAudioSources() {
    dialogueAudioSource.Pause();
    if (CurrentBcgAudioSource) CurrentBcgAudioSource->Pause();
}

void CallWindow::UnPauseAudioSources() {
    dialogueAudioSource.UnPause();
    if (CurrentBcgAudioSource) CurrentBcgAudioSource->UnPause();
}

// ---- each frame ---------------------------------------------------------------------------

void CallWindow::Update() {
    SetDeviceSoundState(GameStateServices::MenuAudio().IsDeviceMuted());
    dialogueAudioSource.Update();
    BcgAudioSource.Update();
    BcgAudioSource2.Update();
    if (locationPanel) locationPanel->UpdateSearch();
    // Muting, the sources and the location search run without a call too. From here on currentConv
    // is used unchecked, and fades and the answer clock stand still while the call is not rolling.
    if (!IsRollingConversation()) return;

    const float dt = engine::Time::deltaTime();
    if (CurrentBcgAudioSource) {
        engine::AudioSource* other = CurrentBcgAudioSource == &BcgAudioSource ? &BcgAudioSource2 : &BcgAudioSource;
        const float top = AudioMixer::main() * AudioMixer::dialogs();
        // Volume moves by 2 per second, so a ceiling of 0.6 is reached in 0.3 s. The clamp also
        // brings a playing sound down when the player lowers the volume.
        CurrentBcgAudioSource->SetVolume(std::clamp(CurrentBcgAudioSource->volume() + 2 * dt, 0.0f, top));
        other->SetVolume(other->volume() - 2 * dt);
    }
    if (!waitingForAnswer) return;
    // Unscaled time, so a faster game clock does not shorten the time to answer.
    timeWaited += engine::Time::unscaledDeltaTime();
    // An arrival answers for the player and comes before any reminder; a call without that element
    // goes on to the reminders.
    if (currentConv->canTriggerOnArrive) {
        if (ConversationElement* onArrive = currentConv->GetElementByID("onarrive", false)) {
            ChooseDialogueOption(onArrive);
            return;
        }
    }
    // Each expiry plays the next reminder, and the first id the call lacks ends it: with two
    // reminders, the third expiry is the timeout. The opinion penalty needs the current call, so
    // it comes before EndConversation.
    if (timeWaited > timeToReminder) {
        const std::string id = GetReminderId(reminderID);
        ++reminderID;
        if (ConversationElement* reminder = currentConv->GetElementByID(id, false)) {
            PrintCaller(reminder, false);
        } else {
            CallWindowServices::Incidents().AddOpinionEffect(*currentConv, callTimeoutPenalty);
            Log::Info("call timeout");
            EndConversation();
        }
        timeWaited = 0;
    }
}
