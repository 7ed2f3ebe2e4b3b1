/*
 * Offers one read-only view of the device, so that reports need not know where a value comes from.
 * A caller first waits for GetUserInfo and then reads the getters it needs. In the implementation
 * some getters read a field of the shared native object, some ask the system in the source file,
 * and others return a constant because nothing is queried for them. A constant therefore says
 * nothing about the actual device.
 */
#pragma once
// The device profile: the native values plus what the platform tells. Bound as a lazy singleton
// by the analytics module's configuration. (The design's eleven info interfaces are the groups
// of getters below.)
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/NativeUserData.h"
#include "sdk/core/ScreenOrientation.h"

namespace brisvane {

// ToString spells these names out by hand, so a new or renamed enumerator needs a matching case
// there.
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
// Returns a string literal, never null, which the caller must not free.
const char* ToString(BatteryStatus status);
const char* ToString(NetworkReachability reachability);

class IUserAnalyticsInfo {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~IUserAnalyticsInfo() = default;
  // Asks the native source for its data; `callback` runs when it is available, on the source's
  // thread (or at once when it already is).
  virtual void GetUserInfo(std::function<void()> callback) = 0;

  // Device
  virtual std::string BrandName() const = 0;
  virtual std::string ManufacturerName() const = 0;
  virtual std::string ModelName() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual std::string ApiVersion() const = 0;
  virtual float BatteryLevel() const = 0;
  // The return type is qualified because inside the class the method's name hides the enum of the
  // same name.
  virtual brisvane::BatteryStatus BatteryStatus() const = 0;
  virtual bool IsRooted() const = 0;
  virtual bool IsEmulator() const = 0;
  // GPU
  virtual std::string GpuName() const = 0;
  virtual std::string GpuVendor() const = 0;
  virtual std::string GraphicsApiVersion() const = 0;
  virtual bool IsGpuMultiThreaded() const = 0;
  virtual int GpuSize() const = 0;
  // CPU
  virtual std::string CpuNameSource() const = 0;
  virtual std::string CpuName() const = 0;
  virtual std::string CpuType() const = 0;
  virtual std::string CpuVendor() const = 0;
  // May be 0 when the system cannot tell, so do not divide by it unchecked.
  virtual int CpuCores() const = 0;
  virtual int MaxCpuFrequency() const = 0;
  virtual int MinCpuFrequency() const = 0;
  // RAM
  virtual uint64_t RamFreeSize() const = 0;
  // In mebibytes as implemented below, with 0 for unknown; an int is wide enough in that unit,
  // where a byte count would not be.
  virtual int RamTotalSize() const = 0;
  // Screen
  virtual brisvane::ScreenOrientation ScreenOrientation() const = 0;
  virtual float ScreenDpi() const = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual float Brightness() const = 0;
  // Storage
  virtual int64_t MainStorageFreeSize() const = 0;
  virtual int64_t MainStorageTotalSize() const = 0;
  virtual int64_t ExtendedStorageFreeSize() const = 0;
  virtual int64_t ExtendedStorageTotalSize() const = 0;
  // Locale
  virtual std::string Locale() const = 0;
  virtual std::string CurrentTime() const = 0;  // local now, "yyyy-MM-dd HH:mm:ss"
  virtual std::string TimeZone() const = 0;
  // Connection
  virtual std::string ConnectionCarrierName() const = 0;
  virtual brisvane::NetworkReachability NetworkReachability() const = 0;
  // Custom
  virtual bool IsHeadphonesPlugged() const = 0;
  // In the IAB consent framework 1 means that GDPR applies and 0 that it does not; the optional
  // leaves room for having no answer.
  virtual std::optional<int> IsGdprZone() const = 0;
  // Versions
  virtual std::string EditorVersion() const = 0;
  virtual std::string SDKVersion() const = 0;
};

class UserAnalyticsInfo final : public IUserAnalyticsInfo {
 public:
  // Uses the current user data source; the other constructor takes any source, such as a fake one
  // in a test.
  UserAnalyticsInfo();
  explicit UserAnalyticsInfo(std::shared_ptr<INativeUserData> native);

