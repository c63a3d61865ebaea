/*
 * Works out the two sides of a game from one string and, for a git revision, builds that side's
 * player with git, tar and cmake. resolve() fills our side first, picks a source for the other,
 * and settles the names last, because that choice depends on which player binaries contain the
 * variable's name. A revision goes through commitOf() to a full commit id, which names its cache
 * folder, and build() runs under a file lock if that folder is not complete. Failures come back as
 * false with a message in `error`.
 */
#include "game/Opponent.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "body/TeamName.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles = "files";
const char* const kBuildJobs = "4";

// Needs a regular file as well as the X_OK bit, since a directory one may enter passes access()
// too.
bool isExecutable(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

/// Runs `argv` (no shell) in the foreground, its output appended to `log`;
/// its exit status, or -1 when it could not run or was killed.
int run(const std::vector<std::string>& argv, const std::string& log) {
  // O_APPEND lets the steps of a build share one log. The close-on-exec flag is not carried over
  // by dup2, so the program started keeps just its standard output and error open on it.
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out < 0) return -1;
  // execvp wants writable char pointers, so they point into this copy, which must outlive `args`.
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(&w[0]);
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    // With an empty standard input a program that asks a question reads end of file instead of
    // waiting at the terminal.
    int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execvp(args[0], args.data());
    // Reached when execvp failed. _exit skips the exit handlers and stream buffers inherited from
    // the parent, and the caller sees status 127, which is not 0 and so a failure.
    _exit(127);
  }
  ::close(out);
  if (pid < 0) return -1;
  int status = 0;
  // A signal may interrupt the wait before the child has ended, so it is repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Accepts exactly 40 lowercase hex digits. The result becomes a folder name in the cache, so
// nothing else that git might print may get through.
bool isCommitId(const std::string& text) {
  if (text.size() != 40) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

/// The full id of the commit `what` names in `source`, or "".
std::string commitOf(const std::string& what, const std::string& source, const std::string& scratch) {
  std::error_code ec;
  // run() appends, so a leftover file would put old text in front of the id.
  fs::remove(scratch, ec);
  // The suffix ^{commit} makes git follow an annotated tag to its commit and refuse an object that
  // leads to none.
  if (run({"git", "-C", source, "rev-parse", "--verify", "--quiet", what + "^{commit}"}, scratch) != 0) {
    fs::remove(scratch, ec);
    return "";
  }
  std::string id = readFile(scratch);
  fs::remove(scratch, ec);
  while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
  return isCommitId(id) ? id : "";
}

/// Holds an exclusive lock on a file while it lives, so that two runs do not
/// build the same revision at once.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    // Blocks until another holder lets go. When locking fails the descriptor is closed and set to
    // -1, which held() reports.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  // Closing the descriptor releases the lock. The lock file itself stays for the next run.
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool isBuilt(const fs::path& folder) {
  std::error_code ec;
  return isExecutable(folder / "velmark") && fs::is_directory(folder / "motions", ec);
}

}  // namespace

// Searches the raw bytes of the binary without running it. A file that cannot be read gives an
// empty text and so false.
bool Opponent::takesTeamName(const std::string& path) {
  std::string program = readFile(path);
  return program.find("VELMARK_TEAM") != std::string::npos;
}

// The order of the cases matters: the word "files" wins over a folder of that name, which
// "./files" still reaches, and an existing folder wins over a branch of the same name. A leading
// '-' is refused before git could read it as an option.
bool Opponent::resolve(const std::string& what, const Places& places, TeamSetup& ours, TeamSetup& theirs,
                       std::string& error, std::ostream& progress) {
  ours = TeamSetup{TeamName::kDefault, "this build", places.player, places.motions, {}, ""};
  if (what == kFiles) {
    theirs = TeamSetup{"Karvenlo-files", "this build walking from its motion files", places.player, places.motions,
                       {"VELMARK_WALK=files"}, kFiles};
  } else if (what.empty() || what[0] == '-') {
    error = "--against takes a git revision, a folder or \"files\", not \"" + what + "\"";
    return false;
  } else if (fs::is_directory(what)) {
    if (!fromFolder(what, theirs, error)) return false;
  } else if (!fromRevision(what, places, theirs, error, progress)) {
    return false;
  }
  if (takesTeamName(theirs.player)) {
    // The variable is added just for a player that reads it, so an older one gets no name it would
    // ignore.
    theirs.environment.push_back("VELMARK_TEAM=" + theirs.name);
  } else if (takesTeamName(ours.player)) {
    theirs.name = TeamName::kDefault;
    ours.name = "Karvenlo-home";
  } else {
    error = "neither " + ours.player + " nor " + theirs.player +
            " reads VELMARK_TEAM: both teams would register as Karvenlo, which the server takes for one team";
    return false;
  }
  ours.environment.push_back("VELMARK_TEAM=" + ours.name);
  return true;
}

