// A console reporter that keeps each benchmark's time (the median when
// repeated), so a benchmark can print its ratio to a floor measured in the same
// run. A benchmark with arguments is kept as "name/arguments" ("BM_Move/3000").
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace picsort::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration) {
        times[name] = run.GetAdjustedRealTime();
      }
    }
    for (const auto& [name, time] : medians_) times[name] = time;
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "ours / floor = r" when both ran; returns r, or 0 when either is missing.
  double printRatio(const std::string& ours, const std::string& floor) const {
    const auto a = times.find(ours);
    const auto b = times.find(floor);
    if (a == times.end() || b == times.end() || b->second <= 0) return 0;
    const double ratio = a->second / b->second;
    std::printf("%s / %s = %.2f\n", ours.c_str(), floor.c_str(), ratio);
    return ratio;
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace picsort::bench
