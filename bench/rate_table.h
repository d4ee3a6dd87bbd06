#pragma once
// The console report of a benchmark run, followed by a table of throughputs
// in groups, each row with the ratio of its group's first row to it: the
// peers of a run side by side.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using RateGroups = std::vector<std::vector<std::string>>;

class RateTable : public benchmark::ConsoleReporter {
 public:
  explicit RateTable(RateGroups groups);

  void ReportRuns(const std::vector<Run>& runs) override;
  // The table of the rates reported so far, on standard output.
  void PrintTable() const;

 private:
  RateGroups groups_;
  std::vector<std::vector<double>> rates_;  // bytes a second, 0 while not run
};

// The benchmarks registered, run under a RateTable of `groups`, and the
// table printed; the exit code of the run.
int RunWithRateTable(int argc, char** argv, RateGroups groups);
