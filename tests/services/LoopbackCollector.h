#pragma once
// A local HTTP server on 127.0.0.1 that keeps every POST it receives, for the
// services that send to a configured address, and answers GETs from a table
// of files, for those that download.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/net/Http.h"

class LoopbackCollector {
public:
    struct Post {
        std::string path;
        std::string contentType;
        std::string body;
    };

    explicit LoopbackCollector(int status = 200) {
        server_.Post(R"(/.*)", [this, status](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            posts_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
            res.status = status;
            res.set_content("{}", "application/json");
        });
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++gets_;
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackCollector() {
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // What arrived once every request of the program has ended.
    std::vector<Post> Posts() {
        engine::net::WaitIdle(10);
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_;
    }

    // What a GET of the path answers (unlisted paths: 404).
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = {status, std::move(body)};
    }
    int Gets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return gets_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Post> posts_;
    std::map<std::string, std::pair<int, std::string>> files_;
    int gets_ = 0;
    int port_ = 0;
};
