/*
 * Turns JSON text into a Variant tree and back. Deserialize runs a recursive-descent reader over
 * one cursor, pos_: a Read method starts on the first character of its value and, on success,
 * leaves the cursor just past it. A failure travels up through the callers as nullopt, so no
 * partial tree comes out. Serialize walks the tree recursively and appends to a single string.
 */
#include "sdk/core/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace brisvane {
namespace {

// Holds only a view, so the text must outlive the reader. One reader serves one document, since
// pos_ is not reset.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<Variant> ReadDocument() {
    SkipWhite();
    auto value = ReadValue(0);
    if (!value) return std::nullopt;
    SkipWhite();
    // Anything but white space after the value fails the whole document: "1 2" gives nothing, not
    // 1.
    if (pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  static bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void SkipWhite() {
    while (pos_ < text_.size() && IsWhite(text_[pos_])) ++pos_;
  }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool Literal(std::string_view word) {
    // substr shortens the piece at the end of the text, so a cut-off word such as "tru" compares
    // unequal instead of being read past the end. The cursor moves only on a match, which lets
    // ReadValue try one word after another.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // depth counts the containers around this value, and one is added for the container about to
  // open. With MaxDepth 64, the 64th nested array is read with depth 64 and passes; the 65th
  // fails, which bounds the recursion on the stack.
  std::optional<Variant> ReadValue(int depth) {
    if (pos_ >= text_.size()) return std::nullopt;
    const char c = text_[pos_];
    if (c == '{') return ReadObject(depth + 1);
    if (c == '[') return ReadArray(depth + 1);
    if (c == '"') {
      auto s = ReadString();
      if (!s) return std::nullopt;
      return Variant(std::move(*s));
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber();
    // Only the word itself is matched. In "truex" the "x" stays behind and fails the caller, which
    // expects a comma, a closing bracket or the end.
    if (Literal("true")) return Variant(true);
    if (Literal("false")) return Variant(false);
    if (Literal("null")) return Variant();
    return std::nullopt;
  }

  std::optional<Variant> ReadObject(int depth) {
    if (depth > JsonUtility::MaxDepth) return std::nullopt;
    ++pos_;  // {
    VariantMap map;
    SkipWhite();
    if (Peek('}')) {
      ++pos_;
      return Variant(std::move(map));
    }
    while (true) {
      SkipWhite();
      // The check also runs after a comma, so a trailing comma as in {"a":1,} is rejected.
      if (!Peek('"')) return std::nullopt;
      auto key = ReadString();
      if (!key) return std::nullopt;
      SkipWhite();
      if (!Peek(':')) return std::nullopt;
      ++pos_;
      SkipWhite();
      auto value = ReadValue(depth);
      if (!value) return std::nullopt;
      map.Set(*key, std::move(*value));
      SkipWhite();
      if (Peek(',')) {
        ++pos_;
        continue;
      }
      if (Peek('}')) {
        ++pos_;
        return Variant(std::move(map));
      }
      return std::nullopt;
    }
  }

  std::optional<Variant> ReadArray(int depth) {
    if (depth > JsonUtility::MaxDepth) return std::nullopt;
    ++pos_;  // [
    VariantList list;
    SkipWhite();
    if (Peek(']')) {
      ++pos_;
      return Variant(std::move(list));
    }
    while (true) {
      SkipWhite();
      // After a comma a value is required: in [1,] ReadValue meets the closing bracket and fails.
      auto value = ReadValue(depth);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
      SkipWhite();
      if (Peek(',')) {
        ++pos_;
        continue;
      }
      if (Peek(']')) {
        ++pos_;
        return Variant(std::move(list));
      }
      return std::nullopt;
    }
  }

  // Encodes one code point in one to four bytes, with six bits in each byte after the first. For
  // U+20AC the three-byte branch gives E2 (0xE0 | 2), 82 (0x80 | 0x02) and AC (0x80 | 0x2C).
  // Callers must not pass a surrogate, which has no valid UTF-8 form.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }

  std::optional<uint32_t> ReadHex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, v, 16);
    // from_chars stops without an error at the first character that is not a hexadecimal digit, so
    // the end is compared as well: "12G4" would otherwise pass as 0x12.
    if (ec != std::errc{} || end != text_.data() + pos_ + 4) return std::nullopt;
    pos_ += 4;
    return v;
  }

  // Starts on the opening quote and ends past the closing one. Bytes other than the quote and the
  // backslash are copied unchanged, so UTF-8 text passes through without decoding.
  std::optional<std::string> ReadString() {
    ++pos_;  // "
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return std::nullopt;
      const char e = text_[pos_++];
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
          auto cp = ReadHex4();
          if (!cp) return std::nullopt;
          uint32_t code = *cp;
          if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate needs its low half right after it.
            if (!Literal("\\u")) return std::nullopt;
            auto low = ReadHex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            // Each half carries ten bits. For D83D DE00: 0x3D << 10 is 0xF400, plus 0x10000 is
            // 0x1F400, plus 0x200 is U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            // A low half with no high half before it stands for no character.
            return std::nullopt;
          }
          AppendUtf8(out, code);
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;  // unterminated
  }

