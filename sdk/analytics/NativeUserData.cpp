/*
 * Collects device values that an outside source delivers in several calls on its own thread.
 * RequestNativeUserData hands the source a proxy, whose setters each fill one group of fields
 * under the mutex, and sendCompleted then marks the record available and runs the handlers. Until
 * that last call, Values() may return a partly filled record.
 */
#include "sdk/analytics/NativeUserData.h"

namespace brisvane {

// Receives the source's answers on its thread and writes them into the record.
class NativeUserData::Proxy final : public clients::UserDataProxy {
 public:
  explicit Proxy(std::weak_ptr<NativeUserData> owner) : owner_(std::move(owner)) {}

  void setDeviceInfo(const std::string& brand, const std::string& manufacturer, const std::string& api, bool rooted, bool emulator) override {
    Write([&](NativeUserDataValues& v) {
      v.BrandName = brand;
      v.ManufacturerName = manufacturer;
      v.ApiVersion = api;
      v.IsRooted = rooted;
      v.IsEmulator = emulator;
    });
  }
  void setCpuInfo(const std::string& name, const std::string& source, const std::string& vendor, int maxFreq, int minFreq) override {
    Write([&](NativeUserDataValues& v) {
      v.CpuName = name;
      v.CpuNameSource = source;
      v.CpuVendor = vendor;
      v.MaxCpuFrequency = maxFreq;
      v.MinCpuFrequency = minFreq;
    });
  }
  void setMemoryInfo(int64_t mainFree, int64_t mainTotal, int64_t extFree, int64_t extTotal, int64_t freeRam) override {
    Write([&](NativeUserDataValues& v) {
      v.MainStorageFreeSize = mainFree;
      v.MainStorageTotalSize = mainTotal;
      v.ExtendedStorageFreeSize = extFree;
      v.ExtendedStorageTotalSize = extTotal;
      // A negative reading becomes 0; cast directly, -1 would turn into 18446744073709551615.
      v.RamFreeSizeOnStartup = freeRam > 0 ? static_cast<uint64_t>(freeRam) : 0;
    });
  }
  void setMiscellaneous(const std::string& carrier, const std::string& timeZone, bool headphones) override {
    Write([&](NativeUserDataValues& v) {
      v.ConnectionCarrierName = carrier;
      v.TimeZoneId = timeZone;
      v.IsHeadphonesPlugged = headphones;
    });
  }
  void sendCompleted() override {
    if (auto owner = owner_.lock()) owner->Completed();
  }

 private:
  // Drops the answer if the owner is gone; otherwise the locked pointer keeps it alive while its
  // mutex is held.
  template <class F>
  void Write(F&& f) {
    if (auto owner = owner_.lock()) {
      std::lock_guard lock(owner->mutex_);
      f(owner->values_);
    }
  }
  std::weak_ptr<NativeUserData> owner_;
};

NativeUserData::NativeUserData(std::shared_ptr<clients::UserDataSource> source) : source_(std::move(source)) {}

// Does not call the handler for data that has already arrived, so a late subscriber should also
// check IsDataAvailable.
uint64_t NativeUserData::AddDataAvailable(Handler handler) {
  std::lock_guard lock(mutex_);
  const uint64_t id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void NativeUserData::RemoveDataAvailable(uint64_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void NativeUserData::RequestNativeUserData() {
  // Without a source no completion ever comes, and the handlers are not run.
  if (source_) source_->getAllData(std::make_shared<Proxy>(weak_from_this()));
}

// Asks the source directly, so the answer can differ from IsHeadphonesPlugged in the stored
// record.
bool NativeUserData::GetCurrentHeadphonesStatus() { return source_ && source_->isHeadphonesConnected(); }

int64_t NativeUserData::GetCurrentlyAvailableRam() { return source_ ? source_->getRamFreeSize() : 0; }

bool NativeUserData::IsDataAvailable() const {
  std::lock_guard lock(mutex_);
  return available_;
}

NativeUserDataValues NativeUserData::Values() const {
  std::lock_guard lock(mutex_);
  return values_;
}

void NativeUserData::Completed() {
  std::vector<std::pair<uint64_t, Handler>> handlers;
  {
    std::lock_guard lock(mutex_);
    available_ = true;
    // The handlers are copied so that they run without the lock; std::mutex is not recursive, and
    // a handler calling Values() would otherwise deadlock. A handler removed after the copy may
    // still run once.
    handlers = handlers_;
  }
  for (auto& [id, handler] : handlers)
    if (handler) handler();
}

}  // namespace brisvane
