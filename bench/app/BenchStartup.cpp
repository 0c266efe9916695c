// Whole-program start-up: from exec until the main window is mapped and first painted, and
// the resident memory then, for the game and for a bare Qt window with the same Japanese
// captions in the same font, both on one Xvfb in the same run.
// The programs are the probe builds (TALVO_PROBE_PROGRAM, TALVO_BARE_PROGRAM), which
// report their first paint and exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The monotonic clock is not moved by changes to the wall time, and its readings compare across
// processes. launch relies on that when it subtracts its own start from a time printed by the
// child.
long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Reads from fd until a newline or the deadline; empty on timeout or end of file.
std::string readLine(int fd, int timeoutMs) {
  // What comes back includes the newline and whatever arrived after it in the same read, so
  // callers cut or parse the line themselves. The deadline is fixed once, so a child that sends
  // its text in small pieces cannot stretch the wait.
  std::string line;
  const long long deadline = nowNs() + timeoutMs * 1000000LL;
  while (line.find('\n') == std::string::npos) {
    const long long left = (deadline - nowNs()) / 1000000LL;
    if (left <= 0) return "";
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return "";
    char buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return "";
    line.append(buf, static_cast<std::size_t>(n));
  }
  return line;
}

// Starts a program found through PATH and returns its pid, or -1 on failure. stdoutFd becomes the
// child's stdout, unless keepFd names another descriptor to receive it; the child then keeps the
// inherited stdout. The caller still owns stdoutFd and has to close its own copy.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int stdoutFd,
            int keepFd = -1) {
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    const std::string key = v.substr(0, v.find('=') + 1);
    bool overridden = false;
    // The key keeps its '=', so the test matches whole names only: an inherited "DISPLAY=:0" gives
    // "DISPLAY=" and is dropped when extraEnv holds "DISPLAY=:5", while a longer name that merely
    // starts with DISPLAY stays.
    for (const std::string& x : extraEnv) overridden |= x.rfind(key, 0) == 0;
    if (!overridden) env.push_back(v);
  }
  // These arrays point into the strings of argv and env, so neither vector may change before the
  // spawn call. Both need the closing null pointer.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& a : env) envp.push_back(const_cast<char*>(a.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, keepFd >= 0 ? keepFd : 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp returns an error number instead of setting pid to a failure value, hence the
  // explicit -1.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the child by polling every 2 ms, and kills it once the timeout has passed. The second
// waitpid may block, since SIGKILL cannot be ignored; it collects the child so that no zombie is
// left.
void reap(pid_t pid, int timeoutMs) {
  const long long deadline = nowNs() + timeoutMs * 1000000LL;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (nowNs() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    usleep(2000);
  }
}

// Owns one Xvfb process from start() until destruction. display() is meaningful only after start()
// has returned true.
class Xvfb {
 public:
  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Xvfb chooses a free display and writes its number to fd 3.
    pid_ =
        spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, fds[1], 3);
    // With the parent's write end closed, an Xvfb that fails to start or dies early gives end of
    // file at once; otherwise readLine would sit out its full 10 seconds.
    close(fds[1]);
    const std::string line = readLine(fds[0], 10000);
    close(fds[0]);
    if (pid_ < 0 || line.empty()) return false;
    // A reply of "99\n" becomes ":99", the form DISPLAY expects.
    display_ = ":" + line.substr(0, line.find('\n'));
    return true;
  }
  ~Xvfb() {
    // This also covers a start() that failed after the process was spawned, because pid_ is set
    // before the reply is read.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      reap(pid_, 5000);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Launch {
  bool ok = false;
  double ms = 0;      // exec to first paint
  double rssMiB = 0;  // resident memory at first paint
};

