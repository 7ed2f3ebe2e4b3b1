#pragma once
// What a failing call through the Java bridge throws: a missing class or method, or an exception
// raised by the Java side. The bridge never catches it; it reaches the caller.
#include <stdexcept>
#include <string>

namespace clients {

class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace clients
