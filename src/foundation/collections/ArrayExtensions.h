#pragma once
// Operations on fixed arrays (std::vector), grids (Array2D) and arrays of rows.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/maths/Array2D.h"
#include "foundation/collections/ListExtensions.h"

namespace ArrayExtensions {

using ListExtensions::IsNullOrEmpty;
using ListExtensions::NextElement;
using ListExtensions::RandomElement;

template <class T>
Array2D<T> CopyArray(const Array2D<T>& arr) {
    return arr;
}

template <class T>
std::vector<T>& Fill(std::vector<T>& array, const T& value) {
    std::fill(array.begin(), array.end(), value);
    return array;
}
template <class T>
Array2D<T>& Fill(Array2D<T>& grid, const T& value) {
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) grid(r, c) = value;
    return grid;
}

template <class T>
bool InBounds(const Array2D<T>& data, int a, int b) {
    return a >= 0 && b >= 0 && a < data.Rows() && b < data.Columns();
}

// Whether the array exists and index lies in [0, its length).
template <class T>
bool IsValidIndex(const std::vector<T>* array, int index) {
    return array != nullptr && index >= 0 && static_cast<std::size_t>(index) < array->size();
}

template <class T>
std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
    if (index < 0 || length < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > data.size())
        throw std::invalid_argument("SubArray range does not lie inside the array");
    return std::vector<T>(data.begin() + index, data.begin() + index + length);
}

template <class T>
std::vector<std::vector<T>> ToJaggedArray(const Array2D<T>& grid) {
    std::vector<std::vector<T>> rows(static_cast<std::size_t>(grid.Rows()));
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) rows[static_cast<std::size_t>(r)].push_back(grid(r, c));
    return rows;
}

namespace detail {
template <class T>
int LongestRow(const std::vector<std::vector<T>>& rows) {
    if (rows.empty()) throw std::invalid_argument("an array without rows has no longest row");
    std::size_t longest = 0;
    for (const auto& row : rows) longest = std::max(longest, row.size());
    return static_cast<int>(longest);
}
}  // namespace detail

// [rows, longest row]; cells past the end of a shorter row hold the default value.
template <class T>
Array2D<T> ToMultidimensionalArray(const std::vector<std::vector<T>>& jaggedArray) {
    Array2D<T> grid(static_cast<int>(jaggedArray.size()), detail::LongestRow(jaggedArray));
    for (std::size_t r = 0; r < jaggedArray.size(); ++r)
        for (std::size_t c = 0; c < jaggedArray[r].size(); ++c)
            grid(static_cast<int>(r), static_cast<int>(c)) = jaggedArray[r][c];
    return grid;
}

// [longest row, rows]; cell [c, r] is element c of row r.
template <class T>
Array2D<T> ToMultidimensionalTransposedArray(const std::vector<std::vector<T>>& jaggedArray) {
    Array2D<T> grid(detail::LongestRow(jaggedArray), static_cast<int>(jaggedArray.size()));
    for (std::size_t r = 0; r < jaggedArray.size(); ++r)
        for (std::size_t c = 0; c < jaggedArray[r].size(); ++c)
            grid(static_cast<int>(c), static_cast<int>(r)) = jaggedArray[r][c];
    return grid;
}

template <class T>
Array2D<T> Transpose(const Array2D<T>& arr) {
    Array2D<T> out(arr.Columns(), arr.Rows());
    for (int r = 0; r < arr.Rows(); ++r)
        for (int c = 0; c < arr.Columns(); ++c) out(c, r) = arr(r, c);
    return out;
}

// Reorders map objects (pointers to something with GetPoint()) so that each
// element at an even position is followed by the farthest of the elements
// after it; of equal distances the earliest. An object that occurs twice can
// leave no candidate, which fails with std::out_of_range.
template <class P>
void ShuffleByDistance(std::vector<P>& array) {
    const std::size_t n = array.size();
    if (n < 2) return;
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        engine::Vector3 from = array[i]->GetPoint();
        std::size_t chosen = n;
        float best = 0;
        for (std::size_t j = i + 1; j < n; ++j) {
            auto first = static_cast<std::size_t>(std::find(array.begin(), array.end(), array[j]) - array.begin());
            if (first <= i || first != j) continue;  // only first occurrences after i
            float d = (array[j]->GetPoint() - from).SqrMagnitude();
            if (chosen == n || d > best) {
                chosen = j;
                best = d;
            }
        }
        if (chosen == n) throw std::out_of_range("ShuffleByDistance: no candidate left");
        std::swap(array[i + 1], array[chosen]);
    }
}

}  // namespace ArrayExtensions
