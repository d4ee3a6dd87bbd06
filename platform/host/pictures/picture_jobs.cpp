/*
 * Draws a list of pieces in forked processes and hands the results on in list order. RunJobs puts
 * a counter in shared memory and forks workers through Supervisor; in a worker it returns true,
 * and ClaimPiece then takes indexes from the counter while ReportPiece tells what came of them.
 * Both write records on standard error, which in a worker is a pipe to the parent. The parent
 * polls the pipes, splits what comes into lines, turns records into outcomes and replaces a worker
 * that ends while unclaimed pieces remain. ClaimPiece needs RunJobs first, which sets the counter
 * and the count.
 */
#include "platform/host/pictures/picture_jobs.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A record begins with this byte; any other line a worker writes on
// standard error belongs to the piece it is drawing.
constexpr char Record = '\x1e';

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string input;    // read, not yet a whole line
  // -1 between pieces, by which Ended knows that nothing was left half drawn.
  long claim = -1;      // the piece being drawn
  std::string written;  // its other lines
};

// Points into a mapping made before the forks, so an increment in one process is seen in the
// others; Count is a plain copy in each.
std::atomic<std::size_t>* Next = nullptr;  // shared by every worker
std::size_t Count = 0;

void WriteAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so the next one goes on from there.
    const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

class Supervisor {
 public:
  Supervisor(std::size_t count, const JobReports& reports)
      : outcomes_(count, PieceOutcome::Pending), why_(count), reports_(reports) {}

  // False in the worker it started.
  bool Start(std::vector<Worker>& workers) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return true;
    // Output still buffered here would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(pipeFds[0]);
      ::close(pipeFds[1]);
      return true;
    }
    if (pid == 0) {
      // The child inherits the read ends of the workers before it, which only the parent uses.
      for (const Worker& w : workers) ::close(w.fd);
      ::close(pipeFds[0]);
      ::dup2(pipeFds[1], STDERR_FILENO);
      ::close(pipeFds[1]);
      return false;
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, reading gives end of file once the worker's own copy is
    // gone.
    Worker worker;
    worker.pid = pid;
    worker.fd = pipeFds[0];
    workers.push_back(worker);
    return true;
  }

  void Line(Worker& w, const std::string& line) {
    if (line.empty() || line[0] != Record) {
      w.written += (w.written.empty() ? "" : " ") + line;
      return;
    }
    // Record: kind, index, and for a failure why.
    const char kind = line.size() > 1 ? line[1] : '?';
    char* end = nullptr;
    const unsigned long index = std::strtoul(line.c_str() + 2, &end, 10);
    if (index >= outcomes_.size()) return;
    if (kind == 'C') {
      w.claim = static_cast<long>(index);
      // Lines from before the claim must not become the reason this piece failed.
      w.written.clear();
      return;
    }
    const std::string why = *end == ' ' ? std::string(end + 1) : std::string();
    Resolve(index,
            kind == 'W'   ? PieceOutcome::Written
            : kind == 'S' ? PieceOutcome::Skipped
                          : PieceOutcome::Failed,
            why);
    w.claim = -1;
  }

  // The worker is gone: what it was drawing failed.
  void Ended(Worker& w) {
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    ::close(w.fd);
    if (w.claim < 0) return;
    std::string why = w.written;
    if (why.empty())
      why = WIFSIGNALED(status)
                ? "the drawing stopped on signal " + std::to_string(WTERMSIG(status))
                : "the drawing ended with exit code " + std::to_string(WEXITSTATUS(status));
    Resolve(static_cast<std::size_t>(w.claim), PieceOutcome::Failed, why);
  }

  void Resolve(std::size_t index, PieceOutcome outcome, const std::string& why) {
    // The first outcome stands; a second would count the piece twice in finished_.
    if (outcomes_[index] != PieceOutcome::Pending) return;
    outcomes_[index] = outcome;
    why_[index] = why;
    ++finished_;
    // Holds outcomes back until those before them are in: if piece 2 ends first, then 0, then 1,
    // the calls report nothing, then 0, then 1 and 2.
    while (reported_ < outcomes_.size() && outcomes_[reported_] != PieceOutcome::Pending) {
      reports_.outcome(reported_, outcomes_[reported_], why_[reported_]);
      why_[reported_].clear();
      ++reported_;
    }
    reports_.progress(finished_);
  }

  // Pieces no worker came to (none could be started) fail.
  void FailTheRest() {
    for (std::size_t i = 0; i < outcomes_.size(); ++i)
      if (outcomes_[i] == PieceOutcome::Pending)
        Resolve(i, PieceOutcome::Failed, "no process to draw it");
  }

 private:
  std::vector<PieceOutcome> outcomes_;
  std::vector<std::string> why_;
  const JobReports& reports_;
  std::size_t finished_ = 0;
  std::size_t reported_ = 0;
};

}  // namespace

bool RunJobs(std::size_t count, int jobs, const JobReports& reports) {
  Count = count;
  void* shared = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  Supervisor supervisor(count, reports);
  if (shared == MAP_FAILED) {
    supervisor.FailTheRest();
    return false;
  }
  // Made before the first fork, so that every worker inherits the same mapping.
  Next = new (shared) std::atomic<std::size_t>(0);
  std::vector<Worker> workers;
  for (std::size_t i = 0; i < std::min<std::size_t>(static_cast<std::size_t>(jobs), count); ++i)
    if (!supervisor.Start(workers)) return true;
  while (!workers.empty()) {
    std::vector<pollfd> fds;
    for (const Worker& w : workers) fds.push_back({w.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (std::size_t k = 0; k < fds.size();) {
      Worker& w = workers[k];
      // A closed pipe sets POLLHUP even though only POLLIN was asked for, so an ended worker is
      // read too.
      if (!fds[k].revents) {
        ++k;
        continue;
      }
      char buffer[4096];
      const ssize_t got = ::read(w.fd, buffer, sizeof buffer);
      if (got > 0) {
        // A read can stop in the middle of a line; the rest waits in input for the next one.
        w.input.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = w.input.find('\n')) != std::string::npos;) {
          supervisor.Line(w, w.input.substr(0, end));
          w.input.erase(0, end + 1);
        }
        ++k;
        continue;
      }
      // Last words without a new line still count, as they may be the reason for the failure.
      if (!w.input.empty()) supervisor.Line(w, w.input);
      supervisor.Ended(w);
      // Both lists lose entry k, so their indexes still match; a replacement goes to the end of
      // workers and is polled in the next round.
      workers.erase(workers.begin() + static_cast<long>(k));
      fds.erase(fds.begin() + static_cast<long>(k));
      // The worker's share goes on in another (docs/quirks.md).
      if (Next->load() < count && !supervisor.Start(workers)) return true;
    }
  }
  supervisor.FailTheRest();
  return false;
}

bool ClaimPiece(std::size_t& index) {
  // The atomic add gives no index twice; past the end it keeps counting, and each caller gets
  // false.
  index = Next->fetch_add(1);
  if (index >= Count) return false;
  WriteAll(std::string(1, Record) + "C" + std::to_string(index) + "\n");
  return true;
}

void ReportPiece(std::size_t index, PieceOutcome outcome, const std::string& why) {
  const char kind = outcome == PieceOutcome::Written   ? 'W'
                    : outcome == PieceOutcome::Skipped ? 'S'
                                                       : 'F';
  std::string line = std::string(1, Record) + kind + std::to_string(index);
  if (!why.empty()) line += " " + why;
  // A new line inside the reason would split the record in two.
  for (char& c : line)
    if (c == '\n') c = ' ';
  WriteAll(line + "\n");
}
