/*
 * Turns SDK values into the text sent to the provider and compares keys by bytes, independent of
 * the locale. Only A to Z are folded, so bytes of non-ASCII letters must match exactly.
 */
#include "sdk/appsflyer/AppsFlyerText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "sdk/core/JsonUtility.h"

namespace brisvane::appsflyer_text {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
template <class F>
std::string Number(F f) {
  // NaN and infinities are handled first to fix their spelling. The rest takes the shortest text
  // that reads back to the same value in its own type: a float 0.1 gives "0.1", where widening it
  // to double would give a long tail of digits.
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}
}  // namespace

std::string ToText(const Variant& value) {
  switch (value.kind()) {
    case Variant::Kind::Null: return {};
    case Variant::Kind::Bool: return value.AsBool() ? "True" : "False";
    case Variant::Kind::Int:
    case Variant::Kind::Long: return std::to_string(value.AsInt64());
    case Variant::Kind::Float: return Number(*value.GetIf<float>());
    case Variant::Kind::Double: return Number(*value.GetIf<double>());
    case Variant::Kind::String: return value.AsString();
    case Variant::Kind::List:
    case Variant::Kind::Map: return JsonUtility::Serialize(value);
  }
  return {};
}

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would index outside kHex. A space (0x20) becomes "%20", and
  // a two-byte UTF-8 letter becomes two escapes.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads b for the full length of a.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool LessIgnoreCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Compared as unsigned so that bytes from 0x80 up sort after ASCII even where char is signed.
    return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
  });
}

}  // namespace brisvane::appsflyer_text
