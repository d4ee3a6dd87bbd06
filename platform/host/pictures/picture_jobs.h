#pragma once
// Pieces drawn by worker processes, each taking the next piece of the list
// as it is free, so that the pieces share the machine's cores; the parent
// gathers what each piece came to and hands it on in the order of the
// list. A piece whose worker ends while drawing it (a run-time error, a
// crash) has failed, with what the worker wrote; another worker goes on.

#include <cstddef>
#include <functional>
#include <string>

enum class PieceOutcome { Pending, Written, Skipped, Failed };

struct JobReports {
  // Each piece's outcome, in the order of the list; why for a failure.
  std::function<void(std::size_t index, PieceOutcome outcome, const std::string& why)> outcome;
  // A piece's outcome came in: how many have.
  std::function<void(std::size_t finished)> progress;
};

// In the parent: starts up to `jobs` workers for `count` pieces and
// returns once every piece has its outcome, false. In a worker: returns
// true at once, and the worker draws what ClaimPiece gives it.
bool RunJobs(std::size_t count, int jobs, const JobReports& reports);

// In a worker: the next piece no worker has taken.
bool ClaimPiece(std::size_t& index);
// In a worker: what the piece it claimed came to.
void ReportPiece(std::size_t index, PieceOutcome outcome, const std::string& why);
