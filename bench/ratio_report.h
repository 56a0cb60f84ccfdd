// The console output of a benchmark run that also keeps each benchmark's time, so that the program
// can print ratios computed from the same run. A benchmark's time is the median of its repetitions
// (the median aggregate when the library computed one), real time and CPU time per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Timing {
  double real = 0.0;  // seconds per iteration
  double cpu = 0.0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal and unless --benchmark_color=false (or no, 0) is given, as the
  // library's own console output does; read before benchmark::Initialize takes the flags away.
  RatioReporter(int argc, char** argv) : ConsoleReporter(Options(argc, argv)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double toSeconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const Timing t{run.GetAdjustedRealTime() * toSeconds, run.GetAdjustedCPUTime() * toSeconds};
      // The registered name with its arguments, as "tick/children/10".
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") m_medians[name] = t;
      } else {
        m_runs[name].push_back(t);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The time of a benchmark by its registered name; false when it did not run.
  bool Find(const std::string& name, Timing& t) const {
    if (auto it = m_medians.find(name); it != m_medians.end()) {
      t = it->second;
      return true;
    }
    auto it = m_runs.find(name);
    if (it == m_runs.end() || it->second.empty()) return false;
    std::vector<double> real, cpu;
    for (const Timing& r : it->second) {
      real.push_back(r.real);
      cpu.push_back(r.cpu);
    }
    t = {Median(real), Median(cpu)};
    return true;
  }

  // Prints "ratio <label> = r" for ours / peer in real time, with the CPU-time ratio after it.
  void PrintRatio(const std::string& label, const std::string& ours,
                  const std::string& peer) const {
    Timing a, b;
    if (!Find(ours, a) || !Find(peer, b) || b.real <= 0.0 || b.cpu <= 0.0) {
      std::printf("ratio %s: not measured in this run\n", label.c_str());
      return;
    }
    std::printf("ratio %s = %.2f   (%s %s, %s %s; cpu-time ratio %.2f)\n", label.c_str(),
                a.real / b.real, ours.c_str(), Format(a.real).c_str(), peer.c_str(),
                Format(b.real).c_str(), a.cpu / b.cpu);
  }

 private:
  static OutputOptions Options(int argc, char** argv) {
    bool color = isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
      const char* flag = "--benchmark_color=";
      if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
      const std::string value = argv[i] + std::strlen(flag);
      color = value == "true" || value == "yes" || value == "1" || value == "always" ||
              (value == "auto" && isatty(STDOUT_FILENO) != 0);
    }
    return color ? OO_ColorTabular : OO_Tabular;
  }

  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
  }

  static std::string Format(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
      std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else
      std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
  }

  std::map<std::string, Timing> m_medians;
  std::map<std::string, std::vector<Timing>> m_runs;
};

// A ratio to print after the run: its label, our benchmark and the peer's.
struct Ratio {
  const char* label;
  const char* ours;
  const char* peer;
};

// Runs the registered benchmarks with the ratio reporter, then prints the ratios; the program's
// exit status. What the program printed before (its checks) comes before the library's output.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
  RatioReporter reporter(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::fflush(stdout);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Ratio& ratio : ratios)
    reporter.PrintRatio(ratio.label, ratio.ours, ratio.peer);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
