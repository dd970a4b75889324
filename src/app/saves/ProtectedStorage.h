#pragma once
// Protected storage for credentials: values that must never appear in a
// configuration document, a log line or on screen.
#include <map>
#include <optional>
#include <string>

class IProtectedStorage {
public:
    virtual ~IProtectedStorage() = default;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // An empty value removes the key. False when the value could not be kept.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
};

// One JSON file of key to value that only its owner may read or write (mode
// 0600, in a folder of mode 0700). Read on first use, rewritten whole on every
// change.
class FileProtectedStorage : public IProtectedStorage {
public:
    explicit FileProtectedStorage(std::string path);

    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;

    const std::string& Path() const { return path_; }

private:
    void EnsureLoaded();

    std::string path_;
    bool loaded_ = false;
    std::map<std::string, std::string> values_;
};

// Keeps the values for the life of the process only: the store's choice when
// there is no per-user folder to keep a file in.
class MemoryProtectedStorage : public IProtectedStorage {
public:
    std::optional<std::string> Get(const std::string& key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, const std::string& value) override {
        if (value.empty())
            values_.erase(key);
        else
            values_[key] = value;
        return true;
    }

private:
    std::map<std::string, std::string> values_;
};