  // Scans the extent by JSON's grammar first and converts afterwards, because from_chars alone
  // accepts forms that JSON forbids, such as "1." or "inf".
  std::optional<Variant> ReadNumber() {
    const size_t start = pos_;
    auto digits = [&] {
      const size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    if (Peek('-')) ++pos_;
    // A leading zero stands alone. For "012" only the 0 is taken, and the remaining "12" fails the
    // caller.
    if (Peek('0')) {
      ++pos_;
    } else if (digits() == 0) {
      return std::nullopt;
    }
    bool floating = false;
    if (Peek('.')) {
      ++pos_;
      floating = true;
      if (digits() == 0) return std::nullopt;
    }
    if (Peek('e') || Peek('E')) {
      ++pos_;
      floating = true;
      if (Peek('+') || Peek('-')) ++pos_;
      if (digits() == 0) return std::nullopt;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (!floating) {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      // 2147483647 becomes 32-bit and 2147483648 becomes 64-bit. 9223372036854775808 overflows
      // int64_t, so from_chars reports an error and the digits are converted again as a double
      // below.
      if (ec == std::errc{} && end == last) {
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
          return Variant(static_cast<int32_t>(v));
        return Variant(v);
      }
    }
    double d = 0.0;
    auto [end, ec] = std::from_chars(first, last, d);
    if (end != last || ec != std::errc{}) return std::nullopt;  // out of double range too
    // An integer beyond 64 bits keeps its magnitude as a double; a fraction is a float unless a
    // float cannot hold it.
    if (floating && std::fabs(d) <= std::numeric_limits<float>::max()) return Variant(static_cast<float>(d));
    // Reached by integers beyond 64 bits and by numbers above the float maximum of about 3.4e38:
    // 1e39 stays a double, while 0.1 has already left as a float.
    return Variant(d);
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// The output is plain ASCII whatever the input holds, because a character outside 32..126 leaves
// as an escape.
void WriteString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  auto unicode = [&](uint32_t unit) {
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
  };
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\b': out += "\\b"; ++i; continue;
      case '\f': out += "\\f"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (c >= 32 && c <= 126) {
      out += char(c);
      ++i;
      continue;
    }
    // Decode one UTF-8 sequence; a broken one is one replacement character per byte.
    uint32_t cp = 0xFFFD;
    // The length stays 1 for a broken sequence, so decoding resumes at the very next byte and a
    // valid character after the damage is kept.
    size_t length = 1;
    // The bound is tested before the byte is read, so a sequence cut off at the end of the string
    // counts as broken.
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && cont(1)) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3F);
      // Rejects overlong forms: C0 80 would decode to 0, which belongs in one byte, so each of the
      // two bytes becomes U+FFFD.
      length = cp >= 0x80 ? 2 : 1;
      if (length == 1) cp = 0xFFFD;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3F);
      // Besides overlong forms this refuses surrogates, which would come out as unpaired halves
      // that the reader rejects.
      length = (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ? 3 : 1;
      if (length == 1) cp = 0xFFFD;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3F);
      length = (cp >= 0x10000 && cp <= 0x10FFFF) ? 4 : 1;
      if (length == 1) cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      // Inverse of the join in ReadString: U+1F600 less 0x10000 is 0xF600, whose upper ten bits
      // 0x3D give D83D and lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      unicode(0xD800 + (cp >> 10));
      unicode(0xDC00 + (cp & 0x3FF));
    } else {
      unicode(cp);
    }
    i += length;
  }
  out += '"';
}

template <class F>
void WriteFloating(std::string& out, F value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  // The value keeps its own type, so a float 0.1 is written as 0.1 and not with the extra digits
  // of its double form. A whole number has no point: 1.0 is written as 1 and reads back as a
  // 32-bit integer.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc{} ? end : buffer);
}

// Appends the value without any white space. Object members follow the iteration order of the map.
void Write(std::string& out, const Variant& value) {
  switch (value.kind()) {
    case Variant::Kind::Null: out += "null"; break;
    case Variant::Kind::Bool: out += value.AsBool() ? "true" : "false"; break;
    case Variant::Kind::Int: out += std::to_string(*value.GetIf<int32_t>()); break;
    case Variant::Kind::Long: out += std::to_string(*value.GetIf<int64_t>()); break;
    case Variant::Kind::Float: WriteFloating(out, *value.GetIf<float>()); break;
    case Variant::Kind::Double: WriteFloating(out, *value.GetIf<double>()); break;
    case Variant::Kind::String: WriteString(out, value.AsString()); break;
    case Variant::Kind::List: {
      out += '[';
      bool first = true;
      for (const auto& item : *value.AsList()) {
        if (!first) out += ',';
        first = false;
        Write(out, item);
      }
      out += ']';
      break;
    }
    case Variant::Kind::Map: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : *value.AsMap()) {
        if (!first) out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        Write(out, item);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::optional<Variant> JsonUtility::Deserialize(std::optional<std::string_view> text) {
  // A missing text ends here; an empty or blank one fails in ReadValue, which finds no character
  // to start on.
  if (!text) return std::nullopt;
  return Reader(*text).ReadDocument();
}

std::string JsonUtility::Serialize(const Variant& value) {
  std::string out;
  Write(out, value);
  return out;
}

}  // namespace brisvane
