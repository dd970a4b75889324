/*
 * Downloads the settings document and one picture per listed app into a temporary folder, then
 * moves the files on once the whole list has been accepted. Init starts Run on a worker and shares
 * a State of atomics with it; Update polls that state and logs the result once. Run writes its
 * counters before it sets the outcome, so a reader that sees a final outcome also sees final
 * counts. OnDestroy cancels the transfer, while the shared State lives on for as long as the
 * worker holds it.
 */
#include "services/launcher/LauncherDownloader.h"

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "services/launcher/LauncherSettings.h"

namespace Hollowmere {

namespace {

namespace fs = std::filesystem;

// The body of a 200 answer, cut off (and so not received) past `limit`.
bool Fetch(const std::string& url, std::size_t limit, const engine::net::CancelToken& cancel, std::string& out) {
    engine::net::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 20;
    request.cancel = cancel;
    out.clear();
    bool tooLarge = false;
    engine::net::HttpResponse response = engine::net::Download(request, [&](const char* data, std::size_t size) {
        // Checked before the append, so the buffer never grows past the limit. With a limit of
        // 65536 and 65000 bytes held, a chunk of 536 still fits and one of 600 stops the transfer.
        if (out.size() + size > limit) {
            tooLarge = true;
            return false;
        }
        out.append(data, size);
        return true;
    });
    // The flag is tested as well, so an oversized body is refused however Download reports a
    // transfer that its callback stopped.
    return response.received && response.status == 200 && !tooLarge;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Reads two bytes, high byte first: 0x04 0xB0 gives 1200. The casts keep bytes from 0x80 up from
// turning negative where char is signed. The caller must make sure that at + 1 lies within the
// string.
int Be16(const std::string& b, std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

// A JPEG's sides from its first frame header; none when the markers before it
// do not lie within the bytes.
bool JpegSides(const std::string& b, int& width, int& height) {
    std::size_t at = 2;  // after the start-of-image marker
    // Four bytes are needed per step: two for the marker and two for the length that Be16 reads
    // behind it.
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so a segment at 2 with length
        // 16 is followed by the next marker at 2 + 2 + 16 = 20.
        const int length = Be16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size()) return false;
        // C4, C8 and CC fall inside the range of frame markers but do not start a frame, so
        // reading sides from them would give nonsense.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length, precision, height and width take 2 + 1 + 2 + 2 = 7 bytes. With the bounds
            // check above, this keeps the last byte read, at + 8, inside the data.
            if (length < 7) return false;
            height = Be16(b, at + 5);
            width = Be16(b, at + 7);
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // scan or end before any frame
        at += 2 + length;
    }
    return false;
}

}  // namespace

// The format is told from the leading bytes, not from a name or address, so Run accepts a PNG too
// and still stores it under a ".jpg" name.
bool LauncherDownloader::IsPicture(const std::string& bytes, int maxSide) {
    int width = 0, height = 0;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
        if (!JpegSides(bytes, width, height)) return false;
    } else if (auto size = engine::Texture2D::PngSize(bytes.data(), bytes.size())) {
        if (!engine::Texture2D::PngChunksFit(bytes.data(), bytes.size())) return false;
        width = size->x;
        height = size->y;
    } else {
        return false;
    }
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
}

