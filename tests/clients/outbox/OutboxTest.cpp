#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "clients/outbox/Outbox.h"

using clients::Outbox;

TEST(Outbox, AppendsOneLinePerCallToTheServicesFile) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / ("quiver_outbox_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Outbox::Clear();
  Outbox::SetDirectory(dir);
  Outbox::Write("appsflyer", R"({"event":"af_level_achieved"})");
  Outbox::Write("appsflyer", R"({"event":"af_ad_reward"})");
  Outbox::Write("../escape", R"({"event":"x"})");  // a name is never a path
  Outbox::SetDirectory({});
  std::ifstream in(dir / "appsflyer.jsonl");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, R"({"event":"af_level_achieved"})");
  EXPECT_EQ(second, R"({"event":"af_ad_reward"})");
  EXPECT_TRUE(std::filesystem::exists(dir / "___escape.jsonl"));
  EXPECT_EQ(Outbox::Lines("appsflyer").size(), 2u);
  std::filesystem::remove_all(dir);
}
