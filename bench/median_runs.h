#pragma once
// Runs the registered benchmarks and returns each one's time per iteration, the median of its
// repetitions (this machine's timing is noisy), so that a program can print its ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace hv::bench {

inline std::map<std::string, double> RunMedians(int argc, char** argv, int repetitions) {
    class Reporter : public benchmark::ConsoleReporter {
    public:
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs)
                if (r.aggregate_name.empty() || r.aggregate_name == "median")
                    ns[r.run_name.function_name] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
    };
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    if (argc == 1) args.insert(args.end(), {reps.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.ns;
}

// A benchmark's median, or 0 when a filter left it out.
inline double Get(const std::map<std::string, double>& ns, const std::string& name) {
    const auto it = ns.find(name);
    return it == ns.end() ? 0 : it->second;
}

}  // namespace hv::bench
