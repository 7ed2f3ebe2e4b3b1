/*
 * Turns configuration texts into numbers and booleans without consulting the locale. Parse scans a
 * text once with a Reader and reduces it to a sign, a digit string and a power of ten; ParseInt64
 * then places the point with exact digit arithmetic, while ToFloating rebuilds a canonical text
 * for std::from_chars. ParseInt32 narrows the ParseInt64 result. ParseBool and ParsePlainInteger
 * bypass Parse and trim the text themselves. An unreadable text yields an empty optional, not an
 * exception.
 */
#include "sdk/remoteconfig/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace brisvane {
namespace {

constexpr std::string_view Currency = "\xC2\xA4";  // ¤
// Exponents beyond this are clamped: every non-zero mantissa overflows or underflows long before.
constexpr int64_t ExponentLimit = 100000;

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-12.50" becomes negative, mantissa "1250" and pointShift -2; leading zeros stay in the
// mantissa.
struct Parsed {
  bool negative = false;
  std::string mantissa;   // every digit, integer part then fraction
  int64_t pointShift = 0;  // value = mantissa x 10^pointShift
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The end reads as '\0', a byte the text may also contain, which is why Take checks AtEnd as
  // well.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c || AtEnd()) return false;
    ++pos_;
    return true;
  }
  bool TakeCurrency() {
    if (text_.substr(pos_).starts_with(Currency)) {
      pos_ += Currency.size();
      return true;
    }
    return false;
  }
  void SkipWhite() {
    while (!AtEnd() && IsWhite(text_[pos_])) ++pos_;
  }
  size_t pos_ = 0;
  std::string_view text_;
};