void LauncherDownloader::Run(const std::string& settingsUrl, const std::string& pictureUrl, const std::string& tempDir,
                             const std::string& launcherDir, const engine::net::CancelToken& cancel, State& state) {
    std::error_code ec;
    const fs::path temp(tempDir);
    fs::create_directories(temp, ec);
    // Leftovers of an earlier run must go first: the final move takes every file found here, so an
    // old picture would otherwise be installed with the new ones.
    for (const auto& entry : fs::directory_iterator(temp, ec))
        if (!entry.is_directory()) fs::remove(entry.path(), ec);

    std::string bytes;
    LauncherSettings settings;
    try {
        // A failed fetch, unusable JSON and a failed write all leave through the one catch below,
        // before any picture is requested.
        if (!Fetch(settingsUrl, LauncherSettings::kMaxSettingsBytes, cancel, bytes)) throw std::runtime_error("");
        settings = LauncherSettings::FromJson(bytes);
        if (!WriteFile(temp / LauncherSettings::SETTINGS_FILE_FULLNAME, bytes)) throw std::runtime_error("");
    } catch (const std::exception&) {
        state.outcome = Outcome::NoSettings;
        return;
    }

    const auto& apps = settings.GetSteamAppsIds();
    state.apps = static_cast<int>(apps.size());
    for (const SteamAppsIds& app : apps) {
        std::string url = pictureUrl;
        // The search resumes behind the inserted id, so an id that itself contains the placeholder
        // cannot make the loop endless.
        for (std::size_t at = url.find(STEAM_ID_FORMAT); at != std::string::npos;
             at = url.find(STEAM_ID_FORMAT, at + app.id.size()))
            url.replace(at, std::char_traits<char>::length(STEAM_ID_FORMAT), app.id);
        // Only a picture is kept; anything else counts as a failed download.
        if (pictureUrl.empty() || !Fetch(url, kMaxPictureBytes, cancel, bytes) || !IsPicture(bytes, kMaxPictureSide) ||
            !WriteFile(temp / (app.id + ".jpg"), bytes))
            continue;
        // Reached only by a picture that was fetched, checked and written. A failure moves on to
        // the next app instead of ending the loop, so the logged count covers the whole list.
        ++state.downloaded;
    }
    // An empty app list passes as 0 of 0, and the settings file alone is then installed.
    if (state.downloaded != state.apps) {
        state.outcome = Outcome::PictureFailed;
        return;
    }
    const fs::path target(launcherDir);
    fs::create_directories(target, ec);
    for (const auto& entry : fs::directory_iterator(temp, ec)) {
        if (entry.is_directory()) continue;
        // A rename replaces a file of the same name; files in the launcher folder that this run
        // did not fetch stay there.
        fs::rename(entry.path(), target / entry.path().filename(), ec);
    }
    state.outcome = Outcome::Installed;
}

LauncherDownloader* LauncherDownloader::Create() {
    auto object = engine::GameObject::Create("LauncherDownloader");
    return object->AddComponent<LauncherDownloader>();
}

void LauncherDownloader::Init() {
    state_ = std::make_shared<State>();
    if (LAUNCHER_SETTINGS_CDN_URL.empty()) {
        state_->outcome = Outcome::NoAddress;
        // Marked as reported so that Update stays silent when there is nothing to run.
        reported_ = true;
        return;
    }
    const std::string temp = LauncherTempPath(), target = LauncherDirectory();
    if (temp.empty() || target.empty()) {
        state_->outcome = Outcome::NoAddress;
        reported_ = true;
        return;
    }
    cancel_ = engine::net::MakeCancelToken();
    // Copied into locals so that the lambda captures these and not the component, which may be
    // destroyed while the worker still runs.
    auto state = state_;
    auto cancel = cancel_;
    const std::string settingsUrl = LAUNCHER_SETTINGS_CDN_URL, pictureUrl = STEAM_GRAPHIC_URL_PART;
    // When no worker starts, nobody else would ever set an outcome, and Update would wait on
    // Running for good.
    if (!engine::net::RunOnWorker(
            [=] { Run(settingsUrl, pictureUrl, temp, target, cancel, *state); }))
        state_->outcome = Outcome::NoSettings;
}

void LauncherDownloader::Update() {
    if (reported_ || !state_ || state_->outcome == Outcome::Running) return;
    reported_ = true;
    const std::string counts =
        std::to_string(state_->downloaded.load()) + " of " + std::to_string(state_->apps.load()) + " pictures";
    switch (state_->outcome.load()) {
        case Outcome::Installed: engine::Log::Info("Launcher download installed: " + counts); break;
        case Outcome::PictureFailed:
            engine::Log::Info("Launcher download incomplete (" + counts + "); the launcher folder is kept");
            break;
        default: engine::Log::Info("Launcher download: no settings; the launcher folder is kept"); break;
    }
}

void LauncherDownloader::OnDestroy() {
    // The token is unset when Init returned before starting a run.
    if (cancel_) engine::net::Cancel(cancel_);
}

}  // namespace Hollowmere
