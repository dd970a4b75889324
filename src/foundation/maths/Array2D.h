#pragma once
// A rectangular grid of rows and columns, addressed [row, column] as (row, column).
#include <cstddef>
#include <stdexcept>
#include <vector>

template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& fill = T{})
        : rows_(rows), columns_(columns), data_(Size(rows, columns), fill) {}

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // The length along dimension 0 (rows) or 1 (columns).
    int GetLength(int dimension) const { return dimension == 0 ? rows_ : columns_; }

    typename std::vector<T>::reference operator()(int row, int column) { return data_[Index(row, column)]; }
    typename std::vector<T>::const_reference operator()(int row, int column) const {
        return data_[Index(row, column)];
    }

    bool operator==(const Array2D&) const = default;

private:
    static std::size_t Size(int rows, int columns) {
        if (rows < 0 || columns < 0) throw std::length_error("negative grid size");
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    }
    // The throw stays out of line so that the check inlines into every access.
    [[noreturn, gnu::noinline, gnu::cold]] static void OutOfRange() { throw std::out_of_range("grid index outside the grid"); }
    std::size_t Index(int row, int column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_) [[unlikely]]
            OutOfRange();
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> data_;
};
