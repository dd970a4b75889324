/*
 * Describes the fields of the radio records for reflection and works out which clip files a
 * message may be spoken with. VoiceAddresses chooses the folder, and the address builders then
 * make one path for each suffix. The dispatcher record overrides that choice with a folder of its
 * own voice.
 */
#include "calls/radio/RadioMessage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/reflect/Reflect.h"

// messageText and messageTextTime are not described, so they are not read with the other fields.
void RadioMessage::Describe(engine::ClassBuilder<RadioMessage>& c) {
    c.field("toolTipStay", &RadioMessage::toolTipStay);
    c.field("tellInRadioWhenDispatcher", &RadioMessage::tellInRadioWhenDispatcher);
    c.field("editorTryFix", &RadioMessage::editorTryFix);
    c.field("translateStartIndexx", &RadioMessage::translateStartIndexx);
    c.field("translateEndIndexx", &RadioMessage::translateEndIndexx);
    c.field("id", &RadioMessage::id);
    c.field("audioClipId", &RadioMessage::audioClipId);
    c.field("audioIndexToUse", &RadioMessage::audioIndexToUse);
    c.field("useVoice", &RadioMessage::useVoice);
    c.field("useTooltip", &RadioMessage::useTooltip);
    c.field("useRadioBar", &RadioMessage::useRadioBar);
}

void RadioMessageDispatcher::Describe(engine::ClassBuilder<RadioMessageDispatcher>& c) {
    c.base<RadioMessage>();
    c.field("idDispatcher", &RadioMessageDispatcher::idDispatcher);
}

// The limits are set together with the flag because their defaults of -1 would make TextVariant
// answer -1 for every position.
void RadioMessage::SetTrueEditorTryFix(std::int32_t translateStartIndex, std::int32_t translateEndIndex) {
    translateStartIndexx = translateStartIndex;
    translateEndIndexx = translateEndIndex;
    editorTryFix = true;
}

// Clip id, suffixes and flags stay behind. The copy is a plain RadioMessage even when a dispatcher
// record is passed, so its IsDispatcherRadioMessageLibrary answers false.
std::shared_ptr<RadioMessage> RadioMessage::ReportCopy(const RadioMessage& message) {
    auto copy = std::make_shared<RadioMessage>();
    copy->id = message.id;
    return copy;
}

std::vector<std::string> RadioMessage::Suffixes() const {
    if (!audioIndexToUse.empty()) return audioIndexToUse;
    return {"0", "1", "2", "3", "4"};
}

std::vector<std::string> RadioMessage::GetRvoiceAddresses(const std::string& gender, const std::string& clipId) const {
    std::vector<std::string> out;
    // With "male", "roger" and suffix "2" the path is Assets/Audio/Radio/male/rvoice_roger_2.ogg.
    for (const std::string& s : Suffixes()) out.push_back(fmt::format("Assets/Audio/Radio/{0}/rvoice_{1}_{2}.ogg", gender, clipId, s));
    return out;
}

std::vector<std::string> RadioMessage::GetDispatcherRvoiceAddresses(std::int32_t dispatcherId,
                                                                    const std::string& clipId) const {
    std::vector<std::string> out;
    // The 0 before the number is fixed text, not padding: id 3 gives radioVoice_dispatcher_03,
    // while 12 gives radioVoice_dispatcher_012.
    for (const std::string& s : Suffixes())
        out.push_back(fmt::format("Assets/Audio/Radio/Dispatcher/radioVoice_dispatcher_0{0}/rvoice_{1}_{2}.ogg",
                                  dispatcherId, clipId, s));
    return out;
}

std::vector<std::string> RadioMessage::VoiceAddresses(bool male, int index) const {
    const bool second = index == 1;
    const std::string folder = male ? (second ? "male_02" : "male") : (second ? "female_02" : "female");
    return GetRvoiceAddresses(folder, AudioClipId());
}

std::vector<std::string> RadioMessageDispatcher::VoiceAddresses(bool, int) const {
    return GetDispatcherRvoiceAddresses(idDispatcher, AudioClipId());
}

std::int32_t RadioMessage::TextVariant(std::int32_t n) const {
    // With limits 2 and 4, position 0 becomes 2, 3 stays 3 and 7 becomes 4.
    if (!editorTryFix) return n;
    if (n < translateStartIndexx) return translateStartIndexx;
    if (n > translateEndIndexx) return translateEndIndexx;
    return n;
}
