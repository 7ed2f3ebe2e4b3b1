/*
 * Turns the text a configuration value is stored as into bool, integer and double readings, and
 * hands out the client that belongs to the running engine. The readings trim surrounding
 * whitespace first and give false or 0 for text they can't read, so a caller can't tell bad text
 * from a real zero. Current and Use reach the same engine-held slot, so a client installed through
 * Use is what Current then returns.
 */
#include "clients/remoteconfig/RemoteConfigClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "clients/remoteconfig/LocalRemoteConfigClient.h"
#include "engine/context/InstanceSlot.h"

namespace clients {

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return "Unknown";
}

const char* ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
  }
  return "Unknown";
}

const char* ToString(TaskStatus status) {
  switch (status) {
    case TaskStatus::RanToCompletion: return "RanToCompletion";
    case TaskStatus::Faulted: return "Faulted";
    case TaskStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

namespace {
// The result is a view into the caller's text, which must outlive it. The casts are needed because
// std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}
}  // namespace

bool ConfigValue::BooleanValue() const {
  std::string lower(Trim(StringValue));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

int64_t ConfigValue::LongValue() const {
  std::string_view text = Trim(StringValue);
  // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return 0;
  // A fraction is cut off; anything else after the digits makes the text no number.
  if (end != text.data() + text.size()) {
    // "12.9" stops at the point and gives 12, while "1e3" stops at 'e' and gives 0.
    if (*end != '.') return 0;
    for (const char* p = end + 1; p != text.data() + text.size(); ++p)
      if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  }
  return value;
}

double ConfigValue::DoubleValue() const {
  std::string_view text = Trim(StringValue);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also parses "inf" and "nan", which the finite check turns into 0; a partial parse
  // such as "1.5x" gives 0 too.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0;
  return value;
}

// --- the current library: the running engine's, made on first use ---
std::shared_ptr<RemoteConfigClient> RemoteConfigClient::Current() {
  auto* slot = engine::InstanceSlot<RemoteConfigClient>::Get([] { return std::make_shared<LocalRemoteConfigClient>(); });
  return slot ? *slot : nullptr;
}

// The factory yields an empty pointer so that no local client is built only to be replaced at
// once.
void RemoteConfigClient::Use(std::shared_ptr<RemoteConfigClient> client) {
  // Empty goes back to a fresh local stand-in on the next use.
  if (auto* slot = engine::InstanceSlot<RemoteConfigClient>::Get([] { return std::shared_ptr<RemoteConfigClient>(); })) *slot = std::move(client);
}

}  // namespace clients