// Takes a finished program as it is, with nothing built. The path is made absolute so that it
// holds from another working directory, and the motion files may lie in `motions` or beside the
// program.
bool Opponent::fromFolder(const std::string& folder, TeamSetup& theirs, std::string& error) {
  fs::path dir = fs::absolute(folder);
  if (!isExecutable(dir / "velmark")) {
    error = "the folder " + folder + " holds no velmark program";
    return false;
  }
  std::error_code ec;
  fs::path motions = fs::is_directory(dir / "motions", ec) ? dir / "motions" : dir;
  theirs = TeamSetup{"Karvenlo-away", "the folder " + dir.string(), (dir / "velmark").string(), motions.string(), {},
                     dir.string()};
  return true;
}

bool Opponent::fromRevision(const std::string& what, const Places& places, TeamSetup& theirs,
                            std::string& error, std::ostream& progress) {
  std::error_code ec;
  fs::create_directories(places.cache, ec);
  if (ec) {
    error = "cannot create the folder " + places.cache + ": " + ec.message();
    return false;
  }
  // This lookup runs before any lock is taken, so the process id keeps two runs from sharing the
  // scratch file.
  std::string commit =
      commitOf(what, places.source, places.cache + "/rev-parse-" + std::to_string(::getpid()) + ".txt");
  if (commit.empty()) {
    error = "\"" + what + "\" is neither a folder nor a revision of the repository at " + places.source;
    return false;
  }
  fs::path folder = fs::path(places.cache) / commit;
  // Can be checked without the lock because build() renames a complete folder into place.
  if (!isBuilt(folder)) {
    FileLock lock(folder.string() + ".lock");
    if (!lock.held()) {
      error = "cannot lock " + folder.string() + ".lock";
      return false;
    }
    // Checked again under the lock: another run may have finished this commit while this one
    // waited.
    if (!isBuilt(folder) && !build(commit, places, folder.string(), error, progress)) return false;
  }
  std::string shortId = commit.substr(0, 7);
  // Adds what the user typed unless it is a prefix of the id: "HEAD" gives "revision 1a2b3c4
  // (HEAD)", while "1a2b" gives plain "revision 1a2b3c4".
  std::string named = commit.compare(0, what.size(), what) == 0 ? "" : " (" + what + ")";
  theirs = TeamSetup{"Karvenlo-" + shortId, "revision " + shortId + named, (folder / "velmark").string(),
                     (folder / "motions").string(), {}, commit};
  return true;
}

// The caller must hold the lock of `folder`. All work happens in `folder`.part, so a failed or
// interrupted build never looks finished. What it leaves, the log included, stays until the next
// attempt clears it.
bool Opponent::build(const std::string& commit, const Places& places, const std::string& folder,
                     std::string& error, std::ostream& progress) {
  fs::path work = folder + ".part";
  fs::path log = work / "build.log";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "src", ec);
  if (ec) {
    error = "cannot create the folder " + work.string() + ": " + ec.message();
    return false;
  }
  progress << "building revision " << commit.substr(0, 7) << " into " << folder << " (log " << log.string()
           << ")" << std::endl;
  std::string tar = (work / "source.tar").string();
  std::string src = (work / "src").string(), build = (work / "build").string();
  const std::vector<std::vector<std::string>> steps = {
      {"git", "-C", places.source, "archive", "--format=tar", "-o", tar, commit},
      {"tar", "-xf", tar, "-C", src},
      {"cmake", "-S", src, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"},
      {"cmake", "--build", build, "--target", "velmark", "-j", kBuildJobs},
  };
  // Each step needs the output of the one before, so the first failure ends the build. The message
  // quotes the step's first two words, such as "cmake -S".
  for (const std::vector<std::string>& step : steps) {
    if (run(step, log.string()) != 0) {
      error = "building revision " + commit.substr(0, 7) + " failed at \"" + step[0] + " " + step[1] +
              " ...\" (see " + log.string() + ")";
      return false;
    }
  }
  fs::copy_file(fs::path(build) / "velmark", work / "velmark", ec);
  // Guarded because a successful copy would clear the error of the one above.
  if (!ec) fs::copy(fs::path(src) / "motions", work / "motions", fs::copy_options::recursive, ec);
  if (ec || !isBuilt(work)) {
    error = "revision " + commit.substr(0, 7) + " built no velmark program with motion files (see " +
            log.string() + ")";
    return false;
  }
  // Errors of this tidying are ignored, since the rename below sets `ec` anew. The log stays and
  // moves along with the folder.
  fs::remove_all(src, ec);
  fs::remove_all(build, ec);
  fs::remove(tar, ec);
  fs::rename(work, folder, ec);
  if (ec) {
    error = "cannot move " + work.string() + " to " + folder + ": " + ec.message();
    return false;
  }
  return true;
}
