// The decoder on packed bits against the decoder it replaced (kept under bench/ as the reference):
// on a corpus of consent strings, whole and damaged, every field read gives the same value or the
// same error, cause by cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "bench/gpp/TcStringCorpus.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/InvalidFieldException.h"
#include "bench/gpp/reference/SubstringException.h"
#include "bench/gpp/reference/TcfEuV2.h"
#include "bench/gpp/reference/TcfEuV2Field.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/InvalidFieldException.h"
#include "sdk/Gpp/SubstringException.h"
#include "sdk/Gpp/TcfEuV2.h"
#include "sdk/Gpp/TcfEuV2Field.h"

namespace {

namespace now = brisvane::gpp;
namespace before = brisvane::gpp_reference;

// What a read gave: the value as text with its kind, or each message of the error and its causes
// with the kind of the outermost one.
template <class Decoding, class Substring>
void Chain(const std::exception& e, std::string& out) {
  out += std::string(e.what()) + " | ";
  std::exception_ptr cause;
  if (auto* d = dynamic_cast<const Decoding*>(&e)) cause = d->Cause();
  if (auto* s = dynamic_cast<const Substring*>(&e)) cause = s->Cause();
  if (!cause) return;
  try {
    std::rethrow_exception(cause);
  } catch (const std::exception& inner) {
    Chain<Decoding, Substring>(inner, out);
  }
}

template <class Section, class Decoding, class Substring, class Invalid, class Text>
std::string Read(Section& section, std::string_view key, Text text) {
  try {
    const auto& value = section.GetFieldValue(key);
    return "value " + std::to_string(value.index()) + ": " + std::visit(text, value);
  } catch (const Invalid& e) {
    return std::string("invalid field: ") + e.what();
  } catch (const Decoding& e) {
    std::string chain = "decoding: ";
    Chain<Decoding, Substring>(e, chain);
    return chain;
  }
}

// A text with no core piece leaves the core's dates at the clock time each section was made:
// those differ between the two and are not compared.
bool HasCorePiece(const std::string& text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t dot = std::min(text.find('.', start), text.size());
    if (dot > start && text[start] >= 'A' && text[start] <= 'H') return true;
    start = dot + 1;
  }
  return false;
}

// Every key, read in an order that starts where a caller would and then walks the rest; and the
// same string read again from another key first, since a failed read leaves its segment undecoded.
std::vector<std::string> ReadAll(const std::string& text, bool packed) {
  const bool clockDates = !HasCorePiece(text);
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> all = {now::TcfEuV2Field::PurposeConsents};
    for (auto list : {std::span<const std::string_view>(now::TcfEuV2Field::Tcfeuv2CoreSegmentFieldNames),
                      std::span<const std::string_view>(now::TcfEuV2Field::Tcfeuv2PublisherPurposesSegmentFieldNames),
                      std::span<const std::string_view>(now::TcfEuV2Field::Tcfeuv2VendorsAllowedSegmentFieldNames),
                      std::span<const std::string_view>(now::TcfEuV2Field::Tcfeuv2VendorsDisclosedSegmentFieldNames)}) {
      all.insert(all.end(), list.begin(), list.end());
    }
    all.push_back("NoSuchField");
    return all;
  }();
  std::vector<std::string> reads;
  for (int pass = 0; pass < 2; ++pass) {
    if (packed) {
      now::TcfEuV2 section(text);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto key = keys[pass == 0 ? i : keys.size() - 1 - i];
        reads.push_back(Read<now::TcfEuV2, now::DecodingException, now::SubstringException, now::InvalidFieldException>(
            section, key, [&](const auto& v) {
              if constexpr (std::is_same_v<std::decay_t<decltype(v)>, now::DateTime>) {
                if (clockDates) return std::string("clock time");
              }
              return now::ToText(v);
            }));
      }
    } else {
      before::TcfEuV2 section(text);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto key = keys[pass == 0 ? i : keys.size() - 1 - i];
        reads.push_back(Read<before::TcfEuV2, before::DecodingException, before::SubstringException,
                             before::InvalidFieldException>(section, key, [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, before::DateTime>) {
            if (clockDates) return std::string("clock time");
          }
          return before::ToText(v);
        }));
      }
    }
  }
  return reads;
}

void ExpectSameReads(const std::string& text, int& failures) {
  const auto packed = ReadAll(text, true);
  const auto reference = ReadAll(text, false);
  ASSERT_EQ(packed.size(), reference.size());
  for (std::size_t i = 0; i < packed.size() && failures < 10; ++i) {
    if (packed[i] != reference[i]) {
      ++failures;
      ADD_FAILURE() << "string " << text.substr(0, 80) << "... read " << i << "\n packed:    " << packed[i]
                    << "\n reference: " << reference[i];
    }
  }
}

}  // namespace

TEST(ReferenceComparison, WholeCorpusStringsReadTheSame) {
  const auto corpus = brisvane::gpp::bench::TcStringCorpus::Generate(40, 11);
  int failures = 0;
  for (const std::string& text : corpus) {
    ASSERT_GE(text.size(), brisvane::gpp::bench::TcStringCorpus::kMinLength);
    ASSERT_LE(text.size(), brisvane::gpp::bench::TcStringCorpus::kMaxLength);
    ExpectSameReads(text, failures);
  }
}

TEST(ReferenceComparison, DamagedStringsGiveTheSameValuesAndErrors) {
  const auto corpus = brisvane::gpp::bench::TcStringCorpus::Generate(6, 23);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.=+ ";
  std::mt19937 random(77);
  int failures = 0;
  for (const std::string& valid : corpus) {
    // Cut at every length of the core: each field in turn runs out of bits.
    const std::size_t core = valid.find('.') == std::string::npos ? valid.size() : valid.find('.');
    for (std::size_t cut = 0; cut < core; cut += 17) ExpectSameReads(valid.substr(0, cut), failures);
    for (int round = 0; round < 15; ++round) {
      std::string text = valid;
      for (int edit = 0, edits = 1 + int(random() % 3); edit < edits && !text.empty(); ++edit) {
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
          case 0: text[at] = alphabet[random() % alphabet.size()]; break;
          case 1: text.resize(at); break;
          default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        }
      }
      ExpectSameReads(text, failures);
    }
  }
}
