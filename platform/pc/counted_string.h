/*
 * Keeps the bytes inside the object, with no heap memory and no closing zero. Constructors and
 * assignments go through Assign, which empties the string and appends, so texts are cut to the
 * capacity in one place. Bytes beyond the length are leftovers that View and the comparisons leave
 * out.
 */
#pragma once
// A byte string with an explicit length from 0 to a fixed capacity. Texts are
// code page 437 bytes; nothing is converted. Assigning or appending more than
// the capacity holds keeps what fits and drops the rest.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t Capacity = 255>
class CountedString {
 public:
  static constexpr std::size_t capacity = Capacity;

  constexpr CountedString() = default;
  constexpr CountedString(std::string_view text) { Assign(text); }
  // Read up to its first zero byte, so text must not be null; bytes that include a zero need a
  // string_view.
  constexpr CountedString(const char* text) { Assign(text); }
  template <std::size_t Other>
  constexpr CountedString(const CountedString<Other>& other) {
    Assign(other.View());
  }

  constexpr CountedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  constexpr CountedString& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  template <std::size_t Other>
  constexpr CountedString& operator=(const CountedString<Other>& other) {
    Assign(other.View());
    return *this;
  }

  constexpr void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }
  constexpr void Append(std::string_view text) {
    // The length never exceeds Capacity, so the subtraction cannot wrap. With 250 of 255 bytes
    // used, a text of 10 adds its first 5.
    const std::size_t n = std::min(text.size(), Capacity - length_);
    std::copy_n(text.data(), n, bytes_.data() + length_);
    length_ += n;
  }
  constexpr void Append(std::uint8_t byte) {
    if (length_ < Capacity) bytes_[length_++] = static_cast<char>(byte);
  }
  constexpr void Clear() { length_ = 0; }
  // Removes up to count bytes from position on.
  constexpr void Erase(std::size_t position, std::size_t count) {
    if (position >= length_) return;
    // Cut to what follows position: Erase(4, 10) on 6 bytes removes 2.
    count = std::min(count, length_ - position);
    std::copy(bytes_.data() + position + count, bytes_.data() + length_, bytes_.data() + position);
    length_ -= count;
  }

  constexpr std::size_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  // The index is not checked; the caller keeps it below Length().
  constexpr std::uint8_t operator[](std::size_t i) const {
    return static_cast<std::uint8_t>(bytes_[i]);
  }
  // Points into this object: it must not outlive the string, and later changes show through it.
  constexpr std::string_view View() const { return {bytes_.data(), length_}; }

  template <std::size_t Other>
  constexpr bool operator==(const CountedString<Other>& other) const {
    return View() == other.View();
  }
  constexpr bool operator==(std::string_view text) const { return View() == text; }

 private:
  std::size_t length_ = 0;
  std::array<char, Capacity> bytes_{};
};
