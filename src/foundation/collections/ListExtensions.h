#pragma once
// Small operations on growable lists (std::vector). Operations documented as
// accepting a missing list take a pointer and do nothing for null.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/collections/Generator.h"
#include "foundation/collections/LinqPlus.h"
#include "foundation/random/RandomSource.h"
#include "foundation/text/StringComparison.h"

namespace ListExtensions {

template <class T>
void AddDistinct(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Each element is tested against the list as it grows, so repeats within
// `collection` are added once.
template <class T, class C>
void AddDistinctRange(std::vector<T>* list, const C* collection) {
    if (!list || !collection) return;
    for (const auto& e : *collection) AddDistinct(*list, static_cast<const T&>(e));
}
template <class T, class C>
void AddDistinctRange(std::vector<T>& list, const C& collection) {
    AddDistinctRange(&list, &collection);
}

template <class T, class C>
void AddNullableRange(std::vector<T>& list, const C* collection) {
    if (!collection) return;
    list.insert(list.end(), std::begin(*collection), std::end(*collection));
}

inline int IndexOfString(const std::vector<std::string>& list, std::string_view text) {
    return LinqPlus::AnyIndex(list, [text](const std::string& e) { return EqualsOrdinalIgnoreCase(e, text); });
}
inline bool ContainsString(const std::vector<std::string>& list, std::string_view text) {
    return IndexOfString(list, text) >= 0;
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
}

template <class T>
T RandomElement(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RandomElement of an empty list");
    return list[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(list.size())))];
}

template <class T>
T DrawRandomElement(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("DrawRandomElement of an empty list");
    auto p = static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(list.size())));
    T e = std::move(list[p]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
    return e;
}

// Moves the element at oldIndex so that it ends at newIndex; bad indices are
// logged and leave the list unchanged.
template <class T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
    int count = static_cast<int>(list.size());
    if (newIndex < 0 || newIndex > count - 1) {
        engine::Log::Info("New index is out of bounds");
        return;
    }
    if (oldIndex < 0 || oldIndex > count - 1) {
        engine::Log::Info("Old index is out of bounds");
        return;
    }
    T e = std::move(list[static_cast<std::size_t>(oldIndex)]);
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, std::move(e));
}

template <class T>
int NextIndex(const std::vector<T>& list, int index) {
    return index + 1 < static_cast<int>(list.size()) ? index + 1 : 0;
}

template <class T>
const T& NextElement(const std::vector<T>& list, int& currentIndex) {
    ++currentIndex;
    if (currentIndex >= static_cast<int>(list.size())) currentIndex = 0;
    return list.at(static_cast<std::size_t>(currentIndex));
}

// `amount` picks without putting back, in the order drawn; `list` is unchanged.
template <class T>
std::vector<T> RandomElements(const std::vector<T>& list, int amount) {
    if (static_cast<int>(list.size()) < amount)
        engine::Log::Error("List size can't be smaller than amount of random objects'");
    std::vector<T> copy = list, result;
    for (int i = 0; i < amount; ++i) {
        T pick = RandomElement(copy);
        copy.erase(std::find(copy.begin(), copy.end(), pick));
        result.push_back(std::move(pick));
    }
    return result;
}

template <class T>
void RemoveAllExcept(std::vector<T>& list, const T& element) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (!(list[i] == element)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

template <class T>
void RemoveLast(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RemoveLast of an empty list");
    list.pop_back();
}

namespace detail {
template <class T>
Generator<T> Reverse(const std::vector<T>* list) {
    std::size_t n = list->size();
    for (std::size_t i = n; i-- > 0;) co_yield list->at(i);
}
}  // namespace detail

// Last to first, read by position at each step without a copy: removing the
// element just yielded (or any later one) during the walk is safe.
template <class T>
Lazy<T> ReverseEnumerator(const std::vector<T>& list) {
    const std::vector<T>* p = &list;
    return Lazy<T>([p] { return detail::Reverse(p); });
}

template <class T>
void SafeAdd(std::vector<T>* list, T element) {
    if (list) list->push_back(std::move(element));
}

template <class T>
void SafeRemove(std::vector<T>* list, const T& element) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), element);
    if (it != list->end()) list->erase(it);
}

}  // namespace ListExtensions
