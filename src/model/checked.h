#pragma once
// Fixed-size arrays with the program's own index ranges. Every access is
// checked: an index outside the range is run-time error 9, never a stray
// write into a neighbouring field of the store.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "model/errors.h"

namespace tml {

// Raises run-time error 9. Kept out of line, so that the check of every
// array access stays a compare and a branch the compiler folds into the
// routine that reads the array: the engine reads them millions of times per
// recompute.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowSubscriptError();

using Int = std::int16_t;   // 16-bit integer of the store
using Single = float;       // 32-bit float of the store
using Flag = std::int16_t;  // 0 = False, -1 = True
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

// Whether two floats of the model hold the same value, as a comparison of
// the model asks it ("has anything changed?"): the same bits, or both no
// number. A result that is no number is the same as itself, so a model
// holding one equals its own copy; -0 and +0 are two values (their bits
// differ), so a sign that moved is never missed.
inline bool SameSingle(Single a, Single b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (a != a && b != b);
}
// SameSingle over n floats. Equal bits, the usual case, are found at the
// speed of a block compare; only where they differ are the values looked at.
bool SameSingles(const Single* a, const Single* b, std::size_t n);
// True for a record whose comparison takes two records of the same bytes as
// equal (each member compared exactly, a float by SameSingle): its arrays are
// compared a block at a time first, and record by record only where the
// blocks differ (padding that differs included).
template <class T>
inline constexpr bool kEqualWhereBytesAre = false;
// Any element of the model's arrays: SameSingle for a float, its own
// comparison for everything else.
template <class T>
bool SameElements(const T* a, const T* b, std::size_t n) {
    if constexpr (std::is_same_v<T, Single>) {
        return SameSingles(a, b, n);
    } else if constexpr (kEqualWhereBytesAre<T>) {
        static_assert(std::is_trivially_copyable_v<T>);
        return std::memcmp(a, b, n * sizeof(T)) == 0 || std::equal(a, a + n, b);
    } else {
        return std::equal(a, a + n, b);
    }
}

// Copies the texts of from over those of to where they differ: most of the
// model's texts (its reference tables, names, rows of reports) are the same
// in a copy taken again, and a text found equal costs less than a text
// written.
template <class T>
void CopyDifferingElements(T* to, const T* from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!(to[i] == from[i])) to[i] = from[i];
}

// Copies the block from over to where their bytes differ: the large tables
// of measured readings are mostly the same in a copy taken again, and
// finding a block equal costs less than writing it.
template <class T, std::size_t N>
void CopyDifferingBlock(std::array<T, N>& to, const std::array<T, N>& from) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (std::memcmp(to.data(), from.data(), sizeof(T) * N) != 0) to = from;
}

template <class T, int Lo, int Hi>
class Arr {
public:
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;

    Arr() = default;
    Arr(const Arr&) = default;
    Arr(Arr&&) = default;
    Arr& operator=(Arr&&) = default;
    Arr& operator=(const Arr&) = default;
    Arr& operator=(const Arr& o)
        requires std::is_same_v<T, std::string>
    {
        CopyDifferingElements(v_.data(), o.v_.data(), v_.size());
        return *this;
    }
    // The records a design keeps while measured mode lasts: empty, and the
    // same in a copy taken again, outside it.
    Arr& operator=(const Arr& o)
        requires kEqualWhereBytesAre<T>
    {
        CopyDifferingBlock(v_, o.v_);
        return *this;
    }

    T& operator[](int i) { return v_[index(i)]; }
    const T& operator[](int i) const { return v_[index(i)]; }
    void fill(const T& value) { v_.fill(value); }
    // Sets elements first..last (checked once, not per element).
    void fill_range(int first, int last, const T& value) {
        if (first > last) return;
        std::fill(v_.begin() + index(first), v_.begin() + index(last) + 1, value);
    }
    // Element to becomes a copy of element from.
    void copy_row(int from, int to) { v_[index(to)] = v_[index(from)]; }
    // All elements Lo..Hi at once, for comparing or copying a whole array.
    const std::array<T, Hi - Lo + 1>& all() const { return v_; }
    // Whether every byte is 0: an array that is still as a program just
    // started holds it, found at the speed of a block compare. False does
    // not say an element differs from its empty value (a -0, padding).
    bool all_bytes_zero() const {
        static_assert(std::is_trivially_copyable_v<T>);
        static constexpr std::array<T, Hi - Lo + 1> zero{};
        return std::memcmp(v_.data(), zero.data(), sizeof(T) * v_.size()) == 0;
    }
    bool operator==(const Arr& o) const { return SameElements(v_.data(), o.v_.data(), v_.size()); }

private:
    static std::size_t index(int i) {
        if (i < Lo || i > Hi) [[unlikely]] ThrowSubscriptError();
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> v_{};
};

// Two-dimensional form, indexed as (row, column).
template <class T, int R0, int R1, int C0, int C1>
class Arr2 {
public:
    static constexpr int rowLo = R0, rowHi = R1, colLo = C0, colHi = C1;

