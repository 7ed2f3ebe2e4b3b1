/*
 * Collects the machine's data through a recording proxy and checks that the four setters and the
 * completion call have been made once the source is joined. getAllData does its work on another
 * thread, so Join has to come before the results are read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "clients/analytics/UserDataSource.h"

namespace {

struct Recorder final : clients::UserDataProxy {
  // The counter and the flag are atomic, while thread and total are plain fields: the worker
  // writes them and the test reads them only after Join.
  std::atomic<int> calls{0};
  std::atomic<bool> completed{false};
  std::thread::id thread;
  int64_t total = 0;
  void setDeviceInfo(const std::string&, const std::string&, const std::string&, bool, bool) override {
    thread = std::this_thread::get_id();
    ++calls;
  }
  void setCpuInfo(const std::string&, const std::string&, const std::string&, int, int) override { ++calls; }
  void setMemoryInfo(int64_t, int64_t totalStorage, int64_t, int64_t, int64_t) override {
    total = totalStorage;
    ++calls;
  }
  void setMiscellaneous(const std::string&, const std::string&, bool) override { ++calls; }
  void sendCompleted() override { completed = true; }
};

TEST(MachineUserData, AnswersEverySetterThenCompletesOnAWorkerThread) {
  clients::MachineUserData source;
  auto proxy = std::make_shared<Recorder>();
  source.getAllData(proxy);
  source.Join();
  EXPECT_TRUE(proxy->completed);
  EXPECT_EQ(proxy->calls, 4);
  // setDeviceInfo stored the thread it ran on; a different id here proves that the collecting
  // wasn't done inside getAllData's caller.
  EXPECT_NE(proxy->thread, std::this_thread::get_id());
  EXPECT_GT(proxy->total, 0) << "the working directory's file system has a size";
  EXPECT_FALSE(source.isHeadphonesConnected());
}

}  // namespace
