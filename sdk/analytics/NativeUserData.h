#pragma once
// The device values measured natively (INativeUserData) over the outside user-data source. The
// source answers on its own thread: the proxy stores the values under a lock and DataAvailable
// is raised on that thread, so a handler must hand its work to the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "clients/analytics/UserDataSource.h"

namespace brisvane {

struct NativeUserDataValues {
  std::string BrandName, ManufacturerName, ApiVersion;
  bool IsRooted = false, IsEmulator = false;
  std::string CpuNameSource, CpuName, CpuVendor;
  int MinCpuFrequency = 0, MaxCpuFrequency = 0;
  uint64_t RamFreeSizeOnStartup = 0;
  int64_t MainStorageFreeSize = 0, MainStorageTotalSize = 0, ExtendedStorageFreeSize = 0, ExtendedStorageTotalSize = 0;
  std::string ConnectionCarrierName, TimeZoneId;
  bool IsHeadphonesPlugged = false;
};

class INativeUserData {
 public:
  using Handler = std::function<void()>;
  virtual ~INativeUserData() = default;
  // Any thread; the handler runs on the source's thread.
  virtual uint64_t AddDataAvailable(Handler handler) = 0;
  virtual void RemoveDataAvailable(uint64_t id) = 0;
  virtual void RequestNativeUserData() = 0;
  virtual bool GetCurrentHeadphonesStatus() = 0;
  virtual int64_t GetCurrentlyAvailableRam() = 0;
  virtual bool IsDataAvailable() const = 0;
  // A copy of the values as last delivered.
  virtual NativeUserDataValues Values() const = 0;
};

class NativeUserData final : public INativeUserData, public std::enable_shared_from_this<NativeUserData> {
 public:
  explicit NativeUserData(std::shared_ptr<clients::UserDataSource> source);

  uint64_t AddDataAvailable(Handler handler) override;
  void RemoveDataAvailable(uint64_t id) override;
  void RequestNativeUserData() override;
  bool GetCurrentHeadphonesStatus() override;
  int64_t GetCurrentlyAvailableRam() override;
  bool IsDataAvailable() const override;
  NativeUserDataValues Values() const override;

 private:
  class Proxy;
  void Completed();

  std::shared_ptr<clients::UserDataSource> source_;
  mutable std::mutex mutex_;
  NativeUserDataValues values_;
  bool available_ = false;
  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t nextId_ = 1;
};

}  // namespace brisvane