    Arr2() = default;
    Arr2(const Arr2&) = default;
    Arr2(Arr2&&) = default;
    Arr2& operator=(Arr2&&) = default;
    Arr2& operator=(const Arr2& o) {
        if constexpr (std::is_same_v<T, std::string>)
            CopyDifferingElements(v_.data(), o.v_.data(), v_.size());
        else
            CopyDifferingBlock(v_, o.v_);
        return *this;
    }

    T& operator()(int r, int c) { return v_[index(r, c)]; }
    const T& operator()(int r, int c) const { return v_[index(r, c)]; }
    void fill(const T& value) { v_.fill(value); }
    // Sets every element of rows first..last.
    void fill_range(int first, int last, const T& value) {
        if (first > last) return;
        std::fill(v_.begin() + index(first, C0), v_.begin() + index(last, C1) + 1, value);
    }
    // Row to becomes a copy of row from.
    void copy_row(int from, int to) {
        std::copy(v_.begin() + index(from, C0), v_.begin() + index(from, C1) + 1, v_.begin() + index(to, C0));
    }
    bool operator==(const Arr2& o) const { return SameElements(v_.data(), o.v_.data(), v_.size()); }

private:
    static constexpr int kCols = C1 - C0 + 1;
    static std::size_t index(int r, int c) {
        if (r < R0 || r > R1 || c < C0 || c > C1) [[unlikely]] ThrowSubscriptError();
        return static_cast<std::size_t>((r - R0) * kCols + (c - C0));
    }
    std::array<T, (R1 - R0 + 1) * (C1 - C0 + 1)> v_{};
};

// Three-dimensional form, indexed as (a, b, c).
template <class T, int A1, int B1, int C1>
class Arr3 {
public:
    Arr3() = default;
    Arr3(const Arr3&) = default;
    Arr3(Arr3&&) = default;
    Arr3& operator=(Arr3&&) = default;
    Arr3& operator=(const Arr3& o) {
        CopyDifferingBlock(v_, o.v_);
        return *this;
    }
    T& operator()(int a, int b, int c) { return v_[index(a, b, c)]; }
    const T& operator()(int a, int b, int c) const { return v_[index(a, b, c)]; }
    void fill(const T& value) { v_.fill(value); }
    // Sets every element whose first index lies in first..last.
    void fill_range(int first, int last, const T& value) {
        if (first > last) return;
        std::fill(v_.begin() + index(first, 0, 0), v_.begin() + index(last, B1, C1) + 1, value);
    }
    // Every element with first index to becomes a copy of the one with from.
    void copy_row(int from, int to) {
        std::copy(v_.begin() + index(from, 0, 0), v_.begin() + index(from, B1, C1) + 1, v_.begin() + index(to, 0, 0));
    }
    bool operator==(const Arr3& o) const { return SameElements(v_.data(), o.v_.data(), v_.size()); }

private:
    static std::size_t index(int a, int b, int c) {
        if (a < 0 || a > A1 || b < 0 || b > B1 || c < 0 || c > C1) [[unlikely]] ThrowSubscriptError();
        return static_cast<std::size_t>((a * (B1 + 1) + b) * (C1 + 1) + c);
    }
    std::array<T, (A1 + 1) * (B1 + 1) * (C1 + 1)> v_{};
};

// Per-duct arrays come in two index ranges.
template <class T> using Duct1002 = Arr<T, 0, 1002>;
template <class T> using Duct1001 = Arr<T, 0, 1001>;

}  // namespace tml
