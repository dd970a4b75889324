#pragma once
// The map type of the game's data. Its keyed read, keyed write and Add report
// a bad key loudly, naming the key; a repeated Add keeps the first value, so a
// repeated id keeps its first definition and leaves one error line.
//
// Item and Add hide the plain map's versions (they are not virtual): code
// holding the map as a Dictionary gets the plain, silent behaviour.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "foundation/collections/Dictionary.h"
#include "foundation/serialization/NiceDictionaryFwd.h"
#include "foundation/text/TextForm.h"
#include "foundation/Utils.h"

namespace nice_detail {
std::string CurrentStackTrace();
}

template <class K>
std::string KeyLabel(const K& key) {
    return Utils::CheckKey(TextForm(key));
}

template <class TKey>
class NiceKeyNotFoundException : public KeyNotFoundException {
public:
    NiceKeyNotFoundException(TKey key, const std::string& message)
        : KeyNotFoundException(message), key_(std::move(key)) {}
    NiceKeyNotFoundException(TKey key, const std::string& message, std::exception_ptr innerException)
        : KeyNotFoundException(message, std::move(innerException)), key_(std::move(key)) {
        engine::Log::Error("Key/ID Not Found: '" + KeyLabel(key_) + "'");
    }
    const TKey& Key() const { return key_; }
    std::string ToString() const { return TextForm(key_) + " - " + what(); }

private:
    TKey key_;
};

template <class TKey>
class NiceArgumentException : public std::invalid_argument {
public:
    NiceArgumentException(TKey key, const std::string& message)
        : std::invalid_argument(message), key_(std::move(key)) {}
    NiceArgumentException(TKey key, const std::string& message, std::exception_ptr innerException)
        : std::invalid_argument(message), key_(std::move(key)), innerException_(std::move(innerException)) {
        if (IsAbsentKey(key_))
            engine::Log::Error("Argument Exception (Key/ID problem): (null)");
        else
            engine::Log::Error("Argument Exception (Key/ID problem): '" + KeyLabel(key_) + "'");
    }
    const TKey& Key() const { return key_; }
    std::exception_ptr InnerException() const { return innerException_; }
    std::string ToString() const { return TextForm(key_) + " - " + what(); }

private:
    TKey key_;
    std::exception_ptr innerException_;
};

template <class K, class V, class Hash, class Eq>
class NiceDictionary : public Dictionary<K, V, Hash, Eq> {
    using Base = Dictionary<K, V, Hash, Eq>;

public:
    NiceDictionary() = default;

    const V& Item(const K& key) const {
        try {
            return Base::Item(key);
        } catch (const KeyNotFoundException& e) {
            engine::Log::Error("nice dictionary catch1 key=" + TextForm(key));
            throw NiceKeyNotFoundException<K>(key, e.what(), e.InnerException());
        } catch (const std::exception& e) {
            engine::Log::Error("nice dictionary catch2 key=" + TextForm(key));
            engine::Log::Exception(e);
            throw std::exception();
        }
    }
    V& Item(const K& key) { return const_cast<V&>(std::as_const(*this).Item(key)); }

    void Item(const K& key, V value) {
        try {
            Base::Item(key, std::move(value));
        } catch (const std::invalid_argument& e) {
            throw NiceArgumentException<K>(key, e.what(), nullptr);
        }
    }

    void Add(const K& key, V value) {
        if (Base::ContainsKey(key)) {
            engine::Log::Error("Key/ID already exists error: '" + KeyLabel(key) + "' \n" +
                               nice_detail::CurrentStackTrace());
            return;
        }
        Base::Add(key, std::move(value));
    }
};

// The text-to-text kind; its XML form is written and read by the serializer.
class StringNiceDictionary : public NiceDictionary<std::string, std::string> {
public:
    StringNiceDictionary() = default;
};
