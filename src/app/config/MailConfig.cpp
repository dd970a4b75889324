/*
 * Names the thresholds of the in-game mails for the reflection builder, one string for each data
 * member. The duty counts and day counts are integers and the efficiencies are fractions, such as
 * 0.9 for goodJobEfficiency; no range is applied here.
 */
#include "app/config/MailConfig.h"

#include "engine/reflect/Reflect.h"

void MailConfig::Describe(engine::ClassBuilder<MailConfig>& c) {
    c.field("sendAlwaysMails", &MailConfig::sendAlwaysMails);
    c.field("sendVehicleUnlockMailsFromDutyNumber", &MailConfig::sendVehicleUnlockMailsFromDutyNumber);
    c.field("goodJobDuties", &MailConfig::goodJobDuties);
    c.field("goodJobEfficiency", &MailConfig::goodJobEfficiency);
    c.field("badJobDuties", &MailConfig::badJobDuties);
    c.field("badJobEfficiency", &MailConfig::badJobEfficiency);
    c.field("beerEfficiency", &MailConfig::beerEfficiency);
    c.field("injuredmanDaysAtHospital", &MailConfig::injuredmanDaysAtHospital);
    c.field("outnumberedEfficiency", &MailConfig::outnumberedEfficiency);
    c.field("boredDays", &MailConfig::boredDays);
}
