#pragma once
// Base of plain process-wide objects, made on first request and kept until the
// process ends. Usage: class Config : public Singleton<Config> { public: Config(); };
//
// Exactly one T is made even when several threads ask at once. A constructor
// that throws leaves the instance empty, so the next request tries again. A
// constructor that asks for its own instance is refused with std::logic_error
// (it would otherwise make a second object or deadlock).
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

template <class T>
class Singleton {
public:
    static T& instance() {
        if (T* made = _instance.load(std::memory_order_acquire)) return *made;
        if (constructingThread.load() == std::this_thread::get_id())
            throw std::logic_error("Singleton instance requested by its own constructor");
        std::lock_guard<std::mutex> lock(padlock);
        if (T* made = _instance.load(std::memory_order_relaxed)) return *made;
        constructingThread.store(std::this_thread::get_id());
        struct ClearMark {
            ~ClearMark() { constructingThread.store(std::thread::id()); }
        } clearMark;
        // Never freed: the instance lives until the process ends.
        T* made = new T();
        _instance.store(made, std::memory_order_release);
        return *made;
    }

    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex padlock;
    static inline std::atomic<std::thread::id> constructingThread{};
};
