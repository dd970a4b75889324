#pragma once
// A local map web service for the client tests: three server sets (content
// delivery, storage, generator) on three ports of 127.0.0.1, each host of a
// set being a path prefix on its set's port. Every host answers with the
// fixture content for its path unless switched to a failure; every request is
// recorded.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/config/Config.h"
#include "app/config/WebServiceConfig.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "tests/app/UserFolderConfig.h"

namespace fixture {

enum class Answer { Serve, NotFound, ServerError, Unavailable, Empty, Hang, Truncated, Tiny, StatusOne, Preparing };

struct Recorded {
    std::string host;     // "cdn0", "gen1", ...
    std::string path;     // below the host prefix, without the query
    std::string target;   // the whole request target, query included
    std::string versionHeader;
    std::map<std::string, std::string> params;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A PNG picture of the given size.
inline std::string Png(int width, int height) {
    engine::Texture2D texture(width, height);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("cr-png-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                               std::to_string(::getpid()) + ".png"))
                                 .string();
    texture.SaveToPng(path);
    std::string bytes = ReadBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

class WebService {
public:
    // Host counts of the three sets.
    WebService(int cdnHosts, int storageHosts, int generatorHosts) {
        sets_ = {{"cdn", cdnHosts, {}}, {"st", storageHosts, {}}, {"gen", generatorHosts, {}}};
        for (auto& set : sets_) {
            auto server = std::make_unique<httplib::Server>();
            // Enough handler threads that the clients' own limits are what is seen.
            server->new_task_queue = [] { return new httplib::ThreadPool(40); };
            server->Get(R"(/([a-z]+[0-9]+)/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
                Handle(req, res);
            });
            const int port = server->bind_to_any_port("127.0.0.1");
            EXPECT_GT(port, 0);
            for (int i = 0; i < set.hosts; ++i)
                set.entries.push_back("127.0.0.1:" + std::to_string(port) + "/" + set.name + std::to_string(i));
            httplib::Server* raw = server.get();
            threads_.emplace_back([raw] { raw->listen_after_bind(); });
            while (!raw->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            servers_.push_back(std::move(server));
        }
    }
    ~WebService() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        for (auto& server : servers_) server->stop();
        for (auto& thread : threads_) thread.join();
        // Clients still waiting on a stopped server give up by themselves.
        engine::net::WaitIdle(10);
    }

    // The settings naming every host, in set order.
    WebServiceConfig Settings(int timeoutSeconds = 5) const {
        WebServiceConfig settings;
        settings.cdnAdresses = sets_[0].entries;
        settings.storageAddresses = sets_[1].entries;
        settings.generateAddresses = sets_[2].entries;
        settings.timeout = timeoutSeconds;
        return settings;
    }
    const std::vector<std::string>& Entries(int set) const { return sets_[set].entries; }

    // Content: a body for a host-relative path (generator queries by their
    // name, e.g. "Random"), or none for a 404.
    void Put(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    // Content computed from the request (e.g. tiles by their numbers).
    void SetContent(std::function<std::optional<std::string>(const Recorded&)> content) {
        std::lock_guard lock(mutex_);
        content_ = std::move(content);
    }
    // Switches a host ("cdn0"), or every host when host is empty.
    void Switch(const std::string& host, Answer answer) {
        std::lock_guard lock(mutex_);
        if (host.empty()) {
            for (const auto& set : sets_)
                for (int i = 0; i < set.hosts; ++i) answers_[set.name + std::to_string(i)] = answer;
        } else {
            answers_[host] = answer;
        }
    }
    // The answer of the n-th request (from 0) of a path, before the host switch.
    void SwitchNth(const std::string& path, int n, Answer answer) {
        std::lock_guard lock(mutex_);
        nth_[{path, n}] = answer;
    }
    // Every answer waits this long first (to see requests overlap).
    void SetDelay(std::chrono::milliseconds delay) { delayMs_ = static_cast<int>(delay.count()); }

    std::vector<Recorded> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> Hosts() const {
        std::vector<std::string> hosts;
        for (const Recorded& r : Requests()) hosts.push_back(r.host);
        return hosts;
    }
    int MaxInFlight() const { return maxInFlight_.load(); }
    void ClearRecords() {
        std::lock_guard lock(mutex_);
        requests_.clear();
        maxInFlight_ = 0;
    }

private:
    struct Set {
        std::string name;
        int hosts;
        std::vector<std::string> entries;
    };

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Recorded record;
        record.host = req.matches[1].str();
        record.path = req.matches[2].str();
        record.target = req.target;
        record.versionHeader = req.get_header_value("qvn-version");
        for (const auto& [key, value] : req.params) record.params[key] = value;
        Answer answer;
        std::optional<std::string> body;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(record);
            const int n = seen_[record.path]++;
            auto host = answers_.find(record.host);
            answer = host == answers_.end() ? Answer::Serve : host->second;
            if (auto it = nth_.find({record.path, n}); it != nth_.end()) answer = it->second;
            if (auto file = files_.find(record.path); file != files_.end()) body = file->second;
            else if (content_) body = content_(record);
        }
        const int now = ++inFlight_;
        for (int seen = maxInFlight_.load(); now > seen && !maxInFlight_.compare_exchange_weak(seen, now);) {}
        if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
        Respond(answer, body, res);
        --inFlight_;
    }

    void Respond(Answer answer, const std::optional<std::string>& body, httplib::Response& res) {
        switch (answer) {
            case Answer::Serve:
                if (body) res.set_content(*body, "application/octet-stream");
                else res.status = 404;
                return;
            case Answer::NotFound: res.status = 404; return;
            case Answer::ServerError: res.status = 500; return;
            case Answer::Unavailable: res.status = 503; return;
            case Answer::Preparing: res.status = 202; return;
            case Answer::Empty: res.status = 200; return;
            case Answer::Hang: {
                std::unique_lock lock(mutex_);
                release_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
                res.status = 503;
                return;
            }
            case Answer::Truncated: {
                const std::string part = body ? body->substr(0, body->size() / 2) : std::string("{");
                res.set_content_provider(part.size() + 100, "application/octet-stream",
                                         [part](std::size_t, std::size_t, httplib::DataSink& sink) {
                                             sink.write(part.data(), part.size());
                                             return false;
                                         });
                return;
            }
            case Answer::Tiny: res.set_content(Png(8, 8), "image/png"); return;
            case Answer::StatusOne:
                res.set_content(R"({"name":"Nowhere","status":1,"error":"not found","areas":[]})",
                                "application/json");
                return;
        }
    }

    std::vector<Set> sets_;
    std::vector<std::unique_ptr<httplib::Server>> servers_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::map<std::string, std::string> files_;
    std::function<std::optional<std::string>(const Recorded&)> content_;
    std::map<std::string, Answer> answers_;
    std::map<std::pair<std::string, int>, Answer> nth_;
    std::map<std::string, int> seen_;
    std::vector<Recorded> requests_;
    std::atomic<int> inFlight_{0}, maxInFlight_{0}, delayMs_{0};
};

// A fresh per-user folder and configuration for each test, in fixed-step time.
class UserFolderFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        user = folder.string();
        ASSERT_NO_FATAL_FAILURE(apptest::UseUserFolder(user));
        std::filesystem::create_directories(user + "/Maps");
    }
    // Steps frames (sleeping a little: answers come from worker threads) until
    // done() holds; answers whether it did.
    template <class Done>
    bool FramesUntil(Done done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame();
            runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    engine::testing::TemporaryFolder folder{"mapdata"};
    std::string user;
    engine::RoutineRunnerForTests runner;
};

}  // namespace fixture
