#pragma once
// The receiving side of a device-data request ("com.customsdk.analytics.AndroidUserDataProxy").
// Every call arrives on the data source's worker thread, never on the main thread.
#include <cstdint>
#include <string>

namespace clients {

class UserDataProxy {
 public:
  virtual ~UserDataProxy() = default;
  virtual void setDeviceInfo(const std::string& brandName, const std::string& manufacturerName,
                             const std::string& apiVersion, bool isRooted, bool isEmulator) = 0;
  virtual void setCpuInfo(const std::string& cpuName, const std::string& cpuNameSource, const std::string& cpuVendor,
                          int maxCpuFrequency, int minCpuFrequency) = 0;
  virtual void setMemoryInfo(int64_t mainStorageFreeSize, int64_t mainStorageTotalSize, int64_t extendedStorageFreeSize,
                             int64_t extendedStorageTotalSize, int64_t freeRamOnStartup) = 0;
  virtual void setMiscellaneous(const std::string& connectionCarrierName, const std::string& timeZoneId,
                                bool isHeadphonesPlugged) = 0;
  // The last call of a request: every setter above has run.
  virtual void sendCompleted() = 0;
};

}  // namespace clients
