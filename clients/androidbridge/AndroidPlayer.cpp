/*
 * Hands out the bridge's named handles and counts the live ones: construction raises an atomic
 * counter and destruction lowers it.
 */
#include "clients/androidbridge/AndroidPlayer.h"

namespace clients {

std::atomic<int> AndroidJavaHandle::live_{0};

AndroidJavaHandle::AndroidJavaHandle(std::string name) : name_(std::move(name)) { ++live_; }
AndroidJavaHandle::~AndroidJavaHandle() { --live_; }
int AndroidJavaHandle::LiveHandles() { return live_.load(); }

std::unique_ptr<AndroidApplication> AndroidActivity::getApplication() const {
  return std::make_unique<AndroidApplication>("QuiverApplication");
}

// The constructor is private, so make_unique could not reach it.
std::unique_ptr<AndroidPlayer> AndroidPlayer::FindClass() { return std::unique_ptr<AndroidPlayer>(new AndroidPlayer(ClassName)); }

std::unique_ptr<AndroidActivity> AndroidPlayer::currentActivity() const { return std::make_unique<AndroidActivity>("PlayerActivity"); }

}  // namespace clients
