/*
 * Declares a helper object without state of its own: its instance functions are const and read
 * just their arguments, the two domain constants and the game's shared texts and sprites, so a new
 * one can be made for each placeholder.
 */
#pragma once
// The functions a mail's placeholders may call besides the mail's own data.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class GearType;
class VehicleInstance;

class MailFuncLibrary {
public:
    static void Describe(engine::ClassBuilder<MailFuncLibrary>& c);

    // Goes after the "@" in MailAddress and, through it, MailAddressFull; MailAddressPriv uses the
    // other one.
    static inline const std::string OFFICIAL_DOMAIN = "dispatch.city.gov";
    static inline const std::string PRIVATE_DOMAIN = "citymail.net";

    std::string MailAddress(const std::string& name) const;
    std::string MailAddressPriv(const std::string& name) const;
    std::string MailAddressFull(const std::string& name) const;
    std::string NameInitials(const std::string& name) const;
    std::string GetNameOfVehicle(std::shared_ptr<VehicleInstance> vehicle) const;
    std::string GetDescriptionOfSingleVehicle(std::shared_ptr<VehicleInstance> vehicle) const;
    std::string GetDescriptionOfVehicle(std::vector<std::shared_ptr<VehicleInstance>> vehicles) const;
    std::string GetNameOfGear(std::shared_ptr<GearType> gear) const;
    std::string GetDescriptionOfSingleGear(std::shared_ptr<GearType> gear) const;
    std::string GetDescriptionOfGears(std::vector<std::shared_ptr<GearType>> gears) const;
};
