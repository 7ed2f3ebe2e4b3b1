/*
 * Checks the network and application state the engine exposes as static calls, and the filter that
 * decides which addresses may be opened. The state is set through one class and read back through
 * another, so the tests also show that Application and Reachability agree. An Engine object brings
 * that state back to its defaults, which is why the fixture owns one. Accepted addresses are read
 * from the list in UrlOpener, and refused ones must leave that list empty and a line in the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/net/Application.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class NetTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with a fresh engine and does not
  // see what an earlier one set.
  Engine engine;
};

TEST_F(NetTest, ReachabilityIsSettableAndOnlineMeansAnyNetwork) {
  EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Reachability::Set(NetworkReachability::NotReachable);
  EXPECT_FALSE(Reachability::isOnline());
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(Reachability::isOnline());
  EXPECT_EQ(ToString(Application::internetReachability()), "ReachableViaCarrierDataNetwork");
}

// Uses no fixture because it controls the engines' lifetimes itself: the inner scope destroys the
// first before the second is built.
TEST(NetEngineTest, AFreshEngineIsReachableAgain) {
  {
    Engine first;
    Reachability::Set(NetworkReachability::NotReachable);
    Application::OpenURL("https://example.org/");
  }
  Engine second;
  EXPECT_TRUE(Reachability::isOnline());
  EXPECT_TRUE(UrlOpener::Opened().empty());
}

struct UrlCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* label;
  // A std::string and not a char pointer, so that an address can carry a NUL in its middle.
  std::string url;
  bool opens;
};

class OpenUrl : public NetTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrl, OpensOnlyPlainHttpAndHttps) {
  const UrlCase c = GetParam();
  // Must exist before the call so that the refusal is captured.
  testing_support::LogCapture log;
  EXPECT_EQ(Application::OpenURL(c.url), c.opens);
  if (c.opens) {
    // Asserted, because calling front() on an empty list below would be undefined.
    ASSERT_EQ(UrlOpener::Opened().size(), 1u);
    // The address is kept exactly as given; even an upper-case scheme is not rewritten.
    EXPECT_EQ(UrlOpener::Opened().front(), c.url);
  } else {
    EXPECT_TRUE(UrlOpener::Opened().empty());
    EXPECT_TRUE(log.Contains("refused"));
  }
}

// In the Nul case the length 21 takes the 20 visible characters plus the NUL itself. Without it
// the string would end before the NUL and be an ordinary valid address. JavascriptLookingLikeHttp
// has slashes and a host, so it fails on its scheme alone.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(UrlCase{"Https", "https://example.org/privacy?lang=en#top", true},
                      UrlCase{"Http", "http://example.org", true}, UrlCase{"UpperCaseScheme", "HTTPS://example.org/", true},
                      UrlCase{"PortAndUser", "https://user@example.org:8443/a", true},
                      UrlCase{"Empty", "", false}, UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Javascript", "javascript:alert(1)", false},
                      UrlCase{"JavascriptLookingLikeHttp", "javascript://example.org/%0Aalert(1)", false},
                      UrlCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", false},
                      UrlCase{"NoScheme", "example.org", false}, UrlCase{"SchemeOnly", "https://", false},
                      UrlCase{"NoSlashes", "https:example.org", false}, UrlCase{"OnlyPort", "http://:80/", false},
                      UrlCase{"Space", "http://a b", false}, UrlCase{"LeadingSpace", " https://example.org", false},
                      UrlCase{"Newline", "https://example.org/\nrm -rf", false},
                      UrlCase{"Tab", "https://example.org/\tx", false},
                      UrlCase{"Nul", std::string("https://example.org/\0x", 21), false},
                      UrlCase{"Delete", "https://example.org/\x7f", false},
                      UrlCase{"NonAscii", "https://ex\xc3\xa4mple.org/", false},
                      UrlCase{"HttpLookalikeScheme", "httpx://example.org", false},
                      UrlCase{"OptionLike", "-https://example.org", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NetTest, TooLongAddressesAreRefused) {
  // The lengths are 9020 and 1020 characters, so the limit lies somewhere between them.
  EXPECT_FALSE(UrlOpener::IsOpenable("https://example.org/" + std::string(9000, 'a')));
  EXPECT_TRUE(UrlOpener::IsOpenable("https://example.org/" + std::string(1000, 'a')));
}

TEST_F(NetTest, TheBrowserStartsOnlyWithTheSwitch) {
  const char* before = std::getenv("QUIVER_OPEN_URLS");
  // Copied, because the pointer from getenv may no longer be valid once the variable is changed.
  // Afterwards before is just tested for null.
  const std::string saved = before ? before : "";
  unsetenv("QUIVER_OPEN_URLS");
  // The checks here are EXPECT and not ASSERT, so a failure still reaches the code that restores
  // the variable for the rest of the process.
  EXPECT_FALSE(UrlOpener::launchesBrowser());
  setenv("QUIVER_OPEN_URLS", "true", 1);
  EXPECT_FALSE(UrlOpener::launchesBrowser());
  setenv("QUIVER_OPEN_URLS", "1", 1);
  EXPECT_TRUE(UrlOpener::launchesBrowser());
  // Tells an unset variable from an empty one; saved is empty in both cases.
  if (before)
    setenv("QUIVER_OPEN_URLS", saved.c_str(), 1);
  else
    unsetenv("QUIVER_OPEN_URLS");
}

TEST_F(NetTest, ApplicationBits) {
  EXPECT_FALSE(Application::isEditor());
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isMobilePlatform());
  // The mobile check follows the platform set here, not the machine that runs the test.
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(ToString(Application::platform()), "Android");
  Application::SetVersion("1.4.2");
  EXPECT_EQ(Application::version(), "1.4.2");
}

}  // namespace
