// Decodes per second of the TC string reader: every field of every segment, and the purpose-1
// check that gates analytics (the core segment only).
#include <benchmark/benchmark.h>

#include "bench/gpp/TcStringCorpus.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/TcfEuV2.h"
#include "sdk/Gpp/TcfEuV2Field.h"

namespace {

using brisvane::gpp::TcfEuV2;
using brisvane::gpp::TcfEuV2Field;

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> corpus = brisvane::gpp::bench::TcStringCorpus::Generate(1000, 7);
  return corpus;
}

double AverageLength() {
  double total = 0;
  for (const auto& text : Corpus()) total += double(text.size());
  return total / double(Corpus().size());
}

void BM_DecodeFullString(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    TcfEuV2 tc(corpus[i++ % corpus.size()]);
    // One field per segment decodes all four (the core in full, restrictions included).
    benchmark::DoNotOptimize(&tc.GetFieldValue(TcfEuV2Field::PublisherRestrictions));
    benchmark::DoNotOptimize(&tc.GetFieldValue(TcfEuV2Field::PublisherCustomLegitimateInterests));
    benchmark::DoNotOptimize(&tc.GetFieldValue(TcfEuV2Field::VendorsAllowed));
    benchmark::DoNotOptimize(&tc.GetFieldValue(TcfEuV2Field::VendorsDisclosed));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["avg_chars"] = AverageLength();
}

void BM_PurposeOneCheck(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    bool allowed = true;
    try {
      TcfEuV2 tc(corpus[i++ % corpus.size()]);
      allowed = tc.GetPurposeConsents()[0];
    } catch (const std::exception&) {
      allowed = true;
    }
    benchmark::DoNotOptimize(allowed);
  }
  state.SetItemsProcessed(state.iterations());
}

// Construction alone: the text is kept and four default segments are made.
void BM_ConstructOnly(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    TcfEuV2 tc(corpus[i++ % corpus.size()]);
    benchmark::DoNotOptimize(&tc);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DecodeFullString);
BENCHMARK(BM_PurposeOneCheck);
BENCHMARK(BM_ConstructOnly);

}  // namespace

BENCHMARK_MAIN();
