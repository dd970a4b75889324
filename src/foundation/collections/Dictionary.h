/*
 * Entries live in a vector of optional slots, and a hash index maps each key to its slot number.
 * Lookups go through the index, while iteration walks the slots in position order and steps over
 * empty ones. Removing an entry empties its slot and puts the number on a free list, from which
 * the next insert takes it. Slots never shift, so the numbers held by the index stay right until
 * Clear.
 */
#pragma once
// The plain hash map of the game's data types: keyed by the key type's own
// hash and equality, enumerated in the order of adding as long as nothing was
// removed (a removed entry's slot is reused by the next add). NiceDictionary
// and ImmutableDictionary build on it.
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/collections/Nullable.h"

// A key that is "no object" (a null pointer) is never stored.
template <class K>
bool IsAbsentKey(const K& key) {
    return IsNull(key);
}

// The standard failure of a keyed read of a missing key.
class KeyNotFoundException : public std::out_of_range {
public:
    // Derives from std::out_of_range, so handlers for that type catch it too; a null `inner` means
    // no underlying cause.
    explicit KeyNotFoundException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::out_of_range(message), innerException_(std::move(inner)) {}
    std::exception_ptr InnerException() const { return innerException_; }

private:
    std::exception_ptr innerException_;
};

// K must be copyable, as each key is stored twice: in its slot and in the index.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class Dictionary {
    using Slot = std::optional<std::pair<const K, V>>;

public:
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iter {
        using SlotVec = std::conditional_t<Const, const std::vector<Slot>, std::vector<Slot>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K, V>;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(SlotVec* slots, std::size_t i) : slots_(slots), i_(i) { Skip(); }
        reference operator*() const { return *(*slots_)[i_]; }
        pointer operator->() const { return &*(*slots_)[i_]; }
        Iter& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter t = *this;
            ++*this;
            return t;
        }
        // Compares positions only, so both iterators must come from the same dictionary.
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        // Stops at the first filled slot at or after i_. With slots [A, empty, C], ++ from 0 goes
        // to 1 and Skip on to 2; with nothing filled ahead it stops at the size, which equals
        // end().
        void Skip() {
            while (slots_ && i_ < slots_->size() && !(*slots_)[i_]) ++i_;
        }
        SlotVec* slots_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    Dictionary() = default;
    // The other members are not virtual: a call through a Dictionary reference runs the versions
    // here, even where a derived class hides them.
    virtual ~Dictionary() = default;
    Dictionary(const Dictionary&) = default;
    Dictionary(Dictionary&&) noexcept = default;
    // Slots hold a const key, so copying assigns by rebuilding.
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            // Copying first means that a copy that throws leaves the old entries untouched.
            Dictionary copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Dictionary& operator=(Dictionary&&) noexcept = default;

    // Counts the index, since slots_ also contains emptied slots.
    int Count() const { return static_cast<int>(index_.size()); }
    bool ContainsKey(const K& key) const {
        RequireKey(key);
        return index_.count(key) != 0;
    }

    // The lookup that reports absence instead of failing.
    V* Find(const K& key) {
        // A null key counts as missing here and does not throw. The returned pointer aims into
        // slots_, so an insert that makes the vector grow invalidates it.
        auto it = IsAbsentKey(key) ? index_.end() : index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }
    // On a miss `value` keeps what it held.
    bool TryGetValue(const K& key, V& value) const {
        RequireKey(key);
        if (const V* v = Find(key)) {
            value = *v;
            return true;
        }
        return false;
    }

    const V& Item(const K& key) const {
        RequireKey(key);
        if (const V* v = Find(key)) return *v;
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }
    // An existing entry is overwritten in its slot, so it keeps its stored key and its place in
    // the walk.
    void Item(const K& key, V value) {
        RequireKey(key);
        if (V* v = Find(key))
            *v = std::move(value);
        else
            Insert(key, std::move(value));
    }

    void Add(const K& key, V value) {
        RequireKey(key);
        if (index_.count(key)) throw std::invalid_argument("An item with the same key has already been added.");
        Insert(key, std::move(value));
    }

    bool Remove(const K& key) {
        RequireKey(key);
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        // Read before the erase, which invalidates `it`.
        std::size_t slot = it->second;
        index_.erase(it);
        slots_[slot].reset();
        free_.push_back(slot);
        return true;
    }

    void Clear() {
        // All three go together: a leftover free number would point past the emptied slots_.
        index_.clear();
        slots_.clear();
        free_.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(index_.size());
        for (const auto& kv : *this) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(index_.size());
        for (const auto& kv : *this) out.push_back(kv.second);
        return out;
    }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

protected:
    static void RequireKey(const K& key) {
        if (IsAbsentKey(key)) throw std::invalid_argument("Value cannot be null. (Parameter 'key')");
    }

private:
    // The key must not be present yet, or a second slot would be filled that the index does not
    // know. Freed slots are reused last first: after adding A, B, C and removing A, then B, free_
    // is [0, 1], so D lands in slot 1 and the walk gives D, C.
    void Insert(const K& key, V value) {
        std::size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = slots_.size();
            slots_.emplace_back();
        }
        slots_[slot].emplace(key, std::move(value));
        index_.emplace(key, slot);
    }

    // Every slot number is either in index_ (filled) or in free_ (empty), never in both.
    std::vector<Slot> slots_;
    std::unordered_map<K, std::size_t, Hash, Eq> index_;
    std::vector<std::size_t> free_;
};
