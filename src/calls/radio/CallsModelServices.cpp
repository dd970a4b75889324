#include "calls/radio/CallsModelServices.h"

#include "calls/radio/RadioMessageLibrary.h"

std::vector<int32_t> CallsModelServices::DispatcherVoiceIds(bool female) const {
    const RadioMessageLibrary& library = RadioMessageLibrary::Main();
    return female ? library.messageDispatcherIDFemale : library.messageDispatcherIDMale;
}
