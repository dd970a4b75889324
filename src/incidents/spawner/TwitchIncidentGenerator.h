#pragma once
// Viewer voting: during a duty, a vote over three incident types is opened on
// the viewer-voting service of the streamer's channel, the game waits a while
// in game time, asks for the result and spawns the type with the most votes
// (of equal maxima the lowest option). The channel id, PIN and option ids are
// percent-encoded; no request address is logged, so the PIN never is; every
// request has a time-out. Main thread; requests run on workers and are polled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class TwitchIncidentGenerator : public engine::Component {
public:
    // Seconds a request may take to connect or between data.
    static inline double requestTimeoutSeconds = 10;

    std::string API_ENDPOINT;
    int32_t IncidentsCount = 0;
    std::string ChannelId;
    std::string PIN;
    std::vector<std::string> IncidentIds;
    float WaitGameTimeSeconds = 60;
    // The type spawned for a vote; the duty's incident spawner by default.
    std::function<engine::Routine(const std::string&)> spawn;

    // The packaged candidates (at least three catalogue ids).
    static const std::vector<std::string>& DefaultCandidates();

    void StartTwitchFlow();
    void DutyEnded();
    engine::Routine HandleFlow();
    engine::Routine InitVoting();
    engine::Routine GetResultsAndSpawn();

    // The winning option (1 to 3) of the answer, or 0 without votes. Missing
    // or non-integer counts and negatives count 0; the sum is taken in 64 bits.
    static int WinningOption(const std::string& answer);
    std::string PollUrl() const;
    std::string ResultUrl() const;
};
