/*
 * Runs the viewer votes of a duty as one routine: it filters the candidate ids, then for each
 * round opens a poll, waits in game time, fetches the result and spawns the winner. The poll
 * address, the answer's vote keys and the spawn all rely on the order of IncidentIds, which is
 * fixed before the first round. A failed request or an empty vote costs its round but does not end
 * the flow.
 */
#include "incidents/spawner/TwitchIncidentGenerator.h"

#include <fmt/format.h>

#include <array>
#include <memory>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/serialization/Json.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/spawner/IncidentSpawner.h"

namespace {

// Holds its own share of the request, so a caller may pass a temporary; a null request ends the
// wait at once.
engine::Routine WaitFor(std::shared_ptr<engine::net::WebRequest> request) {
    while (request && !request->IsDone()) co_yield nullptr;
}

std::shared_ptr<engine::net::WebRequest> Get(const std::string& url) {
    engine::net::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = TwitchIncidentGenerator::requestTimeoutSeconds;
    return engine::net::WebRequest::Start(std::move(request));
}

// A count that is a whole number above 0, else 0.
int64_t Votes(const nlohmann::json& answer, const char* key) {
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_number_integer()) return 0;
    const int64_t v = it->get<int64_t>();
    // An unsigned count above 2^63 - 1 turns negative in the conversion and so counts 0 too.
    return v > 0 ? v : 0;
}

}  // namespace

const std::vector<std::string>& TwitchIncidentGenerator::DefaultCandidates() {
    static const std::vector<std::string> ids = {"rep_bar_brawl", "rep_bank_alarm", "rep_apartment_fire"};
    return ids;
}

std::string TwitchIncidentGenerator::PollUrl() const {
    std::string url = API_ENDPOINT + "?action=poll&channelId=" + engine::net::PercentEncode(ChannelId) +
                      "&pin=" + engine::net::PercentEncode(PIN);
    // Options are numbered from 1 and go up to 3, so IncidentIds[0] is sent as option_1; further
    // ids are left out.
    for (std::size_t i = 0; i < 3 && i < IncidentIds.size(); ++i)
        url += fmt::format("&option_{0}={1}", i + 1, engine::net::PercentEncode(IncidentIds[i]));
    return url;
}

std::string TwitchIncidentGenerator::ResultUrl() const {
    return API_ENDPOINT + "?action=result&channelId=" + engine::net::PercentEncode(ChannelId) +
           "&pin=" + engine::net::PercentEncode(PIN);
}

int TwitchIncidentGenerator::WinningOption(const std::string& answer) {
    // Parsing is told not to throw: a malformed body gives a discarded value, which is no object
    // and so counts as no votes.
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) return 0;
    const std::array<int64_t, 3> votes = {Votes(json, "votes_1"), Votes(json, "votes_2"), Votes(json, "votes_3")};
    // Each count fits in 64 bits and is at most 2^63 - 1: their sum is only
    // compared with 1, so stop adding once it is reached.
    if (votes[0] < 1 && votes[1] < 1 && votes[2] < 1) return 0;
    int best = 0;
    // The strict comparison keeps the earlier option on a tie: votes of 4, 7 and 7 move best to
    // index 1 and leave it there, so the result is option 2.
    for (int i = 1; i < 3; ++i)
        if (votes[static_cast<std::size_t>(i)] > votes[static_cast<std::size_t>(best)]) best = i;
    return best + 1;
}

void TwitchIncidentGenerator::StartTwitchFlow() {
    engine::Log::Info("Starting Twitch flow");
    StartRoutine(HandleFlow());
}

// Ends the flow at whatever wait it has reached, so no later round opens or spawns.
void TwitchIncidentGenerator::DutyEnded() { StopAllRoutines(); }

engine::Routine TwitchIncidentGenerator::HandleFlow() {
    // Only ids the catalogue holds are offered; fewer than three run no vote.
    std::vector<std::string> known;
    std::shared_ptr<IncidentTypes> catalogue = IncidentsServices::incidentTypes;
    for (const std::string& id : IncidentIds)
        if (!catalogue || catalogue->GetIncidentTypeByID(id)) known.push_back(id);
    if (known.size() < 3) {
        engine::Log::Warning(fmt::format("Viewer voting needs three incident types the catalogue holds, has {0}",
                                         known.size()));
        co_return;
    }
    // Option numbers must index the filtered list. If the second of four ids is unknown, the third
    // becomes option 2 both in the poll and when the winner is looked up.
    IncidentIds = known;
    while (IncidentsCount > 0) {
        co_yield InitVoting();
        co_yield Utils::WaitByGameplayTime(WaitGameTimeSeconds);
        co_yield GetResultsAndSpawn();
        // Counted down whatever the round's outcome, so a service that keeps failing cannot keep
        // the loop going.
        --IncidentsCount;
    }
}

engine::Routine TwitchIncidentGenerator::InitVoting() {
    // The answer is not read; a failed poll goes on to its wait and result.
    co_yield WaitFor(Get(PollUrl()));
}

engine::Routine TwitchIncidentGenerator::GetResultsAndSpawn() {
    std::shared_ptr<engine::net::WebRequest> request = Get(ResultUrl());
    co_yield WaitFor(request);
    // A reference into the request, which the local shared pointer keeps alive to the end of the
    // routine.
    const engine::net::HttpResponse& response = request->Response();
    if (!response.received || response.status < 200 || response.status >= 300) {
        const std::string why = response.received ? fmt::format("HTTP {0}", response.status) : response.error;
        engine::Log::Error(fmt::format("Network error while getting results from Twitch: {0}", why));
        co_return;
    }
    const int option = WinningOption(response.body);
    if (option == 0) {
        engine::Log::Info("There were no votes for current incident set");
        co_return;
    }
    // Turns the option, 1 to 3, back into an index; the copy stays valid while the spawn routine
    // runs.
    const std::string id = IncidentIds[static_cast<std::size_t>(option - 1)];
    engine::Log::Info(fmt::format("Viewers chose option {0}: {1}", option, id));
    if (spawn) {
        co_yield spawn(id);
    } else if (std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared()) {
        co_yield IncidentSpawner::Holding(
            spawner, spawner->SpawnIncident(id, std::make_shared<IncidentSpawner::IncidentResponse>()));
    }
}
