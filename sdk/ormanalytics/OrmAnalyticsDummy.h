/*
 * Implements the whole platform interface with empty bodies, so that a caller can run its usual
 * sequence of calls without testing for a plugin. The object holds no state: no argument is kept,
 * and the one value it returns is a constant.
 */
#pragma once
// The platform object for builds without the native plugin: every operation does nothing.
#include "sdk/ormanalytics/IOrmAnalyticsPlatform.h"

namespace brisvane::ormanalytics {

class OrmAnalyticsDummy final : public IOrmAnalyticsPlatform {
 public:
  void Init(const std::string&, const std::string&) override {}
  void EnableLog(const std::string&, bool) override {}
  void SetTrackingOptions(const std::string&, const std::string&) override {}
  // Events are dropped silently in all three overloads, and a caller gets no sign that nothing was
  // sent.
  void LogEvent(const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, const std::string&, bool) override {}
  void SetAbProperties(const std::string&, const std::string&, const std::string&) override {}
  void ClearAbProperties(const std::string&) override {}
  void SetServer(const std::string&, const std::string&) override {}
  void SetMinTimeBetweenSessionsMillis(const std::string&, int64_t) override {}
  void SetLibraryName(const std::string&, const std::string&) override {}
  // The client's own version (OrmAnalytics::PackageVersion).
  std::string GetLibraryVersion(const std::string&) override { return "1.9.0"; }
  void SetCoppaEnabled(const std::string&, bool) override {}
  void SetAppsFlyerId(const std::string&, const std::string&) override {}
  // LogEvent queues nothing here, so there is nothing to flush.
  void ForceSendEvents(const std::string&) override {}
};

}  // namespace brisvane::ormanalytics
