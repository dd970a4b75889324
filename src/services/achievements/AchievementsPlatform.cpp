/*
 * Keeps achievement records in memory and supplies two further platforms: one logs the calls, the
 * other forwards them to the platform it owns and reports unlocks and increments to analytics. In
 * the base, records_ holds the records in order and index_ maps each id to its position there.
 * Lookups depend on the two agreeing, so they are changed together.
 */
#include "services/achievements/AchievementsPlatform.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"
#include <fmt/format.h>
#include "services/analytics/AnalyticsClient.h"

// Throws at the first id already present and keeps the rows added before it: for A, B, A the first
// two stay registered.
void BaseAchievementsPlatform::AddAchievements(const std::vector<AchievementID>& achievements) {
    for (const AchievementID& id : achievements) {
        if (HasAchievement(id.Id())) throw std::invalid_argument("achievement added twice: " + id.Id());
        Add(Achievement(id));
    }
}

// Returns a copy, so changing the result does not touch the stored record. An unknown id throws
// std::out_of_range, which AchievementsService::IncrementBy catches.
Achievement BaseAchievementsPlatform::GetAchievement(const AchievementID& id) { return GetAchievement(id.Id()); }

std::vector<Achievement> BaseAchievementsPlatform::GetAllAchievements() { return records_; }

// Only adds unlocks: a record already unlocked stays so even when IsUnlocked answers false.
void BaseAchievementsPlatform::LoadAllAchievements() {
    for (Achievement& record : records_)
        if (IsUnlocked(record.ID())) record.Unlock();
}

// The reference points into a vector, so do not hold it across Add or ReplaceAllAchievements,
// which can move or drop the records.
Achievement& BaseAchievementsPlatform::GetAchievement(const std::string& id) {
    auto it = index_.find(id);
    if (it == index_.end()) throw std::out_of_range("no achievement " + id);
    return records_[it->second];
}

// Registered ids missing from the new list are gone afterwards, and looking them up throws. The
// list passed in must not be records_ itself, which is emptied first.
void BaseAchievementsPlatform::ReplaceAllAchievements(const std::vector<Achievement>& achievements) {
    records_.clear();
    index_.clear();
    for (const Achievement& record : achievements) {
        // A file naming one id twice keeps the later record, in the first one's place.
        auto it = index_.find(record.ID());
        if (it != index_.end()) {
            // For A, B and a second A, the second A overwrites position 0 and B stays at 1, so
            // index_ needs no change.
            records_[it->second] = record;
            continue;
        }
        Add(record);
    }
}

void BaseAchievementsPlatform::Add(Achievement achievement) {
    // The size before the push is the new record's position: the third record gets 2. The id is
    // also read before the record is moved away. emplace keeps an existing key, so callers check
    // for the id first.
    index_.emplace(achievement.ID(), records_.size());
    records_.push_back(std::move(achievement));
}

void AchievementsDryRun::Unlock(const AchievementID& id) {
    engine::Log::Info(fmt::format("-- Achivemement {0} unlocked", id.Id()));
}

void AchievementsDryRun::IncrementBy(const AchievementID& id, int32_t value) {
    engine::Log::Info(fmt::format("-- Achivemement {0} increased by {1}", id.Id(), value));
}

// A null implementation is logged rather than thrown, and the object stays usable because each
// method tests impl_.
GaTrackingWrapper::GaTrackingWrapper(std::unique_ptr<IAchievementsPlatform> impl) : impl_(std::move(impl)) {
    if (!impl_) engine::Log::Error("impl is null this is problem try fix");
}

// Without a back-end every call is a no-op answering empty records.
void GaTrackingWrapper::AddAchievements(const std::vector<AchievementID>& achievements) {
    if (impl_) impl_->AddAchievements(achievements);
}
void GaTrackingWrapper::Init() {
    if (impl_) impl_->Init();
}
void GaTrackingWrapper::LogInToServices() {
    if (impl_) impl_->LogInToServices();
}
bool GaTrackingWrapper::WasLogged() { return impl_ && impl_->WasLogged(); }

// The back-end goes first, so if it throws no event is sent. Otherwise an event goes out at every
// call, repeated unlocks included, provided there is an analytics client.
void GaTrackingWrapper::Unlock(const AchievementID& id) {
    if (impl_) impl_->Unlock(id);
    if (AnalyticsClient* client = AnalyticsClient::Instance()) client->SendEvent("Achievements", "Unlock", id.Id(), 1);
}

// The event carries the steps added, not the total: 3 more on a count of 7 reports 3.
void GaTrackingWrapper::IncrementBy(const AchievementID& id, int32_t value) {
    if (impl_) impl_->IncrementBy(id, value);
    if (AnalyticsClient* client = AnalyticsClient::Instance())
        client->SendEvent("Achievements", "Increment", id.Id(), value);
}

Achievement GaTrackingWrapper::GetAchievement(const AchievementID& id) {
    return impl_ ? impl_->GetAchievement(id) : Achievement(id);
}
std::vector<Achievement> GaTrackingWrapper::GetAllAchievements() {
    return impl_ ? impl_->GetAllAchievements() : std::vector<Achievement>{};
}
