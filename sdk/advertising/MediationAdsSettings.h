/*
 * Settings objects for the two kinds of ads manager, each behind its own interface.
 */
#pragma once

namespace brisvane {

class IMediationAdsSettings {
 public:
  virtual ~IMediationAdsSettings() = default;
  virtual bool IsTrackingEnabled() const = 0;
};

// Bound at the advertising module's start from the tracking-authorisation answer.
class MediationAdsSettings final : public IMediationAdsSettings {
 public:
  explicit MediationAdsSettings(bool isTrackingEnabled) : isTrackingEnabled_(isTrackingEnabled) {}
  bool IsTrackingEnabled() const override { return isTrackingEnabled_; }

 private:
  // Fixed at construction; a changed tracking answer needs a new object.
  bool isTrackingEnabled_;
};

// Carries no values; it is told apart by its type alone.
class ICrossPromoAdsSettings {
 public:
  virtual ~ICrossPromoAdsSettings() = default;
};

class CrossPromoAdsSettings final : public ICrossPromoAdsSettings {};

}  // namespace brisvane
