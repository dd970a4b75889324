/*
 * Answers the game model's dispatcher calls from the radio library and the dispatchers' manager.
 * Taking a district enlists the person's controller and ties the district to it; leaving undoes
 * both, on the controller's side first and then on the district's.
 */
#include "calls/radio/CallsModelServices.h"

#include "calls/dispatchers/DispatcherController.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "calls/radio/RadioTooltip.h"
#include "city/area/District.h"

std::vector<int32_t> CallsModelServices::DispatcherVoiceIds(bool female) const {
    const RadioMessageLibrary& library = RadioMessageLibrary::Main();
    return female ? library.messageDispatcherIDFemale : library.messageDispatcherIDMale;
}

int CallsModelServices::DispatchersSalaries() const { return DispatchersManager::Current().GetDispatchersSalaries(); }

void CallsModelServices::DispatcherTookDistrict(Dispatcher& person, const std::shared_ptr<District>& district) {
    if (!district) return;
    std::shared_ptr<DispatcherController> controller = DispatcherController::Of(person);
    DispatchersManager::Current().AddDispatcher(controller);
    // The district drops the dispatcher it had (which lets that one go).
    district->AssignDispatcher(controller->AddDistrict(*district));
    // A district without a bubble, or with one of another type, gives a null cast and is passed
    // over.
    if (auto* bubble = dynamic_cast<RadioTooltip*>(district->RadioTolTip.Get())) bubble->SetFaceDispatcher(person);
}

void CallsModelServices::DispatcherLeftDistrict(Dispatcher& person, const std::shared_ptr<District>& district,
                                                bool last) {
    if (!district) return;
    std::shared_ptr<DispatcherController> controller = DispatcherController::Of(person);
    // The local shared pointer keeps the controller alive for the steps below, even once the
    // manager has let it go.
    if (last) DispatchersManager::Current().RemoveDispacher(*controller);
    // Fetched before RemoveDistrict so that the comparison below still has the link to test after
    // the controller has dropped it.
    std::shared_ptr<DistrictDispatcher> own = controller->DistrictDispatcherOf(*district);
    controller->RemoveDistrict(*district);
    // Taken away from the person's side: the district no longer shows it.
    if (own && !own->Releasing() && district->DistrictDispatcher == own) district->RemoveDispatcher(false);
}
