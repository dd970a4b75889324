#pragma once
// A radio message record of the packaged radio library: its id, whether it is
// voiced, shown as a bubble and listed in the radio bar, and how its voice
// clips are addressed. The library's records are shared and never changed at
// run time; the radio bar keeps copies of its own (ReportCopy).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class RadioMessage {
public:
    static void Describe(engine::ClassBuilder<RadioMessage>& c);
    virtual ~RadioMessage() = default;

    bool toolTipStay = false;
    bool tellInRadioWhenDispatcher = false;
    bool editorTryFix = false;
    std::int32_t translateStartIndexx = -1;
    std::int32_t translateEndIndexx = -1;
    std::string messageText;
    std::string messageTextTime;
    std::string id;
    std::string audioClipId;
    std::vector<std::string> audioIndexToUse;
    bool useVoice = false;
    bool useTooltip = false;
    bool useRadioBar = false;

    bool EditorTryFix() const { return editorTryFix; }
    std::int32_t TranslateStartIndex() const { return translateStartIndexx; }
    std::int32_t TranslateEndIndex() const { return translateEndIndexx; }
    // audioClipId unless empty, else id.
    const std::string& AudioClipId() const { return audioClipId.empty() ? id : audioClipId; }
    void SetTrueEditorTryFix(std::int32_t translateStartIndex, std::int32_t translateEndIndex);
    virtual bool IsDispatcherRadioMessageLibrary() const { return false; }

    // A radio-bar report of this message: the defaults with only the id.
    static std::shared_ptr<RadioMessage> ReportCopy(const RadioMessage& message);

    // The candidate clip addresses: each suffix of audioIndexToUse, or 0..4.
    std::vector<std::string> GetRvoiceAddresses(const std::string& gender, const std::string& clipId) const;
    std::vector<std::string> GetDispatcherRvoiceAddresses(std::int32_t dispatcherId, const std::string& clipId) const;
    // The candidates for a speaker: the dispatcher's voice folder for a
    // dispatcher record, else the folder of sex and voice set (1 selects the
    // second set; -1 counts as 0).
    virtual std::vector<std::string> VoiceAddresses(bool male, int index) const;

    // The text variant for clip position n (clamped with editorTryFix).
    std::int32_t TextVariant(std::int32_t n) const;

private:
    std::vector<std::string> Suffixes() const;
};

class RadioMessageDispatcher : public RadioMessage {
public:
    static void Describe(engine::ClassBuilder<RadioMessageDispatcher>& c);
    std::int32_t idDispatcher = 0;
    bool IsDispatcherRadioMessageLibrary() const override { return true; }
    std::vector<std::string> VoiceAddresses(bool male, int index) const override;
};
