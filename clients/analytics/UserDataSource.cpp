/*
 * Measures the Linux machine's device profile and reports it through a proxy. Each getAllData call
 * starts a thread that runs Measure, which reads the kernel's files and calls, then calls the
 * setters in turn and sendCompleted last. A value that can't be read becomes zero or empty, so the
 * sequence still completes.
 */
#include "clients/analytics/UserDataSource.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/context/InstanceSlot.h"

namespace clients {
namespace {

std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The value after "key:" of the first line that starts with key, in a "key : value" file.
std::string FieldOf(const char* path, const std::string& key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Matches by prefix, so a key that also begins an earlier field's name would find that field
    // instead.
    if (line.rfind(key, 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon != std::string::npos) return Trim(line.substr(colon + 1));
  }
  return {};
}

int64_t MeminfoBytes(const std::string& key) {
  const std::string value = FieldOf("/proc/meminfo", key);  // "123456 kB"
  // atoll stops at the space before the unit: "123456 kB" gives 123456 * 1024 = 126418944 bytes.
  return value.empty() ? 0 : std::atoll(value.c_str()) * 1024;
}

int CpuFrequencyMhz(const char* file) {
  std::ifstream in(std::string("/sys/devices/system/cpu/cpu0/cpufreq/") + file);
  long long khz = 0;
  if (!(in >> khz)) return 0;
  // The kernel reports kHz, and the division drops the remainder: 3599999 becomes 3599 MHz.
  return static_cast<int>(khz / 1000);
}

std::string TimeZoneId() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return tz;
  std::ifstream in("/etc/timezone");
  std::string id;
  std::getline(in, id);
  return Trim(id);
}

void Measure(UserDataProxy& proxy) {
  utsname uts{};
  std::string system = "Linux", release;
  if (uname(&uts) == 0) {
    system = uts.sysname;
    release = uts.release;
  }
  proxy.setDeviceInfo(system, system, release, false, false);

  std::string cpuName = FieldOf("/proc/cpuinfo", "model name");
  std::string source = cpuName.empty() ? "" : "/proc/cpuinfo";
  proxy.setCpuInfo(cpuName, source, FieldOf("/proc/cpuinfo", "vendor_id"), CpuFrequencyMhz("cpuinfo_max_freq"),
                   CpuFrequencyMhz("cpuinfo_min_freq"));

  int64_t storageFree = 0, storageTotal = 0;
  struct statvfs fs{};
  if (statvfs(".", &fs) == 0) {
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are
    // widened before multiplying.
    storageFree = static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
    storageTotal = static_cast<int64_t>(fs.f_blocks) * static_cast<int64_t>(fs.f_frsize);
  }
  proxy.setMemoryInfo(storageFree, storageTotal, 0, 0, MeminfoBytes("MemAvailable"));
  proxy.setMiscellaneous("", TimeZoneId(), false);
  proxy.sendCompleted();
}

}  // namespace

namespace {
// The running engine's instance.
std::shared_ptr<UserDataSource>& Slot() {
  return engine::InstanceSlot<UserDataSource>::Require("UserDataSource", [] { return std::make_shared<MachineUserData>(); });
}
}  // namespace

std::shared_ptr<UserDataSource> UserDataSource::Current() { return Slot(); }

void UserDataSource::Use(std::shared_ptr<UserDataSource> source) {
  // Slot returns a reference, so this assignment replaces the running engine's source for later
  // Current calls.
  Slot() = source ? std::move(source) : std::make_shared<MachineUserData>();
}

MachineUserData::~MachineUserData() { Join(); }

void MachineUserData::getAllData(std::shared_ptr<UserDataProxy> proxy) {
  if (!proxy) return;
  std::lock_guard lock(mutex_);
  // The thread shares ownership of the proxy, so the proxy outlives the caller's pointer. Finished
  // threads stay in workers_ until Join.
  workers_.emplace_back([proxy] { Measure(*proxy); });
}

int64_t MachineUserData::getRamFreeSize() { return MeminfoBytes("MemAvailable"); }

void MachineUserData::Join() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    // Taking the list out lets the joins run without the lock; a request added meanwhile waits for
    // the next Join.
    workers.swap(workers_);
  }
  for (auto& worker : workers)
    if (worker.joinable()) worker.join();
}

}  // namespace clients
