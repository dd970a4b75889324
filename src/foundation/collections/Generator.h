#pragma once
// Lazy sequences. Generator<T> is a coroutine that yields values one walk at a
// time; Lazy<T> makes a fresh generator for every walk, so each walk starts
// over and reads its source as it is at that moment.
#include <coroutine>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

template <class T>
class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;

        Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(std::coroutine_handle<promise_type> h) : h_(h) {}
        const T& operator*() const { return *h_.promise().current; }
        const T* operator->() const { return &*h_.promise().current; }
        iterator& operator++() {
            Advance(h_);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !h_ || h_.done(); }

    private:
        std::coroutine_handle<promise_type> h_;
    };

    Generator(Generator&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() {
        if (h_) h_.destroy();
    }

    // Starts the walk; a generator can be walked once.
    iterator begin() {
        Advance(h_);
        return iterator(h_);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    explicit Generator(std::coroutine_handle<promise_type> h) : h_(h) {}

    static void Advance(std::coroutine_handle<promise_type> h) {
        h.promise().current.reset();
        h.resume();
        if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
    }

    std::coroutine_handle<promise_type> h_;
};

template <class T>
class Lazy {
public:
    using Factory = std::function<Generator<T>()>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(std::shared_ptr<Generator<T>> gen) : gen_(std::move(gen)), it_(gen_->begin()) {}
        const T& operator*() const { return *it_; }
        const T* operator->() const { return &*it_; }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t s) const { return !gen_ || it_ == s; }

    private:
        std::shared_ptr<Generator<T>> gen_;
        typename Generator<T>::iterator it_;
    };

    explicit Lazy(Factory factory) : factory_(std::move(factory)) {}

    iterator begin() const { return iterator(std::make_shared<Generator<T>>(factory_())); }
    std::default_sentinel_t end() const { return {}; }

    // The first element, or the empty value (zero, no object) of an empty sequence.
    T FirstOrDefault() const {
        for (const T& v : *this) return v;
        return T{};
    }
    std::optional<T> FirstOrNone() const {
        for (const T& v : *this) return v;
        return std::nullopt;
    }
    std::vector<T> ToVector() const {
        std::vector<T> out;
        for (const T& v : *this) out.push_back(v);
        return out;
    }

private:
    Factory factory_;
};

namespace lazy_detail {
// Lazy sequences keep an lvalue source by reference (walks see its later
// changes) and take ownership of a temporary one, which would dangle otherwise.
template <class S>
auto Hold(S&& source) {
    using Src = std::remove_cvref_t<S>;
    if constexpr (std::is_lvalue_reference_v<S>) {
        const Src* p = &source;
        return [p]() -> const Src& { return *p; };
    } else {
        auto owned = std::make_shared<const Src>(std::forward<S>(source));
        return [owned]() -> const Src& { return *owned; };
    }
}
template <class S>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const S&>()))>;

template <class Out, class S, class F>
Generator<Out> SelectWalk(const S* source, F f) {
    for (const auto& e : *source) co_yield f(e);
}
}  // namespace lazy_detail

// Each element of `source` (which must outlive the walks) mapped through `f`, lazily.
template <class Out, class S, class F>
Lazy<Out> LazySelect(const S& source, F f) {
    const S* p = &source;
    return Lazy<Out>([p, f] { return lazy_detail::SelectWalk<Out>(p, f); });
}
