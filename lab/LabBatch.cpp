/*
 * Runs a list of trials in parallel, with one forked process and one server for each run. The
 * parent loop fills free slots, sleeps in poll until a pipe from a run has data or ends, then
 * collects the ended runs and reuses their slots. A run hands its result back as one line of JSON
 * through its pipe, since a forked process shares no later memory changes with its parent. Results
 * are stored by job index, so their order does not depend on which run ends first.
 */
#include "lab/LabBatch.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "lab/TrialRunner.h"
#include "lab/TrialPlan.h"
#include "lab/TrialSvg.h"
#include "realserver/RealServer.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

// Does no more than set a flag, because little else is permitted in a signal handler; the
// scheduling loop reads the flag before it starts another run.
void onInterrupt(int) { interrupted = 1; }

// realpath fails for a path that does not exist, and the path then comes back as given.
std::string absolute(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

// Appends what `fd` has to `text`; true once it has ended.
bool readSome(int fd, std::string& text) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) text.append(buffer, static_cast<size_t>(got));
  // A read error other than EINTR counts as the end too, so a broken pipe end cannot keep its slot
  // busy forever.
  return got == 0 || (got < 0 && errno != EINTR);
}

// A single write may take only part of the text, so the loop goes on from the first unwritten
// byte. It gives up silently on a real error.
void writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace

LabBatch::LabBatch(const LabOptions& options) : options_(options) {
  std::vector<std::string> names = options.trials;
  if (names.empty()) {
    for (const TrialPlan& plan : TrialPlan::all()) names.push_back(plan.name);
  }
  for (const std::string& name : names) {
    // All repeats of one trial come before the next trial: trials A and B with repeat 2 give A1,
    // A2, B1, B2. The plan pointer is used later without a null check, so names must already be
    // known to TrialPlan, as LabOptions::parse ensures.
    for (int run = 1; run <= options.repeat; ++run) jobs_.push_back({TrialPlan::find(name), run});
  }
  motionsDir_ = absolute(options.motionsDir);
  std::error_code failed;
  // The folder must be made before absolute() is called on it, since realpath resolves only
  // existing paths. A failure is not reported here but by the folder check in run().
  std::filesystem::create_directories(options.outDir, failed);
  outDir_ = absolute(options.outDir);
}

LabBatch::~LabBatch() = default;

bool LabBatch::run(std::vector<TrialResult>& results) {
  std::string message;
  if (RealServer::find(message).empty()) {
    error = message;
    return false;
  }
  if (!std::filesystem::is_directory(motionsDir_)) {
    error = "no motion folder " + motionsDir_;
    return false;
  }
  if (!std::filesystem::is_directory(outDir_)) {
    error = "cannot make the output folder " + outDir_;
    return false;
  }
  std::signal(SIGINT, onInterrupt);
  // Sized once before the loop, so each job writes to its own element and the references handed to
  // launch and collect stay valid.
  results.assign(jobs_.size(), TrialResult());
  // At least one slot is needed, or the loop below would never start a job and never finish.
  std::vector<Slot> slots(static_cast<size_t>(options_.jobs));
  size_t next = 0, done = 0, busy = 0;
  while (done < jobs_.size()) {
    for (Slot& slot : slots) {
      if (slot.pid >= 0 || next >= jobs_.size() || interrupted) continue;
      const size_t job = next++;
      // A failed launch counts as done at once and leaves the slot free; a later pass over the
      // slots can use it for the next job.
      if (launch(job, slot, results[job])) {
        ++busy;
      } else {
        progress(++done, results[job]);
      }
    }
    // Polling nothing without a timeout would block, so this case must not reach waitForEnded. It
    // arises when every launch of the pass failed, or when an interrupt came with nothing running.
    if (busy == 0) {
      if (interrupted || next >= jobs_.size()) break;
      continue;
    }
    for (Slot* slot : waitForEnded(slots)) {
      collect(*slot, results[slot->job]);
      --busy;
      progress(++done, results[slot->job]);
    }
  }
  // Runs an interrupt kept from starting have no result.
  std::vector<TrialResult> finished;
  for (TrialResult& result : results) {
    // launch sets the trial name before anything can fail, so an empty name marks a run that was
    // never started.
    if (!result.trial.empty()) finished.push_back(std::move(result));
  }
  results.swap(finished);
  return true;
}

