/*
 * Default radio for the units: it knows a fixed set of report ids, gives out a plain record for
 * each and writes a report as one log line. Reported stamps the real time, and the one-shot test
 * reads that stamp. Radio() returns whatever SetRadio installed, or this default.
 */
#include "units/unit/IUnitRadio.h"

#include <map>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/core/Seam.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "units/unit/Unit.h"

namespace {

Seam<IUnitRadio> installed{"UnitRadioServices::radio"};

}  // namespace

const std::vector<std::string>& IUnitRadio::MessageIds() {
    static const std::vector<std::string> ids = {
        "spotted", "goToIncident", "chase_start", "go", "rtb", "stuck", "resolved", "polreq", "medreq", "fire",
        "medtranreq", "poltransreq", "medical", "officerdown", "doctorNeeded", "cant_inj", "underfire", "attacked",
        "checked", "billgiven", "waiting_backup", "toomany", "cancelled", "unable", "choose", "callall",
        "reinforcement", "patrolonway", "finishSearch", "need_water", "inprison", "inhospital", "stuckInSnow",
        "immobilizedByWeather", "deploy_start", "deploy_polstation", "deploy_medstation", "deploy_firestation",
        "roger", "wtf", "offduty", "unit_lost", "fire_cont"};
    return ids;
}

const UnitRadioMessage* IUnitRadio::GetMessage(const std::string& id) {
    // Built once, on the first call. Map entries do not move, so the returned pointers stay valid
    // afterwards.
    static const std::map<std::string, UnitRadioMessage> table = [] {
        std::map<std::string, UnitRadioMessage> t;
        for (const std::string& i : MessageIds()) t[i].id = i;
        return t;
    }();
    auto it = table.find(id);
    if (it == table.end()) {
        engine::Log::Error("Radio message not found: " + id);
        return nullptr;
    }
    return &it->second;
}

bool IUnitRadio::IsPlayingSameOneShotRadioMessage(const UnitRadioMessage& message) {
    (void)message;
    // A negative stamp means nothing was reported yet. After a report at 10.0 s the answer is true
    // at 10.5 s and false at 10.8 s, whatever the message.
    return lastReport_ >= 0 && engine::Time::realtimeSinceStartupAsDouble() - lastReport_ < 0.7;
}

void IUnitRadio::Reported(Unit& unit, const UnitRadioMessage& message, const std::string& messageName,
                          const std::string& parameter) {
    lastReport_ = engine::Time::realtimeSinceStartupAsDouble();
    lastId_ = message.id;
    // The name "rvoice_unit_lost_1" gives the key "text.radio.rvoice_unit_lost_1_short".
    const std::string key = "text.radio." + messageName + "_short";
    const std::string text = parameter.empty() ? ModelText::Get(key) : ModelText::Format(key, {parameter});
    engine::Log::Info("Radio " + (unit.squad ? unit.squad->Name : std::string()) + ": " + text);
}

void IUnitRadio::TellDispatcherUnitLost(Unit& unit) {
    // GetMessage can be overridden, so the id may be unknown to an installed radio; nothing is
    // reported then.
    if (const UnitRadioMessage* m = GetMessage("unit_lost")) Reported(unit, *m, "rvoice_unit_lost_1", "");
}

IUnitRadio& UnitRadioServices::Radio() { return installed.Get(); }

void UnitRadioServices::SetRadio(IUnitRadio* radio) { installed = radio; }
