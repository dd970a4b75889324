/*
 * Builds an achievement's identity, using the name as id unless an Android id is given.
 */
#include "services/achievements/AchievementID.h"

#include <utility>

// The name is copied into id_ before it is moved into name_, which relies on id_ being declared
// first.
AchievementID::AchievementID(std::string name, const std::string& /*steamID*/, const std::string& androidID,
                             const std::string& /*iosID*/, int32_t maxValue)
    : id_(name), name_(std::move(name)), maxValue_(maxValue) {
    if (!androidID.empty()) id_ = androidID;
}
