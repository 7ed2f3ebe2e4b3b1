#pragma once
// The engine's Java player class as the bridge sees it: its static field "currentActivity" and the
// activity's "getApplication". Every handle counts as a live Java reference until it is released
// (destroyed), so a caller that leaks one shows in LiveHandles().
#include <atomic>
#include <memory>
#include <string>

namespace clients {

class AndroidJavaHandle {
 public:
  explicit AndroidJavaHandle(std::string name);
  virtual ~AndroidJavaHandle();
  AndroidJavaHandle(const AndroidJavaHandle&) = delete;
  AndroidJavaHandle& operator=(const AndroidJavaHandle&) = delete;
  const std::string& name() const { return name_; }
  // Handles not released yet, over all kinds.
  static int LiveHandles();

 private:
  std::string name_;
  static std::atomic<int> live_;
};

class AndroidApplication final : public AndroidJavaHandle {
 public:
  using AndroidJavaHandle::AndroidJavaHandle;
};

class AndroidActivity final : public AndroidJavaHandle {
 public:
  using AndroidJavaHandle::AndroidJavaHandle;
  // "getApplication": a new handle on the application object.
  std::unique_ptr<AndroidApplication> getApplication() const;
};

class AndroidPlayer final : public AndroidJavaHandle {
 public:
  static constexpr const char* ClassName = "com.brisvane.player.PlayerActivity";
  // A new handle on the player class.
  static std::unique_ptr<AndroidPlayer> FindClass();
  // The static field "currentActivity": a new handle on the running activity.
  std::unique_ptr<AndroidActivity> currentActivity() const;

 private:
  using AndroidJavaHandle::AndroidJavaHandle;
};

}  // namespace clients
