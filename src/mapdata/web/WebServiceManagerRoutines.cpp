/*
 * Asks the map web service for cities, districts and pictures as resumable routines and leaves the
 * outcome in the caller's Response. The request routines build a query path and, for some, a file
 * path, and hand both to FetchServers. That tries the first address of a server set through
 * TryGetFileAtUrl, checks the answer, and passes the set's remaining addresses to TryOtherServers.
 * Each attempt overwrites the same Response, so it ends up holding the last one made.
 * InitializeAddresses belongs before the first request, because the routines read the language
 * codes when they run.
 */
#include "mapdata/web/WebServiceManagerRoutines.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/format.h>

#include "app/language/Lang.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "mapdata/web/CitySuggestion.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/WebServiceRecords.h"

using engine::Log;
using Usage = WebServiceManagerSpecUsage;

namespace {

// A host can answer PASS with a body that is no suggestion list. This check turns that into a
// refusal, so FetchServers goes on to other addresses; a parse failure is logged and gives false
// instead of throwing.
const WebServiceManagerRoutines::AnswerCheck kSuggestionCheck = [](const std::string& text) {
    return WebServiceRecords::isParsable<SuggestionList>(text);
};
const WebServiceManagerRoutines::AnswerCheck kDistrictsCheck = [](const std::string& text) {
    return WebServiceRecords::isParsable<DistrictsData>(text);
};

// Text form for the queries only; the file path spells the same choice as the folder "small" or
// "big".
std::string SmallFlag(bool small) { return small ? "True" : "False"; }

// Letters A to Z only; other bytes (UTF-8 included) pass unchanged.
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Runs over a finished query, so "?", "&" and "=" have to pass unchanged, which full
// percent-encoding would not allow. "a b" becomes "a%20b".
std::string BlanksEncoded(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == ' ') out += "%20";
        else out.push_back(c);
    }
    return out;
}

// Shortest text that reads back as the same float, "." as decimal point.
std::string Invariant(float value) { return fmt::format("{}", value); }

bool IsPassed(const WebServiceManagerRoutines::Response& response) {
    return response.code == WebServiceManager::ResponseCode::PASS;
}

}  // namespace

// The base call is qualified because this method hides the base one and would otherwise call
// itself. The language codes are copies: after a language change they stay as they were until this
// runs again.
void WebServiceManagerRoutines::InitializeAddresses() {
    WebServiceManager::InitializeAddresses();
    gameLang = Lang::GetGameLang();
    sysLang = Lang::GetSysLang();
}

// Sorting makes the result independent of which language is the game's: "en" with "pl" and "pl"
// with "en" both give "enpl", so both share one folder. Equal codes are still doubled, "en" twice
// giving "enen".
std::string WebServiceManagerRoutines::MergeLangs(const std::string& game, const std::string& sys) {
    return game < sys ? game + sys : sys + game;
}

// Keeps the two languages apart, unlike the file path. "paris", small, "en" and "pl" give
// "Translate?lg=en&sys=pl&small=True&q=paris". The name is encoded so that an "&" in it cannot
// start another parameter.
std::string WebServiceManagerRoutines::TranslateByNameParams(const std::string& lowerName, bool small,
                                                             const std::string& game, const std::string& sys) {
    return "Translate?lg=" + engine::net::PercentEncode(game) + "&sys=" + engine::net::PercentEncode(sys) +
           "&small=" + SmallFlag(small) + "&q=" + engine::net::PercentEncode(lowerName);
}

// "paris", not small, "en" and "pl" give "translate/big/enpl/paris.json". None makes FetchServers
// skip the server sets that are asked by file path.
std::optional<std::string> WebServiceManagerRoutines::TranslateByNameDir(const std::string& lowerName, bool small,
                                                                         const std::string& game,
                                                                         const std::string& sys) {
    // Percent-encoding keeps "/" out, but ".." passes it untouched: a name that
    // could climb out of the folder asks the generator only.
    if (lowerName.find('/') != std::string::npos || lowerName.find('\\') != std::string::npos ||
        lowerName.find("..") != std::string::npos) {
        Log::Warning("City name refused as a file name: " + lowerName);
        return std::nullopt;
    }
    const std::string langs = engine::net::PercentEncode(MergeLangs(game, sys));
    return std::string("translate/") + (small ? "small" : "big") + "/" + langs + "/" +
           engine::net::PercentEncode(lowerName) + ".json";
}

engine::Routine WebServiceManagerRoutines::TranslateByNameService(std::optional<std::string> cityName, bool small,
                                                                  ResponsePtr response) {
    // A missing name becomes empty text and the request still goes out. Lowercasing lets "Paris"
    // and "PARIS" share one query and one file path.
    const std::string name = AsciiLower(nvl(cityName));
    co_yield FetchServers(TranslateByNameParams(name, small, gameLang, sysLang),
                          TranslateByNameDir(name, small, gameLang, sysLang), response, defaultUrls, false,
                          kSuggestionCheck);
}

