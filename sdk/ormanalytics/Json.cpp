#include "sdk/ormanalytics/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace brisvane::ormanalytics {

namespace {

// ---------------------------------------------------------------- writer
class Serializer {
 public:
  std::string Take() { return std::move(out_); }

  void Value(const Variant& v) {
    switch (v.kind()) {
      case Variant::Kind::Null: out_ += "null"; break;
      case Variant::Kind::Bool: out_ += v.AsBool() ? "true" : "false"; break;
      case Variant::Kind::Int:
      case Variant::Kind::Long: out_ += std::to_string(v.AsInt64()); break;
      case Variant::Kind::Float: Number(*v.GetIf<float>()); break;
      case Variant::Kind::Double: Number(*v.GetIf<double>()); break;
      case Variant::Kind::String: String(v.AsString()); break;
      case Variant::Kind::List: {
        out_ += '[';
        bool first = true;
        for (const auto& e : *v.AsList()) {
          if (!first) out_ += ',';
          first = false;
          Value(e);
        }
        out_ += ']';
        break;
      }
      case Variant::Kind::Map: {
        out_ += '{';
        bool first = true;
        for (const auto& [k, e] : *v.AsMap()) {
          if (!first) out_ += ',';
          first = false;
          String(k);
          out_ += ':';
          Value(e);
        }
        out_ += '}';
        break;
      }
    }
  }

 private:
  template <class F>
  void Number(F f) {
    if (!std::isfinite(f)) {
      out_ += "null";
      return;
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) {
      out_ += "null";
      return;
    }
    out_.append(buf, end);
  }

  void Unit(uint32_t u) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
    out_ += buf;
  }

  // Decodes UTF-8; a byte that does not start a valid sequence stands for U+FFFD.
  static uint32_t Decode(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
      ++i;
      return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
      const uint32_t cp = ((b0 & 0x1Fu) << 6) | at(1);
      if (cp >= 0x80) {
        i += 2;
        return cp;
      }
    } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      const uint32_t cp = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
      if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
        i += 3;
        return cp;
      }
    } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      const uint32_t cp = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        i += 4;
        return cp;
      }
    }
    ++i;
    return 0xFFFD;
  }

  void String(std::string_view s) {
    out_ += '"';
    for (size_t i = 0; i < s.size();) {
      const uint32_t cp = Decode(s, i);
      switch (cp) {
        case '"': out_ += "\\\""; continue;
        case '\\': out_ += "\\\\"; continue;
        case '\b': out_ += "\\b"; continue;
        case '\t': out_ += "\\t"; continue;
        case '\n': out_ += "\\n"; continue;
        case '\f': out_ += "\\f"; continue;
        case '\r': out_ += "\\r"; continue;
        default: break;
      }
      if (cp >= 32 && cp <= 126) {
        out_ += static_cast<char>(cp);
      } else if (cp > 0xFFFF) {
        const uint32_t v = cp - 0x10000;
        Unit(0xD800 + (v >> 10));
        Unit(0xDC00 + (v & 0x3FF));
      } else {
        Unit(cp);
      }
    }
    out_ += '"';
  }

  std::string out_;
};

// ---------------------------------------------------------------- reader
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  std::optional<Variant> Document() {
    auto v = Value(0);
    if (!v) return std::nullopt;
    SkipWhite();
    if (i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  static bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool IsWordBreak(char c) {
    return IsWhite(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
  }
  void SkipWhite() {
    while (i_ < s_.size() && IsWhite(s_[i_])) ++i_;
  }
  std::string_view Word() {
    const size_t start = i_;
    while (i_ < s_.size() && !IsWordBreak(s_[i_])) ++i_;
    return s_.substr(start, i_ - start);
  }

  std::optional<Variant> Value(int depth) {
    if (depth > Json::MaxDepth) return std::nullopt;
    SkipWhite();
    if (i_ >= s_.size()) return std::nullopt;
    const char c = s_[i_];
    if (c == '{') return Object(depth);
    if (c == '[') return Array(depth);
    if (c == '"') {
      auto str = String();
      if (!str) return std::nullopt;
      return Variant(std::move(*str));
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    const auto word = Word();
    if (word == "true") return Variant(true);
    if (word == "false") return Variant(false);
    if (word == "null") return Variant();
    return std::nullopt;
  }

  std::optional<Variant> Object(int depth) {
    ++i_;  // {
    VariantMap map;
    SkipWhite();
    if (i_ < s_.size() && s_[i_] == '}') {
      ++i_;
      return Variant(std::move(map));
    }
    for (;;) {
      SkipWhite();
      if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
      auto key = String();
      if (!key) return std::nullopt;
      SkipWhite();
      if (i_ >= s_.size() || s_[i_] != ':') return std::nullopt;
      ++i_;
      auto value = Value(depth + 1);
      if (!value) return std::nullopt;
      map.Set(*key, std::move(*value));
      SkipWhite();
      if (i_ >= s_.size()) return std::nullopt;
      if (s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (s_[i_] == '}') {
        ++i_;
        return Variant(std::move(map));
      }
      return std::nullopt;
    }
  }

  std::optional<Variant> Array(int depth) {
    ++i_;  // [
    VariantList list;
    SkipWhite();
    if (i_ < s_.size() && s_[i_] == ']') {
      ++i_;
      return Variant(std::move(list));
    }
    for (;;) {
      auto value = Value(depth + 1);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
      SkipWhite();
      if (i_ >= s_.size()) return std::nullopt;
      if (s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (s_[i_] == ']') {
        ++i_;
        return Variant(std::move(list));
      }
      return std::nullopt;
    }
  }

  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::optional<uint32_t> Hex4() {
    if (i_ + 4 > s_.size()) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, v, 16);
    if (ec != std::errc() || end != s_.data() + i_ + 4) return std::nullopt;
    i_ += 4;
    return v;
  }

  std::optional<std::string> String() {
    ++i_;  // "
    std::string out;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return std::nullopt;
      const char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          auto u = Hex4();
          if (!u) return std::nullopt;
          uint32_t cp = *u;
          // A high surrogate followed by an escaped low one is one character.
          if (cp >= 0xD800 && cp <= 0xDBFF && i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u') {
            const size_t back = i_;
            i_ += 2;
            auto low = Hex4();
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
            else i_ = back;
          }
          if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
          AppendUtf8(out, cp);
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<Variant> Number() {
    const auto word = Word();
    const char* b = word.data();
    const char* e = word.data() + word.size();
    if (word.find_first_of(".eE") == std::string_view::npos) {
      int64_t n = 0;
      auto [end, ec] = std::from_chars(b, e, n);
      if (ec == std::errc() && end == e) {
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) return Variant(static_cast<int32_t>(n));
        return Variant(n);
      }
      if (ec != std::errc::result_out_of_range) return std::nullopt;
    }
    double d = 0;
    auto [end, ec] = std::from_chars(b, e, d);
    if (ec != std::errc() || end != e || !std::isfinite(d)) return std::nullopt;
    if (word.find_first_of(".eE") == std::string_view::npos) return Variant(d);  // an integer beyond 64 bits
    const float f = static_cast<float>(d);
    if (std::isfinite(f) && (d == 0.0 || f != 0.f)) return Variant(f);
    return Variant(d);
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

std::string Json::Serialize(const Variant& value) {
  Serializer s;
  s.Value(value);
  return s.Take();
}

std::optional<Variant> Json::Deserialize(std::string_view text) { return Parser(text).Document(); }

}  // namespace brisvane::ormanalytics
