#include "viewer/LiveView.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "viewer/ViewerPage.h"

namespace {

const int kKeepAliveSeconds = 1;  // a comment line this often finds viewers that went away
const int kWriteTimeoutSeconds = 2;
const int kEndSeconds = 1;  // that stop waits for the viewers to take the end of the game
const size_t kMaxRequestBody = 1024;
const size_t kServingThreads = LiveView::kMaxViewers + 4;  // the page and refusals beside the streams

long long wallMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// One Server-Sent Event of `lines`, each line a data field.
std::string event(const std::string& lines, long long id, const char* name = nullptr) {
  std::string out;
  out.reserve(lines.size() + lines.size() / 8 + 32);
  if (name != nullptr) out += std::string("event: ") + name + "\n";
  out += "id: " + std::to_string(id) + "\n";
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    out += "data: ";
    out.append(lines, start, end - start);
    out += '\n';
    start = end + 1;
  }
  if (lines.empty()) out += "data:\n";
  return out + "\n";
}

}  // namespace

/// What the game's thread and the serving threads share, under `mutex`.
struct LiveView::Shared {
  struct Viewer {
    std::deque<std::shared_ptr<const std::string>> queue;
    bool greeted = false;  // has had the present state
    bool behind = false;   // needs the present again: it lost events, or the present changed
    bool ended = false;    // has had the end of the stream
  };

  httplib::Server server;
  std::thread thread;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Viewer>> viewers;
  std::string present;
  std::shared_ptr<const std::string> last;  // the end event, once the game is over
  bool over = false;
  bool stopping = false;
  bool listening = false;  // the serving thread is in the library's listen loop or about to enter it
  long dropped = 0;

  /// Queues `e` for every viewer; the caller holds the lock.
  void queue(const std::shared_ptr<const std::string>& e) {
    for (auto& v : viewers) {
      if (v->queue.size() >= kQueueEvents) {
        v->queue.pop_front();
        v->behind = true;
        ++dropped;
      }
      v->queue.push_back(e);
    }
    changed.notify_all();
  }

  /// The next text for viewer `v`, waiting up to a keep-alive interval; false
  /// when its stream is over.
  bool next(Viewer& v, std::string& text) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(kKeepAliveSeconds),
                     [&] { return stopping || !v.greeted || v.behind || !v.queue.empty() || (over && !v.ended); });
    if (stopping || v.ended) return false;
    if (!v.greeted || v.behind) {
      text = event(present, 0);
      v.greeted = true;
      v.behind = false;
      return true;
    }
    if (!v.queue.empty()) {
      text = *v.queue.front();
      v.queue.pop_front();
      return true;
    }
    if (over) {
      text = *last;
      v.ended = true;
      changed.notify_all();
      return true;
    }
    text = ": waiting\n\n";
    return true;
  }

  void remove(const std::shared_ptr<Viewer>& v) {
    std::lock_guard<std::mutex> lock(mutex);
    viewers.erase(std::remove(viewers.begin(), viewers.end(), v), viewers.end());
    changed.notify_all();
  }

  void stream(httplib::Response& res) {
    Shared* self = this;
    auto viewer = std::make_shared<Viewer>();
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (viewers.size() >= kMaxViewers || stopping) {
        res.status = 503;
        res.set_content("too many viewers\n", "text/plain");
        return;
      }
      viewers.push_back(viewer);
      changed.notify_all();
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider(
        "text/event-stream",
        [self, viewer](size_t, httplib::DataSink& sink) {
          std::string text;
          if (!self->next(*viewer, text) || !sink.write(text.data(), text.size())) return false;
          if (viewer->ended) sink.done();
          return true;
        },
        [self, viewer](bool) { self->remove(viewer); });
  }
};

LiveView::LiveView() : shared_(new Shared) {}

LiveView::~LiveView() { stop(); }

bool LiveView::start(const std::string& address, int port) {
  Shared* s = shared_.get();
  httplib::Server& server = s->server;
  std::string page = ViewerPage::live();
  // A page of another site can reach a server on loopback through a name of
  // its own that it points here (DNS rebinding); such a request names that
  // site in its Host header and is turned away.
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (servesHost(req.get_header_value("Host"))) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 403;
    return httplib::Server::HandlerResponse::Handled;
  });
  server.Get("/", [page](const httplib::Request&, httplib::Response& res) {
    res.set_content(page, "text/html; charset=utf-8");
  });
  server.Get("/stream", [s](const httplib::Request&, httplib::Response& res) { s->stream(res); });
  server.set_payload_max_length(kMaxRequestBody);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_read_timeout(kWriteTimeoutSeconds, 0);
  server.set_write_timeout(kWriteTimeoutSeconds, 0);
  server.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
  // The library's default also sets SO_REUSEPORT, with which a second server
  // could listen on a port in use without an error.
  server.set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  errno = 0;
  int bound = port == 0 ? server.bind_to_any_port(address) : (server.bind_to_port(address, port) ? port : -1);
  if (bound <= 0) {
    int why = errno;
    error = "cannot listen on " + address + ":" + std::to_string(port) +
            (why != 0 ? std::string(": ") + std::strerror(why) : std::string(": not an address of this machine"));
    return false;
  }
  address_ = address;
  port_ = bound;
  s->listening = true;
  s->thread = std::thread([s] {
    s->server.listen_after_bind();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->listening = false;
    s->changed.notify_all();
  });
  return true;
}

bool LiveView::servesHost(const std::string& host) const {
  // Only a view on loopback can be reached through a rebound name; one on
  // another address is meant to be opened by whatever name leads there.
  if (address_.rfind("127.", 0) != 0) return true;
  const std::string port = ":" + std::to_string(port_);
  return host == address_ + port || host == "localhost" + port;
}

void LiveView::publish(const std::string& present, const std::string& lines) {
  auto e = std::make_shared<const std::string>(event(lines, wallMilliseconds()));
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->present = present;
  shared_->queue(e);
}

void LiveView::setPresent(const std::string& present) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->present = present;
  for (auto& v : shared_->viewers) v->behind = true;
  shared_->changed.notify_all();
}

void LiveView::end(const std::string& lines) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->last = std::make_shared<const std::string>(event(lines, wallMilliseconds(), "end"));
  shared_->over = true;
  shared_->changed.notify_all();
}

void LiveView::stop() {
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // The end of the game reaches the viewers that keep up before the streams close.
    shared_->changed.wait_for(lock, std::chrono::seconds(kEndSeconds), [&] {
      if (!shared_->over) return true;
      for (auto& v : shared_->viewers) {
        if (!v->ended) return false;
      }
      return true;
    });
    shared_->stopping = true;
    shared_->changed.notify_all();
  }
  if (!shared_->thread.joinable()) return;
  // The library's stop does nothing until its listen loop has begun, so it
  // is asked again until the loop has ended.
  std::unique_lock<std::mutex> lock(shared_->mutex);
  while (shared_->listening) {
    lock.unlock();
    shared_->server.stop();
    lock.lock();
    shared_->changed.wait_for(lock, std::chrono::milliseconds(10), [&] { return !shared_->listening; });
  }
  lock.unlock();
  shared_->thread.join();
}

bool LiveView::waitForViewers(size_t count, double seconds) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return shared_->viewers.size() >= count; });
}

size_t LiveView::viewers() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->viewers.size();
}

long LiveView::dropped() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->dropped;
}

std::string LiveView::url() const { return "http://" + address_ + ":" + std::to_string(port_) + "/"; }