// Reads the whole text or fails. The flags sign, currency and parens span the leading and trailing
// loops, so "-5" and "5-" both give -5, but "-5-" is left with an unread character and fails.
std::optional<Parsed> Parse(std::string_view text, bool allowThousands) {
  Reader r(text);
  Parsed out;
  bool sign = false, currency = false, parens = false;
  r.SkipWhite();
  // Leading: a currency symbol, a sign and an opening parenthesis, in any order, once each.
  for (;;) {
    if (!currency && r.TakeCurrency()) {
      currency = true;
      r.SkipWhite();
    } else if (!sign && !parens && (r.Peek() == '-' || r.Peek() == '+')) {
      out.negative = r.Peek() == '-';
      r.Take(r.Peek());
      // Parentheses already stand for a minus, so they exclude a sign: "(-5)" fails.
      sign = true;
    } else if (!parens && !sign && r.Take('(')) {
      parens = true;
    } else {
      break;
    }
  }
  size_t intDigits = 0, fracDigits = 0;
  while (!r.AtEnd()) {
    const char c = r.Peek();
    if (IsDigit(c)) {
      out.mantissa += c;
      ++intDigits;
      r.Take(c);
    } else if (allowThousands && c == ',' && intDigits > 0) {
      r.Take(c);
    } else {
      break;
    }
  }
  if (r.Take('.')) {
    while (IsDigit(r.Peek()) && !r.AtEnd()) {
      out.mantissa += r.Peek();
      r.Take(r.Peek());
      ++fracDigits;
    }
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  int64_t exponent = 0;
  if (r.Peek() == 'e' || r.Peek() == 'E') {
    r.Take(r.Peek());
    bool expNegative = false;
    if (r.Peek() == '-' || r.Peek() == '+') {
      expNegative = r.Peek() == '-';
      r.Take(r.Peek());
    }
    if (!IsDigit(r.Peek()) || r.AtEnd()) return std::nullopt;
    while (!r.AtEnd() && IsDigit(r.Peek())) {
      // Growth stops at the limit, so the exponent never exceeds 999999 however many digits
      // follow, and cannot overflow.
      if (exponent < ExponentLimit) exponent = exponent * 10 + (r.Peek() - '0');
      r.Take(r.Peek());
    }
    if (expNegative) exponent = -exponent;
  }
  // Trailing: currency symbol, sign, closing parenthesis.
  for (;;) {
    r.SkipWhite();
    if (!currency && r.TakeCurrency()) {
      currency = true;
    } else if (!sign && !parens && (r.Peek() == '-' || r.Peek() == '+') && !r.AtEnd()) {
      out.negative = r.Peek() == '-';
      r.Take(r.Peek());
      sign = true;
    } else {
      break;
    }
  }
  if (parens) {
    if (!r.Take(')')) return std::nullopt;
    out.negative = true;
    r.SkipWhite();
    if (!currency && r.TakeCurrency()) r.SkipWhite();
  }
  if (!r.AtEnd()) return std::nullopt;
  // Fraction digits were appended to the mantissa, so each moves the point one place left:
  // "1.50e1" gives 1 - 2 = -1.
  out.pointShift = exponent - static_cast<int64_t>(fracDigits);
  return out;
}

bool AllZero(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

template <class F>
std::optional<F> ToFloating(std::string_view text) {
  std::string normalized(text);
  // "1,5" reads as 1.5, while "1,234.5" ends up with two points and fails.
  for (char& c : normalized)
    if (c == ',') c = '.';  // a comma is read as the decimal point
  auto parsed = Parse(normalized, false);
  if (!parsed) return std::nullopt;
  const size_t first = parsed->mantissa.find_first_not_of('0');
  if (first == std::string::npos) return parsed->negative ? -F(0) : F(0);
  // "-12.50" is rebuilt as "-1250e-2"; a plus is never written because std::from_chars rejects a
  // leading one.
  std::string canonical = (parsed->negative ? "-" : "") + parsed->mantissa.substr(first) + "e" + std::to_string(parsed->pointShift);
  F value{};
  auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no number. The decimal exponent of the leading digit
    // tells which.
    const int64_t leading = static_cast<int64_t>(parsed->mantissa.size() - first) - 1 + parsed->pointShift;
    // "1e-400" has leading -400 and reads as zero; "1e400" has 400 and is refused.
    if (leading < 0) return parsed->negative ? -F(0) : F(0);
    return std::nullopt;
  }
  if (ec != std::errc() || end != canonical.data() + canonical.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> InvariantNumber::ParseInt64(std::string_view text) {
  auto parsed = Parse(text, true);
  if (!parsed) return std::nullopt;
  const std::string& m = parsed->mantissa;
  if (AllZero(m)) return 0;
  // "1.50e1" has 3 digits and shift -1, so the point falls after 2, leaving "15" and a zero tail.
  // "15e-1" puts it after 1, and the tail "5" fails the check below.
  const int64_t point = static_cast<int64_t>(m.size()) + parsed->pointShift;  // digits before the point
  if (point <= 0) return std::nullopt;                                          // a non-zero fraction only
  if (point < static_cast<int64_t>(m.size()) && !AllZero(std::string_view(m).substr(static_cast<size_t>(point)))) return std::nullopt;
  std::string integer = point <= static_cast<int64_t>(m.size()) ? m.substr(0, static_cast<size_t>(point)) : m;
  if (point > static_cast<int64_t>(m.size())) {
    // Keeps a huge exponent from appending that many zeros.
    if (point > 40) return std::nullopt;
    integer.append(static_cast<size_t>(point) - m.size(), '0');
  }
  // This finds a digit every time: the mantissa is not all zeros, and a tail that was cut off held
  // zeros only.
  const size_t first = integer.find_first_not_of('0');
  integer = integer.substr(first);
  if (integer.size() > 19) return std::nullopt;
  uint64_t magnitude = 0;
  for (char c : integer) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');  // at most 19 digits: no wrap
  constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (parsed->negative) {
    // The negative range reaches one further, to 9223372036854775808; that magnitude has no
    // positive int64_t to negate, so the minimum is returned directly.
    if (magnitude > maxPositive + 1) return std::nullopt;
    return magnitude == maxPositive + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  }
  if (magnitude > maxPositive) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

std::optional<int32_t> InvariantNumber::ParseInt32(std::string_view text) {
  auto value = ParseInt64(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<double> InvariantNumber::ParseDouble(std::string_view text) { return ToFloating<double>(text); }
std::optional<float> InvariantNumber::ParseFloat(std::string_view text) { return ToFloating<float>(text); }

std::optional<bool> InvariantNumber::ParseBool(std::string_view text) {
  while (!text.empty() && (IsWhite(text.front()) || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
  // Only the text is lowered, so word must be lower case; the folding covers ASCII letters alone.
  auto equals = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equals("true")) return true;
  if (equals("false")) return false;
  return std::nullopt;
}

std::optional<int64_t> InvariantNumber::ParsePlainInteger(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An unread rest, such as the ".0" of "5.0", fails the whole text.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace brisvane
