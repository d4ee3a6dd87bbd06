/*
 * Collects throughputs as benchmarks report to the console, then prints them by group once the run
 * is over. The constructor shapes rates_ like groups_, so the same pair of indices serves both.
 */
#include "bench/rate_table.h"

#include <cstdio>
#include <utility>

RateTable::RateTable(RateGroups groups) : groups_(std::move(groups)) {
  for (const auto& group : groups_) rates_.emplace_back(group.size(), 0.0);
}

void RateTable::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    const auto rate = run.counters.find("bytes_per_second");
    if (rate == run.counters.end()) continue;
    // A name listed in several groups fills each of its rows, and a repetition overwrites the rate
    // before it.
    for (std::size_t g = 0; g < groups_.size(); ++g)
      for (std::size_t i = 0; i < groups_[g].size(); ++i)
        if (run.benchmark_name() == groups_[g][i]) rates_[g][i] = rate->second;
  }
}

void RateTable::PrintTable() const {
  std::printf("\n%-36s %10s  %s\n", "", "MB/s",
              "first row's rate over this one's (1 MB = 10^6 bytes)");
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    // Needs every group to hold at least one name.
    const double first = rates_[g][0];
    for (std::size_t i = 0; i < groups_[g].size(); ++i) {
      const double rate = rates_[g][i];
      if (rate == 0.0) continue;
      std::printf("%-36s %10.1f", groups_[g][i].c_str(), rate / 1e6);
      // With a first row at 300 MB/s, a row at 100 shows 3.00x: above 1 means slower than the
      // first.
      if (i > 0 && first != 0.0) std::printf("  %.2fx", first / rate);
      std::printf("\n");
    }
  }
  std::fflush(stdout);
}

int RunWithRateTable(int argc, char** argv, RateGroups groups) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateTable table(std::move(groups));
  benchmark::RunSpecifiedBenchmarks(&table);
  table.PrintTable();
  benchmark::Shutdown();
  return 0;
}
