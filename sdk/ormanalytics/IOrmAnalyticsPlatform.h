/*
 * Separates the analytics client from the native plugin, so the client can run over a different
 * implementation. Structured data arrives as JSON text already serialized by the caller, and since
 * nearly all operations return nothing, a failure can reach the client only as an exception.
 */
#pragma once
// The OrmAnalytics client's platform object: every operation takes the client instance name first.
#include <cstdint>
#include <string>

namespace brisvane::ormanalytics {

class IOrmAnalyticsPlatform {
 public:
  // Needed because the client owns its platform through a pointer to this interface and deletes it
  // that way.
  virtual ~IOrmAnalyticsPlatform() = default;
  virtual void Init(const std::string& instanceName, const std::string& apiKey) = 0;
  virtual void EnableLog(const std::string& instanceName, bool isDebug) = 0;
  virtual void SetTrackingOptions(const std::string& instanceName, const std::string& trackingOptionsJson) = 0;
  virtual void LogEvent(const std::string& instanceName, const std::string& evt) = 0;
  virtual void LogEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson) = 0;
  virtual void LogEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson, bool outOfSession) = 0;
  virtual void SetAbProperties(const std::string& instanceName, const std::string& remoteServiceAbbreviation,
                               const std::string& propertiesJson) = 0;
  // Takes no service abbreviation, unlike SetAbProperties, so it cannot be aimed at one service.
  virtual void ClearAbProperties(const std::string& instanceName) = 0;
  virtual void SetServer(const std::string& instanceName, const std::string& value) = 0;
  virtual void SetMinTimeBetweenSessionsMillis(const std::string& instanceName, int64_t millis) = 0;
  // Called from the client's constructor, so it has to work before Init.
  virtual void SetLibraryName(const std::string& instanceName, const std::string& libraryName) = 0;
  // The client asks for this just before Init, so an implementation has to answer while
  // uninitialised.
  virtual std::string GetLibraryVersion(const std::string& instanceName) = 0;
  virtual void SetCoppaEnabled(const std::string& instanceName, bool isEnabled) = 0;
  virtual void SetAppsFlyerId(const std::string& instanceName, const std::string& appsFlyerId) = 0;
  virtual void ForceSendEvents(const std::string& instanceName) = 0;
};

}  // namespace brisvane::ormanalytics
