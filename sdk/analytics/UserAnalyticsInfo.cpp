/*
 * Answers device questions from the native data object, from system calls and from the screen
 * utility. Results are not cached here, so a getter reflects the moment of its call. Getters that
 * read native values return whatever the native object then holds, which is why a caller waits for
 * GetUserInfo first.
 */
#include "sdk/analytics/UserAnalyticsInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include "clients/apputility/ScreenUtility.h"
#include "sdk/core/AppUtility.h"

namespace brisvane {

// The switch has no default, so a compiler can warn when an enumerator is added without its text.
const char* ToString(BatteryStatus status) {
  switch (status) {
    case BatteryStatus::Unknown: return "Unknown";
    case BatteryStatus::Charging: return "Charging";
    case BatteryStatus::Discharging: return "Discharging";
    case BatteryStatus::NotCharging: return "NotCharging";
    case BatteryStatus::Full: return "Full";
  }
  // Reached only by a number outside the enum, such as one cast from an int.
  return "Unknown";
}

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

UserAnalyticsInfo::UserAnalyticsInfo() : UserAnalyticsInfo(std::make_shared<NativeUserData>(clients::UserDataSource::Current())) {}

// The source must not be null: the methods that use it do so without a check.
UserAnalyticsInfo::UserAnalyticsInfo(std::shared_ptr<INativeUserData> native) : native_(std::move(native)) {}

// Calls back at once when data is there; otherwise it subscribes and then asks for the data. An
// empty callback makes the whole request a no-op.
void UserAnalyticsInfo::GetUserInfo(std::function<void()> callback) {
  if (!callback) return;
  if (native_->IsDataAvailable()) {
    callback();
    return;
  }
  // One answer per request: the handler takes itself off once it has run.
  auto id = std::make_shared<uint64_t>(0);
  // The source stores the handler, so a strong pointer inside it would make the source keep itself
  // alive.
  std::weak_ptr<INativeUserData> weak = native_;
  *id = native_->AddDataAvailable([callback, id, weak] {
    if (auto n = weak.lock()) n->RemoveDataAvailable(*id);
    callback();
  });
  // Comes after the subscription, so that an answer arriving during this very call still finds the
  // handler.
  native_->RequestNativeUserData();
}

namespace {
std::string Machine() {
  utsname uts{};
  return uname(&uts) == 0 ? std::string(uts.machine) : std::string();
}
}  // namespace

// With manufacturer "Acme" and machine "x86_64" this gives "Acme x86_64"; without a manufacturer,
// just "x86_64".
std::string UserAnalyticsInfo::ModelName() const {
  const auto v = native_->Values();
  return v.ManufacturerName.empty() ? Machine() : v.ManufacturerName + " " + Machine();
}

std::string UserAnalyticsInfo::OperatingSystem() const {
  utsname uts{};
  return uname(&uts) == 0 ? std::string(uts.sysname) + " " + uts.release : std::string();
}

std::string UserAnalyticsInfo::CpuType() const { return Machine(); }

// The standard library returns 0 when it cannot tell the number, so 0 means unknown.
int UserAnalyticsInfo::CpuCores() const { return static_cast<int>(std::thread::hardware_concurrency()); }

// Whole mebibytes, rounded down: 2097152 pages of 4096 bytes give 8192.
int UserAnalyticsInfo::RamTotalSize() const {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 on failure; both factors are checked so that a failed query gives 0 and not
  // a negative size.
  if (pages <= 0 || size <= 0) return 0;
  // Widened before multiplying, because the byte count would overflow a 32-bit long.
  return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

brisvane::ScreenOrientation UserAnalyticsInfo::ScreenOrientation() const {
  // The cast converts by number, so the utility's orientation values and the enum's must stay in
  // step.
  return static_cast<brisvane::ScreenOrientation>(clients::ScreenUtility::Current().PlatformOrientation());
}

int UserAnalyticsInfo::ScreenWidth() const { return clients::ScreenUtility::Current().ScreenWidth(); }
int UserAnalyticsInfo::ScreenHeight() const { return clients::ScreenUtility::Current().ScreenHeight(); }

std::string UserAnalyticsInfo::Locale() const {
  // "en_US.UTF-8" -> "en-US"; the invariant culture's empty name when nothing is set.
  const char* lang = std::getenv("LC_ALL");
  // LC_ALL overrides LANG, as in POSIX, and an empty LC_ALL counts as unset.
  if (!lang || !*lang) lang = std::getenv("LANG");
  std::string name = lang ? lang : "";
  // Without a dot, find gives npos and the whole name is kept.
  name = name.substr(0, name.find('.'));
  // Tested after the cut, so that "C.UTF-8" is recognised as "C" too.
  if (name == "C" || name == "POSIX") return "";
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

std::string UserAnalyticsInfo::CurrentTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's struct, unlike localtime, whose shared buffer another thread could
  // overwrite.
  localtime_r(&now, &local);
  // A four-digit year makes 19 characters plus the terminator, well within the buffer.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

std::optional<int> UserAnalyticsInfo::IsGdprZone() const { return AppUtility().GetCachedIntValue(AppUtility::IABTCF_gdprApplies); }

}  // namespace brisvane