engine::Routine WebServiceManagerRoutines::TranslateByLocService(bool small, float lat, float lon,
                                                                 ResponsePtr response) {
    // The query takes the shortest text: 52.1f gives "52.1", while std::to_string in the log below
    // prints "52.099998". Both forms are logged, which shows any rounding.
    const std::string latString = Invariant(lat), lonString = Invariant(lon);
    std::string params = BlanksEncoded("TranslateLoc?small=" + SmallFlag(small) + "&lat=" + latString +
                                       "&lon=" + lonString);
    Log::Info("TranslateByLocService");
    Log::Info("lat=" + std::to_string(lat) + " lon=" + std::to_string(lon));
    Log::Info("latString=" + latString + " lonString=" + lonString);
    Log::Info("TranslateByLocService requestParams=" + params);
    co_yield FetchServers(params, std::nullopt, response, defaultUrls, false, kSuggestionCheck);
}

// Asks the same "TranslateLoc" address as the search by location, but sends the language codes in
// place of coordinates.
engine::Routine WebServiceManagerRoutines::TranslateByIpService(bool small, ResponsePtr response) {
    std::string params = BlanksEncoded("TranslateLoc?lg=" + engine::net::PercentEncode(gameLang) +
                                       "&sys=" + engine::net::PercentEncode(sysLang) + "&small=" + SmallFlag(small));
    co_yield FetchServers(params, std::nullopt, response, defaultUrls, false, kSuggestionCheck);
}

engine::Routine WebServiceManagerRoutines::RandomSuggestion(bool small, ResponsePtr response) {
    co_yield FetchServers("RandomPlace?lg=" + engine::net::PercentEncode(gameLang) +
                              "&sys=" + engine::net::PercentEncode(sysLang) + "&small=" + SmallFlag(small),
                          std::nullopt, response, defaultUrls, false, kSuggestionCheck);
}

engine::Routine WebServiceManagerRoutines::RandomPlace(ResponsePtr response) {
    co_yield FetchServers(std::string("RandomPlaceId"), std::nullopt, response, defaultUrls, false, kSuggestionCheck);
}

engine::Routine WebServiceManagerRoutines::RandomDistrictService(ResponsePtr response) {
    co_yield FetchServers(std::string("Random"), std::nullopt, response, defaultUrls, false, kDistrictsCheck);
}

engine::Routine WebServiceManagerRoutines::CityOfDayService(ResponsePtr response) {
    const std::time_t now = std::time(nullptr);
    // The day comes from the device's local calendar, not UTC. tm_mon counts from 0, hence the +
    // 1: 3 January gives "day=3&mon=1". No body check is passed, so a PASS code alone is enough
    // here.
    std::tm local{};
    localtime_r(&now, &local);
    co_yield FetchServers("CityOfDay?day=" + std::to_string(local.tm_mday) + "&mon=" + std::to_string(local.tm_mon + 1),
                          std::nullopt, response, defaultUrls, false, nullptr);
}

engine::Routine WebServiceManagerRoutines::DistrictsFromIpService(ResponsePtr response) {
    co_yield FetchServers(std::string("IpToDistricts"), std::nullopt, response, defaultUrls, false, kDistrictsCheck);
}

engine::Routine WebServiceManagerRoutines::DistrictsFromLocationService(int64_t osmId, ResponsePtr response) {
    // The id is a number, so neither path needs encoding: 123 gives "LocToDistricts?osmId=123" and
    // "city_districts/123.json".
    const std::string params = "LocToDistricts?osmId=" + std::to_string(osmId);
    const std::string dir = "city_districts/" + std::to_string(osmId) + ".json";
    if (!hideDebugAnoyingLogs) {
        Log::Info("DistrictsFromLocationService requestParams=" + params);
        Log::Info("DistrictsFromLocationService requestDir=" + dir);
    }
    co_yield FetchServers(params, dir, response, defaultUrls, false, kDistrictsCheck);
}

// Either path may be none; the sets that need it are then skipped. The body text is not checked
// here, so the caller has to judge it.
engine::Routine WebServiceManagerRoutines::CustomRequest(std::optional<std::string> requestByParams,
                                                         std::optional<std::string> requestByDir, bool isTexture,
                                                         ResponsePtr response) {
    co_yield FetchServers(std::move(requestByParams), std::move(requestByDir), response, defaultUrls, isTexture,
                          nullptr);
}

