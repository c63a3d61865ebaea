#ifndef VELMARK_VIEWER_LIVEVIEW_H
#define VELMARK_VIEWER_LIVEVIEW_H

#include <cstddef>
#include <memory>
#include <string>

/// Serves the viewer's page and the game as it plays, over HTTP in threads of
/// its own: "/" is the page, "/stream" the game as Server-Sent Events whose
/// data are replay lines and whose id is the wall clock (milliseconds since
/// 1970) when they were sent. Anything else gets a 4xx answer. The game's
/// thread only queues: each viewer's queue holds kQueueEvents and drops the
/// oldest beyond that, so a viewer that reads slowly or not at all never holds
/// up the game; after a drop the viewer first gets the present state again.
class LiveView {
 public:
  LiveView();
  ~LiveView();
  LiveView(const LiveView&) = delete;
  LiveView& operator=(const LiveView&) = delete;

  /// Listens on `address` at `port` (0: a free port) and starts serving;
  /// false with the reason in `error` (a port in use among them).
  bool start(const std::string& address, int port);
  /// Queues `lines` for every viewer. `present` is what a viewer that comes
  /// now or fell behind needs first (ReplayWriter::present).
  void publish(const std::string& present, const std::string& lines);
  /// What a viewer needs first, before anything is published; every viewer gets it (again).
  void setPresent(const std::string& present);
  /// Queues the last lines (the summary) and the end of the stream.
  void end(const std::string& lines);
  /// Ends every stream and stops listening; waits for the serving threads.
  void stop();

  /// Waits up to `seconds` for at least `count` viewers on the stream.
  bool waitForViewers(size_t count, double seconds);
  size_t viewers() const;
  /// Events dropped for viewers that did not keep up, all together.
  long dropped() const;
  /// The page's address, "http://ADDRESS:PORT/".
  std::string url() const;
  int port() const { return port_; }
  /// True when a request's Host header names this server: its address or
  /// "localhost", with its port; any name for a view that is not on loopback.
  bool servesHost(const std::string& host) const;

  std::string error;

  static const size_t kQueueEvents = 50;  // two seconds at the monitor's rate
  static const size_t kMaxViewers = 8;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
  std::string address_;
  int port_ = 0;
};

#endif
