// A private Xvfb for the real-display tests, and a user's mouse and keys faked on it through the XTEST extension.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

struct _XDisplay;

namespace porumea {

// Xvfb on the first free display number (it picks one itself through -displayfd), stopped with this object.
class XvfbServer {
 public:
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N" once the server accepts clients; empty if it could not be started, and then error() says why.
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

// A second client of the server that moves the pointer and presses buttons and keys as the server's own devices
// would: the window receives ordinary X events and cannot tell them from a user's.
class FakeInput {
 public:
  explicit FakeInput(const std::string& display);
  ~FakeInput();
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  // Whether the server was reached and has XTEST.
  bool ok() const { return display_ != nullptr && hasXTest_; }

  // The point (x, y) of an X window in root coordinates, as the server places the window.
  bool rootPosition(unsigned long window, int x, int y, int& rootX, int& rootY) const;

  // Moves the pointer over (x, y) of the window, then presses and releases the left button there.
  bool click(unsigned long window, int x, int y);

  // Presses or releases a key by its keysym name ("9", "a", "Control_L").
  bool key(std::string_view keysymName, bool press);
  bool tapKey(std::string_view keysymName) { return key(keysymName, true) && key(keysymName, false); }

 private:
  _XDisplay* display_ = nullptr;
  bool hasXTest_ = false;
};

}  // namespace porumea
