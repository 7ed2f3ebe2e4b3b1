/*
 * Fields are written as "0" and "1" text into a bit buffer, each segment is packed on its own into
 * six-bit characters, and the segments are joined with dots. All draws come from one engine seeded
 * once per Generate call, so the same count and seed repeat the same list under one standard
 * library. Adding, removing or reordering a draw changes everything generated after it. Candidates
 * outside the length limits are thrown away, so the corpus is the accepted part of the stream.
 */
#pragma once
// A reproducible corpus of TC strings shaped like those consent tools store: 300 to 600
// characters, a version 2 core whose vendor sections name up to 3,000 ids in bitfield or range
// form, a few publisher restrictions, and optional disclosed-vendor, allowed-vendor and
// publisher-purposes segments.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace brisvane::gpp::bench {

class CorpusBits {
 public:
  void Int(std::uint64_t value, int width) {
    // Most significant bit first, with leading zeros: Int(5, 4) appends 0101. Bits of the value
    // above `width` are dropped silently, so callers must pick a width that holds it.
    for (int i = width - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) ? '1' : '0');
  }
  void Bool(bool value) { Int(value ? 1 : 0, 1); }

  std::string Base64Url() const {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Padding goes into a copy, so the writer's own bits stay as written. The zeros added, five at
    // most, complete the last character.
    std::string bits = bits_;
    while (bits.size() % 6 != 0) bits.push_back('0');
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 6) {
      int value = 0;
      // Six bits make one index: 000010 gives 2, the letter C, which is why every core segment
      // here starts with C.
      for (std::size_t b = 0; b < 6; ++b) value = value * 2 + (bits[i + b] == '1');
      text.push_back(alphabet[std::size_t(value)]);
    }
    return text;
  }

 private:
  std::string bits_;
};

class TcStringCorpus {
 public:
  static constexpr std::size_t kMinLength = 300;
  static constexpr std::size_t kMaxLength = 600;

