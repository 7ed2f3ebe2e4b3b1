#pragma once
// Stands in for "com.customsdk.analytics.AndroidUserData": the device profile measured natively.
// `getAllData` answers on a worker thread of its own through the proxy; the other two calls
// answer at once on the caller's thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clients/analytics/UserDataProxy.h"

namespace clients {

class UserDataSource {
 public:
  virtual ~UserDataSource() = default;
  virtual void getAllData(std::shared_ptr<UserDataProxy> proxy) = 0;
  virtual bool isHeadphonesConnected() = 0;
  virtual int64_t getRamFreeSize() = 0;

  // The source the SDK asks; this machine's until Use() replaces it (null restores it).
  static std::shared_ptr<UserDataSource> Current();
  static void Use(std::shared_ptr<UserDataSource> source);
};

// What this machine can tell: brand and model from the kernel, CPU from /proc/cpuinfo and
// cpufreq, memory from /proc/meminfo, storage of the working directory's file system (no
// memory card), the time-zone from TZ or /etc/timezone. No carrier, no headphones.
class MachineUserData final : public UserDataSource {
 public:
  MachineUserData() = default;
  ~MachineUserData() override;
  MachineUserData(const MachineUserData&) = delete;
  MachineUserData& operator=(const MachineUserData&) = delete;

  void getAllData(std::shared_ptr<UserDataProxy> proxy) override;
  bool isHeadphonesConnected() override { return false; }
  int64_t getRamFreeSize() override;

  // Waits for every request's worker to finish (shutdown, tests).
  void Join();

 private:
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace clients
