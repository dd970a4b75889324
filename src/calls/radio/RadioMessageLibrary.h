#pragma once
// The packaged library of radio messages ("Config/RadioMessageLibrary.json",
// read through the class registry): the unit messages, the dispatcher
// messages for every dispatcher voice and the voice ids of male and female
// dispatchers. Also the one speaking operation that lives here: a hired
// dispatcher speaking a message.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calls/radio/RadioMessage.h"
#include "engine/assets/Addressables.h"
#include "engine/core/TestOverride.h"
#include "engine/reflect/ReflectFwd.h"

class Dispatcher;
class District;

class RadioMessageLibrary {
public:
    static void Describe(engine::ClassBuilder<RadioMessageLibrary>& c);
    static constexpr std::int32_t VoiceSetAmount = 2;

    std::vector<std::shared_ptr<RadioMessage>> radioMessages;
    std::vector<std::int32_t> messageDispatcherIDMale;
    std::vector<std::int32_t> messageDispatcherIDFemale;
    std::vector<std::shared_ptr<RadioMessageDispatcher>> dispatcherRadioMessages;

    // The packaged library, read once; an empty one (error logged) when the
    // file is missing or broken.
    static RadioMessageLibrary& Main();
    static std::shared_ptr<RadioMessageLibrary> FromJson(const std::string& text);

    // The first unit record with the id; null after the error line.
    const RadioMessage* GetMessage(const std::string& id) const;
    // The record for a dispatcher voice, else (after an error line) of any voice.
    const RadioMessageDispatcher* GetDispatcherMessage(const std::string& id, std::int32_t voice) const;

    // The clips found for a record and speaker, answered on a later frame;
    // the look-up handle is released once the list is read. Nothing is
    // called when `alive` has gone meanwhile.
    static void FindClips(const RadioMessage& message, bool male, int index, std::weak_ptr<void> alive,
                          std::function<void(engine::ResourceLocations)> done);

    // A hired dispatcher speaks the message, over the district's bubble when
    // one is given.
    void TellInRadioMessageDispatcher(const std::string& id, Dispatcher& dispatcher, District* districtToolTip = nullptr);

    // Draws 0..n-1 (tests replace it).
    static inline TestOverride<int(int)> randomIndex;
};
