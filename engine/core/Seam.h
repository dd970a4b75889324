#pragma once
// A seam: where a library above fills in a service that code below calls.
//
// Two forms share one registry. `Seam<I>` holds a service object: code below
// reads it through Get() (or the owner's accessor), which answers a do-nothing
// default while nothing is installed. `SeamFn<Sig>` holds one function: code
// below tests it (`if (slot)`) or calls it, and an empty one answers a
// default-made result. The library that fills either assigns it in its
// install function, and tests assign fakes.
//
// Every seam is listed by name, so the composition root can say which ones the
// running game leaves empty (NotInstalled()), and every default that actually
// runs is recorded by name the first time (DefaultsReached()): Get() on an
// empty Seam, a test or a call of an empty SeamFn, and the do-nothing
// operations of service interfaces that call DefaultReached() themselves.
//
// A seam reads and assigns like the pointer or function it holds:
// `Owner::seam = &object`, `Owner::slot = [] {...}`, `Owner::seam = nullptr`,
// `if (Owner::slot)`, `Owner::seam->Call()`, `Owner::slot(args)`. Main thread
// only, like the services behind it.
//
// Each seam also remembers the file that declares it and the files whose
// assignments filled it, so the seam map (docs/seams.md) is made from what the
// running game does, and a slot filled from two libraries is caught.
//
// A seam that is a static member is declared in its header and defined in
// that header's .cpp: defined `static inline`, every file including the
// header would compile its construction, guard and registration again.
#include <cstddef>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/detail/DefaultResult.h"

// A value being installed, with the place of the assignment that installs
// it: the implicit conversion takes the caller's location.
template <class T>
struct SeamValue {
    template <class U>
        requires std::is_convertible_v<U&&, T>
    SeamValue(U&& v, std::source_location where = std::source_location::current())
        : value(std::forward<U>(v)), where(where) {}
    T value;
    std::source_location where;
};

class SeamBase {
public:
    SeamBase& operator=(const SeamBase&) = delete;

    const std::string& Name() const { return name_; }
    virtual bool Installed() const = 0;

    // Every seam of the program, in the order they were made.
    static const std::vector<const SeamBase*>& All();
    // The names of the seams nothing is installed in.
    static std::vector<std::string> NotInstalled();

    // Records that the default behind `name` ran (once per name).
    static void DefaultReached(std::string_view name);
    // The defaults that ran so far, in the order they first ran.
    static const std::vector<std::string>& DefaultsReached();

    // Every seam name made in this process (kept after its seam is gone), by
    // name: the file declaring it and the files that installed something in it,
    // each relative to the source tree.
    struct Record {
        std::string name;
        std::string declaredIn;
        std::vector<std::string> installedIn;
        bool ownBehaviour = false;  // made with a behaviour of its own
    };
    static std::vector<Record> Catalogue();

protected:
    SeamBase(std::string name, const std::source_location& where);
    // A moved slot is listed too, under the same name, while it lives.
    SeamBase(const SeamBase& other);
    ~SeamBase();
    void RecordInstall(const std::source_location& where) const;
    void RecordOwnBehaviour() const;

private:
    std::string name_;
};

template <class Interface>
class Seam final : public SeamBase {
public:
    explicit Seam(std::string name, const std::source_location& where = std::source_location::current())
        : SeamBase(std::move(name), where) {}
    Seam(const Seam&) = delete;

    Seam& operator=(SeamValue<Interface*> installed) {
        installed_ = installed.value;
        if (installed_) RecordInstall(installed.where);
        return *this;
    }
    Seam& operator=(std::nullptr_t) {
        installed_ = nullptr;
        return *this;
    }
    operator Interface*() const { return installed_; }
    Interface* operator->() const { return installed_; }
    Interface& operator*() const { return *installed_; }
    Interface* get() const { return installed_; }

    bool Installed() const override { return installed_ != nullptr; }
    // The installed service, else the do-nothing default.
    Interface& Get() const {
        if (installed_) return *installed_;
        DefaultReached(Name());
        return Default();
    }
    // One default object per interface, made when first asked for.
    static Interface& Default() {
        static Interface instance;
        return instance;
    }

private:
    Interface* installed_ = nullptr;
};

template <class Signature>
class SeamFn;

template <class R, class... Args>
class SeamFn<R(Args...)> final : public SeamBase {
public:
    using Function = std::function<R(Args...)>;

    explicit SeamFn(std::string name, const std::source_location& where = std::source_location::current())
        : SeamBase(std::move(name), where) {}
    // A slot whose own behaviour stands until something else is installed.
    SeamFn(std::string name, Function initial,
           const std::source_location& where = std::source_location::current())
        : SeamBase(std::move(name), where), fn_(std::move(initial)) {
        if (fn_) RecordOwnBehaviour();
    }
    // Not copied, so it never hides inside a std::function, where an empty
    // slot would look installed; a moved one (a set of hooks made and
    // returned) is listed under the same name.
    SeamFn(const SeamFn&) = delete;
    SeamFn(SeamFn&& other) : SeamBase(other), fn_(std::move(other.fn_)) {}

    // Assigning installs (or, with nullptr or {}, empties) the function; the
    // slot keeps its name and its place in the registry.
    SeamFn& operator=(SeamValue<Function> fn) {
        fn_ = std::move(fn.value);
        if (fn_) RecordInstall(fn.where);
        return *this;
    }
    SeamFn& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }
    SeamFn& operator=(const SeamFn& other) {
        fn_ = other.fn_;
        return *this;
    }
    SeamFn& operator=(SeamFn&& other) {
        fn_ = std::move(other.fn_);
        return *this;
    }

    // Whether something is installed; asking an empty slot counts as reaching
    // its default, since the caller takes its fallback next.
    explicit operator bool() const {
        if (!fn_) DefaultReached(Name());
        return static_cast<bool>(fn_);
    }
    friend bool operator==(const SeamFn& slot, std::nullptr_t) { return !static_cast<bool>(slot); }

    // Calls the installed function; an empty slot answers a default-made
    // result (a result that can't be default-made throws as std::function does).
    R operator()(Args... args) const {
        if (fn_) return fn_(std::forward<Args>(args)...);
        DefaultReached(Name());
        return engine::detail::DefaultResult<R>();
    }

    bool Installed() const override { return static_cast<bool>(fn_); }
    // The installed function itself (empty when nothing is), to hand on.
    const Function& Held() const { return fn_; }

private:
    Function fn_;
};