  void GetUserInfo(std::function<void()> callback) override;
  // A reference to the member, valid only while this object lives; copy the pointer to keep the
  // source longer.
  const std::shared_ptr<INativeUserData>& native() const { return native_; }

  // Like the other native getters, it asks for the values anew at each call, so two calls around a
  // data update may differ.
  std::string BrandName() const override { return native_->Values().BrandName; }
  std::string ManufacturerName() const override { return native_->Values().ManufacturerName; }
  std::string ModelName() const override;
  std::string OperatingSystem() const override;
  std::string ApiVersion() const override { return native_->Values().ApiVersion; }
  // Negative, so that it cannot be mistaken for an empty battery at 0.
  float BatteryLevel() const override { return -1.f; }  // no battery reading on this platform
  // Before `::` the compiler looks only for types and namespaces, so BatteryStatus means the enum
  // here although the method shares its name.
  brisvane::BatteryStatus BatteryStatus() const override { return BatteryStatus::Unknown; }
  bool IsRooted() const override { return native_->Values().IsRooted; }
  bool IsEmulator() const override { return native_->Values().IsEmulator; }
  // The GPU group is constant: empty text, false and 0 stand for "not known".
  std::string GpuName() const override { return ""; }
  std::string GpuVendor() const override { return ""; }
  std::string GraphicsApiVersion() const override { return ""; }
  bool IsGpuMultiThreaded() const override { return false; }
  int GpuSize() const override { return 0; }
  std::string CpuNameSource() const override { return native_->Values().CpuNameSource; }
  std::string CpuName() const override { return native_->Values().CpuName; }
  std::string CpuType() const override;
  std::string CpuVendor() const override { return native_->Values().CpuVendor; }
  int CpuCores() const override;
  int MaxCpuFrequency() const override { return native_->Values().MaxCpuFrequency; }
  int MinCpuFrequency() const override { return native_->Values().MinCpuFrequency; }
  // Comes from the start-up field, whereas RamTotalSize asks the system at each call.
  uint64_t RamFreeSize() const override { return native_->Values().RamFreeSizeOnStartup; }
  int RamTotalSize() const override;
  brisvane::ScreenOrientation ScreenOrientation() const override;
  // A fixed density, whatever the screen; do not derive physical sizes from it.
  float ScreenDpi() const override { return 96.f; }
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  // Constant, not a reading of the display.
  float Brightness() const override { return 1.f; }
  int64_t MainStorageFreeSize() const override { return native_->Values().MainStorageFreeSize; }
  int64_t MainStorageTotalSize() const override { return native_->Values().MainStorageTotalSize; }
  int64_t ExtendedStorageFreeSize() const override { return native_->Values().ExtendedStorageFreeSize; }
  int64_t ExtendedStorageTotalSize() const override { return native_->Values().ExtendedStorageTotalSize; }
  std::string Locale() const override;
  std::string CurrentTime() const override;
  std::string TimeZone() const override { return native_->Values().TimeZoneId; }
  std::string ConnectionCarrierName() const override { return native_->Values().ConnectionCarrierName; }
  // A constant too: no network is queried, so this cannot serve as a connectivity test.
  brisvane::NetworkReachability NetworkReachability() const override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
  bool IsHeadphonesPlugged() const override { return native_->Values().IsHeadphonesPlugged; }
  std::optional<int> IsGdprZone() const override;
  // This and the SDK version are literals, not taken from the build, so they change only when
  // edited here.
  std::string EditorVersion() const override { return "Quiver engine 0.1"; }
  std::string SDKVersion() const override { return "2.13.0"; }

 private:
  // Shared, because the source may have other users; handlers left by GetUserInfo refer to it
  // weakly and do not extend its life.
  std::shared_ptr<INativeUserData> native_;
};

}  // namespace brisvane