  static std::vector<std::string> Generate(std::size_t count, std::uint32_t seed) {
    TcStringCorpus corpus(seed);
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::size_t i = 0; i < count; ++i) strings.push_back(corpus.Next());
    return strings;
  }

 private:
  explicit TcStringCorpus(std::uint32_t seed) : random_(seed) {}

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // Ascending ids with gaps, as a vendor list with some vendors consented.
  std::vector<std::pair<int, int>> Runs(int maxId) {
    std::vector<std::pair<int, int>> runs;
    for (int id = Uniform(1, 20); id <= maxId;) {
      // A run may be a single id (start equals end), and the clamp keeps the last one within
      // `maxId`.
      const int end = std::min(maxId, id + Uniform(0, 40));
      runs.emplace_back(id, end);
      // The step of at least 2 leaves an unlisted id between runs: after 5 to 9 the next can start
      // at 11 at the earliest. Runs therefore never touch or overlap.
      id = end + Uniform(2, 60);
    }
    return runs;
  }

  void RangeSection(CorpusBits& w, const std::vector<std::pair<int, int>>& runs) {
    // Twelve bits count up to 4095. Runs start at least 2 apart and ids end at 3000, so there are
    // at most 1500.
    w.Int(runs.size(), 12);
    for (const auto& [start, end] : runs) {
      // The flag tells a reader whether an end id follows: a single id takes 17 bits, a range 33.
      w.Bool(start != end);
      w.Int(std::uint64_t(start), 16);
      if (start != end) w.Int(std::uint64_t(end), 16);
    }
  }

  // A vendor section: a bitfield when it is allowed and fits in `budget` bits, else ranges.
  void VendorSection(CorpusBits& w, int budget = 1 << 20) {
    const int maxId = Uniform(300, 3000);
    const auto runs = Runs(maxId);
    w.Int(std::uint64_t(maxId), 16);
    // A budget of 0 always forces ranges, since `maxId` is at least 300. When the budget decides,
    // the coin is not drawn.
    if (maxId > budget || Chance(0.5)) {
      w.Bool(true);
      RangeSection(w, runs);
      return;
    }
    w.Bool(false);
    std::vector<bool> field(std::size_t(maxId), false);
    for (const auto& [start, end] : runs) {
      // Ids count from 1 and bits from 0, so id 1 is the first bit of the field.
      for (int id = start; id <= end; ++id) field[std::size_t(id - 1)] = true;
    }
    for (bool bit : field) w.Bool(bit);
  }

  std::string Core(int vendorBudget) {
    CorpusBits w;
    w.Int(2, 6);
    w.Int(16'500'000'000 + std::uint64_t(Uniform(0, 100'000'000)), 36);
    // The two intervals meet at 16'600'000'000, so this value is never below the one before it.
    // Both fit in 36 bits, which reach about 68.7 billion.
    w.Int(16'600'000'000 + std::uint64_t(Uniform(0, 100'000'000)), 36);
    w.Int(std::uint64_t(Uniform(1, 400)), 12);
    w.Int(std::uint64_t(Uniform(1, 30)), 12);
    w.Int(std::uint64_t(Uniform(0, 10)), 6);
    w.Int(std::uint64_t(Uniform(0, 25)), 6);
    w.Int(std::uint64_t(Uniform(0, 25)), 6);
    w.Int(std::uint64_t(Uniform(100, 300)), 12);
    w.Int(4, 6);
    w.Bool(Chance(0.1));
    w.Bool(false);
    for (int i = 0; i < 12; ++i) w.Bool(Chance(0.3));
    // Only the first 11 of the 24 bits can be set; the others are written as 0 without a draw.
    for (int i = 0; i < 24; ++i) w.Bool(i < 11 && Chance(0.7));  // purpose consents
    for (int i = 0; i < 24; ++i) w.Bool(i < 11 && Chance(0.5));
    w.Bool(Chance(0.05));
    w.Int(std::uint64_t(Uniform(0, 25)), 6);
    w.Int(std::uint64_t(Uniform(0, 25)), 6);
    VendorSection(w, vendorBudget);
    VendorSection(w, vendorBudget);
    const int restrictions = Uniform(0, 3);
    w.Int(std::uint64_t(restrictions), 12);
    for (int r = 0; r < restrictions; ++r) {
      w.Int(std::uint64_t(Uniform(1, 10)), 6);
      w.Int(std::uint64_t(Uniform(0, 2)), 2);
      // The braces fix the order of the four draws. The ranges stay ascending and apart, as the
      // first ends by 90 and the second starts at 100 or later.
      RangeSection(w, {{Uniform(1, 50), Uniform(50, 90)}, {Uniform(100, 200), Uniform(200, 220)}});
    }
    return w.Base64Url();
  }

  std::string VendorsSegment(int type) {
    CorpusBits w;
    // The type takes the first three bits. A core begins with 000, from its six-bit 2, so types 1
    // to 3 cannot be mistaken for it.
    w.Int(std::uint64_t(type), 3);
    VendorSection(w, 0);
    return w.Base64Url();
  }

  std::string PublisherPurposes() {
    CorpusBits w;
    w.Int(3, 3);
    // Two blocks of 24 bits, each with only its first 11 open to being set.
    for (int i = 0; i < 48; ++i) w.Bool(i % 24 < 11 && Chance(0.5));
    const int custom = Uniform(0, 6);
    w.Int(std::uint64_t(custom), 6);
    // Two bits per custom purpose, so the count written above must match this loop.
    for (int i = 0; i < 2 * custom; ++i) w.Bool(Chance(0.5));
    return w.Base64Url();
  }

  std::string Next() {
    for (;;) {
      // About half the cores may use bitfields, and then only for sections of up to 1400 ids; the
      // rest use ranges throughout.
      std::string text = Core(Uniform(0, 1) ? 1400 : 0);
      // Appended piecewise: GCC 12 warns falsely (-Wrestrict) on "." + std::string at -O3.
      if (Chance(0.6)) text.append(".").append(VendorsSegment(1));
      if (Chance(0.3)) text.append(".").append(VendorsSegment(2));
      if (Chance(0.4)) text.append(".").append(PublisherPurposes());
      // A rejected text has still advanced the engine, so the next try differs.
      if (text.size() >= kMinLength && text.size() <= kMaxLength) return text;
    }
  }

  std::mt19937 random_;
};

}  // namespace brisvane::gpp::bench