bool LabBatch::launch(size_t job, Slot& slot, TrialResult& result) {
  result.trial = jobs_[job].plan->name;
  result.run = jobs_[job].run;
  slot.server.reset(new RealServer());
  RealServer& server = *slot.server;
  server.logPath = pathOf(jobs_[job], "server.log");
  std::string address = options_.address;
  if (address.empty()) address = server.claimAddress(options_.addressPrefix, 1, 254);
  if (address.empty() || !server.start(address, true)) {
    result.error = "no server: " + server.error;
    slot.server.reset();
    return false;
  }
  int fds[2];
  // Close-on-exec keeps the pipe out of programs started later; a stray copy of the write end
  // would hold back the end of file that marks a finished run.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.error = "cannot make a pipe to the trial";
    slot.server.reset();
    return false;
  }
  // Text still buffered at the fork would exist in both processes and could be printed twice.
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    runChild(jobs_[job], address, fds[1]);
  }
  // The parent must drop its write end, or its reads would never see the end of the pipe after the
  // child exits.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    result.error = "cannot start the trial's process";
    slot.server.reset();
    return false;
  }
  slot.pid = pid;
  slot.pipe = fds[0];
  slot.job = job;
  return true;
}

// A run's process writes its row and ends; its pipe then reads as ended. Only
// the runs' own ids are waited for: the servers are children too, and theirs
// belong to RealServer.
std::vector<LabBatch::Slot*> LabBatch::waitForEnded(std::vector<Slot>& slots) {
  std::vector<pollfd> fds;
  std::vector<Slot*> polled;
  for (Slot& slot : slots) {
    if (slot.pid < 0) continue;
    fds.push_back({slot.pipe, POLLIN, 0});
    polled.push_back(&slot);
  }
  std::vector<Slot*> ended;
  if (poll(fds.data(), fds.size(), -1) <= 0) return ended;  // interrupted: poll again
  for (size_t i = 0; i < fds.size(); ++i) {
    // Any event counts, not just POLLIN: a child that dies without writing is reported as POLLHUP.
    if (fds[i].revents == 0) continue;
    if (readSome(fds[i].fd, polled[i]->row)) ended.push_back(polled[i]);
  }
  return ended;
}

void LabBatch::collect(Slot& slot, TrialResult& result) {
  const std::string line = slot.row;
  slot.row.clear();
  close(slot.pipe);
  int status = 0;
  // Reaping the child frees its process entry and gives the status used in the message below,
  // where death by signal 9 shows as 137.
  while (waitpid(slot.pid, &status, 0) < 0 && errno == EINTR) {
  }
  slot.server->stop();
  slot.server.reset();
  slot.pid = -1;
  slot.pipe = -1;
  const Job& job = jobs_[slot.job];
  if (!TrialResult::fromJson(line, result)) {
    result.trial = job.plan->name;
    result.run = job.run;
    result.ok = false;
    result.error = "the trial's process ended (status " +
                   std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) +
                   ") without a result; see " + pathOf(job, "log");
  }
}

void LabBatch::runChild(const Job& job, const std::string& host, int pipe) {
  // The handler inherited from the parent would only set this process's copy of the flag, so
  // Ctrl-C would not end the run.
  std::signal(SIGINT, SIG_DFL);
  const std::string log = pathOf(job, "log");
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  TrialSetup setup;
  setup.plan = job.plan;
  setup.run = job.run;
  setup.host = host;
  setup.motionsDir = motionsDir_;
  setup.loops = options_.loops;
  const StartPose start = options_.startOf(job.run);
  setup.start = start.pos;
  setup.startHeading = start.heading;
  setup.ball = options_.ballOf(job.run);
  setup.tip = options_.tipOf(job.run);
  setup.retrySeconds = options_.retrySeconds;
  setup.kickPhase = options_.kickPhase;
  TrialResult result = TrialRunner(setup).run();
  const std::string svg = pathOf(job, "svg");
  // The picture and track are written before the row is sent, because the row carries their paths,
  // and only when writing succeeded.
  if (!result.track.empty() && TrialSvg::write(result, svg)) result.svg = svg;
  const std::string track = pathOf(job, "track.csv");
  if (!result.track.empty() && result.track.writeCsv(track)) result.trackCsv = track;
  writeAll(pipe, result.toJson() + "\n");
  close(pipe);
  std::cout.flush();
  std::fflush(nullptr);
  // _exit skips the destructors and exit handlers copied from the parent, among them those of the
  // parent's server objects. It also skips flushing, hence the explicit flushes above.
  _exit(0);
}

std::string LabBatch::pathOf(const Job& job, const char* extension) const {
  return outDir_ + "/" + job.plan->name + "-" + std::to_string(job.run) + "." + extension;
}

void LabBatch::progress(size_t done, const TrialResult& result) const {
  if (!isatty(STDERR_FILENO)) return;
  std::cerr << "trial " << done << " of " << jobs_.size() << ": " << result.trial << " run " << result.run
            << (result.ok ? " done" : " failed: " + result.error) << std::endl;
}
