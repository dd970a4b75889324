/*
 * Binds the MailData fields to reflection names equal to the member names, without XML marks.
 */
#include "model/story/mail/MailData.h"

#include "engine/reflect/Reflect.h"
#include "model/catalogue/EquipmentType.h"
#include "model/people/PersonDetails.h"
#include "model/squads/VehicleInstance.h"

CR_REGISTER(MailData);

// Reflection knows a member only through its line here, so a new field needs one too. Renaming a
// string changes the name by which data refers to the field.
void MailData::Describe(engine::ClassBuilder<MailData>& c) {
    c.field("campaign", &MailData::campaign);
    c.field("player", &MailData::player);
    c.field("boss", &MailData::boss);
    c.field("articleSender", &MailData::articleSender);
    c.field("sender", &MailData::sender);
    c.field("person1", &MailData::person1);
    c.field("randomTeamMember", &MailData::randomTeamMember);
    c.field("title", &MailData::title);
    c.field("attachmentFilePath", &MailData::attachmentFilePath);
    c.field("vehicleInstance", &MailData::vehicleInstance);
    c.field("gearTypes", &MailData::gearTypes);
}
