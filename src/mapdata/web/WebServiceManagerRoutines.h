#pragma once
// The main-thread front end of the map web-service client: resumable routines
// that walk the server sets and fill the caller's Response. The client object
// must outlive the routines it starts (callers hold it while they ask).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "mapdata/web/WebServiceManager.h"

namespace engine {
class Texture2D;
}

class WebServiceManagerRoutines : public WebServiceManager {
public:
    // The last attempt of a request.
    struct FinishedRequest {
        std::string url;
        bool received = false;  // the whole answer arrived
        int status = 0;
        std::string body;  // body bytes; also the body text
        std::string error;
        // Picture requests: the decoded picture, none when it did not decode.
        std::shared_ptr<engine::Texture2D> texture;
        const std::string& text() const { return body; }
    };
    struct Response {
        std::shared_ptr<FinishedRequest> request;  // none until an attempt was made
        ResponseCode code = ResponseCode::ERROR;
    };
    using ResponsePtr = std::shared_ptr<Response>;
    // Accepts or refuses a first host's body text.
    using AnswerCheck = std::function<bool(const std::string&)>;

    // Downloaded pictures are for drawing only.
    static inline bool nonredable = true;
    // Map pictures from the service are PNGs of at most this side; anything
    // else is not decoded (a crafted header could ask for gigabytes).
    static constexpr int kMaxPictureSide = 2048;
    // A service still preparing an answer (a city being baked) says 202
    // Accepted: the same address is asked again after this pause, for this
    // long at most.
    static constexpr int kPreparingPauseMs = 2000;
    static constexpr int kPreparingLimitSeconds = 600;

    // Language codes of the queries, taken from the player's and the device's
    // language by InitializeAddresses().
    std::string gameLang = "en";
    std::string sysLang = "en";
    void InitializeAddresses();
    using WebServiceManager::InitializeAddresses;

    engine::Routine TranslateByNameService(std::optional<std::string> cityName, bool small, ResponsePtr response);
    engine::Routine TranslateByLocService(bool small, float lat, float lon, ResponsePtr response);
    engine::Routine TranslateByIpService(bool small, ResponsePtr response);
    engine::Routine RandomSuggestion(bool small, ResponsePtr response);
    engine::Routine RandomPlace(ResponsePtr response);
    engine::Routine RandomDistrictService(ResponsePtr response);
    engine::Routine CityOfDayService(ResponsePtr response);
    engine::Routine DistrictsFromIpService(ResponsePtr response);
    engine::Routine DistrictsFromLocationService(int64_t osmId, ResponsePtr response);
    engine::Routine CustomRequest(std::optional<std::string> requestByParams, std::optional<std::string> requestByDir,
                                  bool isTexture, ResponsePtr response);

    // The walk over the server sets (copied: the routine owns them).
    engine::Routine FetchServers(std::optional<std::string> requestByParams, std::optional<std::string> requestByDir,
                                 ResponsePtr response, std::vector<WebServiceManagerSpec> sets, bool isTexture,
                                 AnswerCheck validateText);
    // One attempt; overwrites the response's request and code.
    engine::Routine TryGetFileAtUrl(std::string url, ResponsePtr response, bool isTexture);

    // The two codes, the one that sorts first first ("pl", "en" -> "enpl").
    static std::string MergeLangs(const std::string& gameLang, const std::string& sysLang);
    static std::string nvl(const std::optional<std::string>& text) { return text.value_or(std::string()); }

    // The query and file paths of the name search; the file path is none when
    // the name cannot be a file name ("/", "\" or "..").
    static std::string TranslateByNameParams(const std::string& lowerName, bool small, const std::string& gameLang,
                                             const std::string& sysLang);
    static std::optional<std::string> TranslateByNameDir(const std::string& lowerName, bool small,
                                                         const std::string& gameLang, const std::string& sysLang);

private:
    engine::Routine TryOtherServers(std::string path, std::vector<std::string> entries, ResponsePtr response,
                                    bool isTexture);
};