// The parameters are taken by value because the routine is suspended between attempts and must not
// depend on the caller's variables. When no set has both a path and an address, the response stays
// as the caller made it and its request can still be null.
engine::Routine WebServiceManagerRoutines::FetchServers(std::optional<std::string> requestByParams,
                                                        std::optional<std::string> requestByDir, ResponsePtr response,
                                                        std::vector<WebServiceManagerSpec> sets, bool isTexture,
                                                        AnswerCheck validateText) {
    Log::Info("FetchServers1");
    for (const WebServiceManagerSpec& set : sets) {
        // The usage of the set decides between the query and the file path.
        const std::optional<std::string>& path = PathFor(set.usage, requestByParams, requestByDir);
        if (!path || set.urls.empty()) continue;
        const std::string url = UrlFor(set.urls.front(), *path);
        Log::Info("FetchServers1 url=" + url);
        co_yield TryGetFileAtUrl(url, response, isTexture);
        // The checks run from cheap to costly and stop at the first refusal. request is set by
        // now, as TryGetFileAtUrl fills it on failures too.
        bool good = IsPassed(*response);
        if (good && validateText) good = validateText(response->request->text());
        if (good && isTexture) good = GraphicDownloader::CheckIfTextureIsOk(*response);
        if (good) {
            Log::Info("Downloaded data from " + url);
            co_return;
        }
        Log::Info("FetchServers2");
        // The skip above guarantees at least one address, so begin() + 1 is valid; a set with one
        // address gives an empty list.
        std::vector<std::string> others(set.urls.begin() + 1, set.urls.end());
        co_yield TryOtherServers(*path, std::move(others), response, isTexture);
        // With a single address TryOtherServers made no attempt, and the code may still be the
        // PASS of the answer just refused. The size test keeps that from ending the walk, so the
        // next set gets its turn.
        if (IsPassed(*response) && set.urls.size() > 1) {
            Log::Info("FetchServers3");
            co_return;
        }
    }
}

// Stops at the first PASS, without a check of the body. If all fail, the response holds the last
// failure; an empty list leaves it untouched.
engine::Routine WebServiceManagerRoutines::TryOtherServers(std::string path, std::vector<std::string> entries,
                                                           ResponsePtr response, bool isTexture) {
    for (const std::string& entry : entries) {
        const std::string url = UrlFor(entry, path);
        co_yield TryGetFileAtUrl(url, response, isTexture);
        if (IsPassed(*response)) {
            if (!hideDebugAnoyingLogs) Log::Info("Downloaded data from " + url);
            co_return;
        }
    }
}

engine::Routine WebServiceManagerRoutines::TryGetFileAtUrl(std::string url, ResponsePtr response, bool isTexture) {
    std::shared_ptr<engine::net::WebRequest> web = engine::net::WebRequest::Start(MakeRequest(url));
    while (!web->IsDone()) co_yield nullptr;
    // The pauses are wall-clock time on a worker, like the wait for the
    // answer itself: the service's bake takes real seconds whatever the
    // game's step, and under a fixed step the routine goes on one frame later.
    using Clock = std::chrono::steady_clock;
    // The limit counts from the first answer, not from the first request. With a pause of 2
    // seconds and a limit of 600, there are at most about 300 repeats, fewer when the answers are
    // slow.
    const auto giveUp = Clock::now() + std::chrono::seconds(kPreparingLimitSeconds);
    if (web->Response().status == 202) Log::Info("Being prepared by the service, asking again shortly: " + url);
    while (web->Response().status == 202 && Clock::now() < giveUp) {
        // The flag is shared with the worker, so it stays alive for the worker's store even if
        // this routine is destroyed during the pause.
        auto paused = std::make_shared<std::atomic<bool>>(false);
        const bool started = engine::net::RunOnWorker([paused] {
            const auto again = Clock::now() + std::chrono::milliseconds(kPreparingPauseMs);
            // Sleeping in slices of 20 ms lets the worker notice closing soon instead of holding
            // it up for the whole pause.
            while (Clock::now() < again && !engine::net::Closing())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            paused->store(true);
        });
        // Without a worker there is no pause, so asking stops and the 202 answer is taken as the
        // final one.
        if (!started) break;
        co_yield engine::WaitForWorker{paused};
        web = engine::net::WebRequest::Start(MakeRequest(url));
        while (!web->IsDone()) co_yield nullptr;
    }
    // A reference into the last request: web must not be reassigned below this line.
    const engine::net::HttpResponse& answer = web->Response();
    auto finished = std::make_shared<FinishedRequest>();
    finished->url = web->Url();
    finished->received = answer.received;
    finished->status = answer.status;
    finished->body = answer.body;
    finished->error = answer.error;
    const ResponseCode code = CodeFor(answer);
    // Only a passed, non-empty picture body is decoded. If decoding fails, texture stays null but
    // the code remains PASS, which is why FetchServers checks the picture separately.
    if (isTexture && code == ResponseCode::PASS && !finished->body.empty()) {
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        std::vector<std::uint8_t> bytes(finished->body.begin(), finished->body.end());
        if (texture->LoadImageBounded(bytes.data(), bytes.size(), kMaxPictureSide, nonredable))
            finished->texture = std::move(texture);
    }
    // Both fields are set together with no suspension between them, so a reader on the same thread
    // never sees a new request with an old code.
    response->request = std::move(finished);
    response->code = code;
}
