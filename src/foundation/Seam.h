#pragma once
// A seam: where a library above fills in a service that code below calls.
//
// Code below reads the service through Get() (or the owner's accessor), which
// answers a do-nothing default while nothing is installed; the library that
// fills it assigns a pointer to its object in its install function, and tests
// assign fakes. Every seam is listed by name, so the composition root can say
// which ones the running game leaves at their defaults.
//
// A seam reads and assigns like the pointer it holds: `Owner::seam = &object`,
// `Owner::seam = nullptr`, `if (Owner::seam)`, `Owner::seam->Call()`. Main
// thread only, like the services behind it.
#include <string>
#include <utility>
#include <vector>

class SeamBase {
public:
    SeamBase(const SeamBase&) = delete;
    SeamBase& operator=(const SeamBase&) = delete;

    const std::string& Name() const { return name_; }
    virtual bool Installed() const = 0;

    // Every seam of the program, in the order they were made.
    static const std::vector<const SeamBase*>& All();
    // The names of the seams nothing is installed in.
    static std::vector<std::string> NotInstalled();

protected:
    explicit SeamBase(std::string name);
    ~SeamBase();

private:
    std::string name_;
};

template <class Interface>
class Seam final : public SeamBase {
public:
    explicit Seam(std::string name) : SeamBase(std::move(name)) {}

    Seam& operator=(Interface* installed) {
        installed_ = installed;
        return *this;
    }
    operator Interface*() const { return installed_; }
    Interface* operator->() const { return installed_; }
    Interface& operator*() const { return *installed_; }
    Interface* get() const { return installed_; }

    bool Installed() const override { return installed_ != nullptr; }
    // The installed service, else the do-nothing default.
    Interface& Get() const { return installed_ ? *installed_ : Default(); }
    // One default object per interface, made when first asked for.
    static Interface& Default() {
        static Interface instance;
        return instance;
    }

private:
    Interface* installed_ = nullptr;
};