// Runs one probe program to its first paint. ok stays false if the pipe, the spawn, the wait or
// the parsing fails, and the figures are then 0.
Launch launch(const std::string& program, const std::string& display) {
  Launch result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  // Taken before the spawn, so creating the process and loading its libraries count as start-up
  // time.
  const long long start = nowNs();
  const pid_t pid =
      spawn({program}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=1"}, fds[1]);
  close(fds[1]);
  const std::string line = pid > 0 ? readLine(fds[0], 20000) : "";
  close(fds[0]);
  if (pid > 0) reap(pid, 5000);
  long long paintNs = 0;
  long rssKiB = 0;
  // Both numbers must be present. With start at 5000000000 and a line "first-paint-ns 5120500000
  // rss-kib 52224", the result is 120.5 ms and 51 MiB.
  if (std::sscanf(line.c_str(), "first-paint-ns %lld rss-kib %ld", &paintNs, &rssKiB) == 2) {
    result.ok = true;
    result.ms = static_cast<double>(paintNs - start) / 1e6;
    result.rssMiB = static_cast<double>(rssKiB) / 1024.0;
  }
  return result;
}

// Takes a copy, so sorting leaves the caller's samples in the order they were measured. An even
// count averages the middle two: {4, 1, 3, 2} gives 2.5.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Filled by the benchmark and read again by main for its summary. The four vectors grow together,
// and only when both programs have reported, so equal indexes belong to the same iteration.
struct Samples {
  std::vector<double> gameMs, bareMs, gameRss, bareRss;
} samples;

// Points to the Xvfb in main while it is running; null tells the benchmark that there is no
// display.
Xvfb* server = nullptr;

// One iteration starts both programs, alternating which goes first, so that drift in
// the machine's load falls on both alike. The iteration time is the game's.
void BM_StartupToFirstPaint(benchmark::State& state) {
  if (!server) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  // These two results are dropped and lie outside the timed loop.
  launch(TALVO_BARE_PROGRAM, server->display());  // warm the caches for both
  launch(TALVO_PROBE_PROGRAM, server->display());
  bool gameFirst = false;
  for (auto _ : state) {
    // Flipped before use, so the game goes first in iterations 1, 3, 5 and so on, which is 10 of
    // the 20.
    gameFirst = !gameFirst;
    Launch game, bare;
    if (gameFirst) {
      game = launch(TALVO_PROBE_PROGRAM, server->display());
      bare = launch(TALVO_BARE_PROGRAM, server->display());
    } else {
      bare = launch(TALVO_BARE_PROGRAM, server->display());
      game = launch(TALVO_PROBE_PROGRAM, server->display());
    }
    if (!game.ok || !bare.ok) {
      state.SkipWithError("a program did not report its first paint");
      return;
    }
    samples.gameMs.push_back(game.ms);
    samples.bareMs.push_back(bare.ms);
    samples.gameRss.push_back(game.rssMiB);
    samples.bareRss.push_back(bare.rssMiB);
    // The library wants seconds here, so 120 ms is passed as 0.12.
    state.SetIterationTime(game.ms / 1000.0);
  }
  state.counters["game_ms"] = median(samples.gameMs);
  state.counters["bare_ms"] = median(samples.bareMs);
  state.counters["ratio"] = median(samples.gameMs) / median(samples.bareMs);
  state.counters["game_rss_MiB"] = median(samples.gameRss);
  state.counters["bare_rss_MiB"] = median(samples.bareRss);
  state.counters["rss_extra_MiB"] = median(samples.gameRss) - median(samples.bareRss);
}
// UseManualTime makes the library report the times given to SetIterationTime, not the duration of
// the loop body, which also contains the bare window's launch and the waits for both processes to
// end.
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Declared in main so that it outlives the benchmark run, and its destructor stops the server on
  // return.
  Xvfb xvfb;
  if (xvfb.start())
    server = &xvfb;
  else
    std::fprintf(stderr, "bench_startup: cannot start Xvfb\n");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!samples.gameMs.empty()) {
    const double ratio = median(samples.gameMs) / median(samples.bareMs);
    const double extra = median(samples.gameRss) - median(samples.bareRss);
    std::printf(
        "start-up to first paint (median of %zu): game %.1f ms, bare Qt %.1f ms, ratio %.2f "
        "(target <= 1.10)\n"
        "resident memory at first paint: game %.1f MiB, bare Qt %.1f MiB, extra %.1f MiB "
        "(target <= 5)\n",
        samples.gameMs.size(), median(samples.gameMs), median(samples.bareMs), ratio, median(samples.gameRss),
        median(samples.bareRss), extra);
  }
  return server ? 0 : 1;
}
