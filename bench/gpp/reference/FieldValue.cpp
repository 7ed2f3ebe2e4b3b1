/*
 * Renders field values as text for messages, with one ToText overload per type. Lists go through
 * Join, which calls ToText on the elements, so a list of entries ends up nesting the text of its
 * id lists. Instants are split into calendar date and time of day.
 */
#include "bench/gpp/reference/FieldValue.h"

#include <cstdio>

namespace brisvane::gpp_reference {
namespace {

template <typename List>
std::string Join(const List& list) {
  std::string text;
  bool first = true;
  for (const auto& element : list) {
    if (!first) text += ",";
    first = false;
    text += ToText(element);
  }
  return text;
}

}  // namespace

std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(std::int32_t value) { return std::to_string(value); }

std::string ToText(DateTime value) {
  using namespace std::chrono;
  // floor rounds toward the past, so the time of day stays non-negative before 1970 too: -1 ms
  // gives 1969-12-31 and 23:59:59.999.
  const auto day = floor<days>(value);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{value - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()), unsigned(date.month()),
                unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()), int(time.subseconds().count()));
  return text;
}

std::string ToText(const std::string& value) { return value; }
std::string ToText(const std::vector<bool>& value) { return Join(value); }
std::string ToText(const std::vector<std::int32_t>& value) { return Join(value); }

std::string ToText(const RangeEntry& value) {
  // Key 2, type 1 and ids 3 and 4 give "2:1:[3,4]".
  return std::to_string(value.Key) + ":" + std::to_string(value.Type) + ":[" + ToText(value.Ids) + "]";
}

std::string ToText(const std::vector<RangeEntry>& value) { return Join(value); }

}  // namespace brisvane::gpp_reference
