#pragma once
// The persons and objects a mail speaks of; its placeholders read them.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/game/LevelData.h"

class PersonDetails;
class VehicleInstance;
class GearType;

class MailData {
public:
    static void Describe(engine::ClassBuilder<MailData>& c);

    std::shared_ptr<LevelData::CampaignData> campaign;
    std::shared_ptr<PersonDetails> player;
    std::shared_ptr<PersonDetails> boss;
    std::shared_ptr<PersonDetails> articleSender;
    std::shared_ptr<PersonDetails> sender;  // none for an anonymous mail
    std::shared_ptr<PersonDetails> person1;
    std::shared_ptr<PersonDetails> randomTeamMember;
    std::string title;
    std::string attachmentFilePath;
    std::vector<std::shared_ptr<VehicleInstance>> vehicleInstance;
    std::vector<std::shared_ptr<GearType>> gearTypes;
};
