// Decodes per second of the TC string reader: every field of every segment, and the purpose-1
// check that gates analytics (the core segment only). The decoder in use and the one it replaced
// (bench/gpp/reference) run side by side on the same corpus: 300 to 600 characters, vendor
// sections of up to 3,000 ids in range and bitfield form.
#include <benchmark/benchmark.h>

#include <span>

#include "bench/gpp/TcStringCorpus.h"
#include "bench/gpp/reference/TcfEuV2.h"
#include "bench/gpp/reference/TcfEuV2Field.h"
#include "sdk/Gpp/TcfEuV2.h"
#include "sdk/Gpp/TcfEuV2Field.h"

namespace {

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> corpus = brisvane::gpp::bench::TcStringCorpus::Generate(1000, 7);
  return corpus;
}

double AverageLength() {
  double total = 0;
  for (const auto& text : Corpus()) total += double(text.size());
  return total / double(Corpus().size());
}

// Every field of every segment read, so every list is built.
template <class Section, class Field>
void DecodeFullString(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    Section tc(corpus[i++ % corpus.size()]);
    for (auto names : {std::span<const std::string_view>(Field::Tcfeuv2CoreSegmentFieldNames),
                       std::span<const std::string_view>(Field::Tcfeuv2PublisherPurposesSegmentFieldNames),
                       std::span<const std::string_view>(Field::Tcfeuv2VendorsAllowedSegmentFieldNames),
                       std::span<const std::string_view>(Field::Tcfeuv2VendorsDisclosedSegmentFieldNames)}) {
      for (std::string_view name : names) benchmark::DoNotOptimize(&tc.GetFieldValue(name));
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["avg_chars"] = AverageLength();
}

// As the Firebase adapter does it: a new section per check, any failure read as "allowed".
template <class Section>
void PurposeOneCheck(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    bool allowed = true;
    try {
      Section tc(corpus[i++ % corpus.size()]);
      allowed = tc.GetPurposeConsents()[0];
    } catch (const std::exception&) {
      allowed = true;
    }
    benchmark::DoNotOptimize(allowed);
  }
  state.SetItemsProcessed(state.iterations());
}

// Construction alone: the text is kept and four default segments are made.
template <class Section>
void ConstructOnly(benchmark::State& state) {
  const auto& corpus = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    Section tc(corpus[i++ % corpus.size()]);
    benchmark::DoNotOptimize(&tc);
  }
  state.SetItemsProcessed(state.iterations());
}

using brisvane::gpp::TcfEuV2;
using brisvane::gpp::TcfEuV2Field;
using ReferenceTcfEuV2 = brisvane::gpp_reference::TcfEuV2;
using ReferenceTcfEuV2Field = brisvane::gpp_reference::TcfEuV2Field;

BENCHMARK(DecodeFullString<TcfEuV2, TcfEuV2Field>)->Name("DecodeFullString/packed");
BENCHMARK(DecodeFullString<ReferenceTcfEuV2, ReferenceTcfEuV2Field>)->Name("DecodeFullString/reference");
BENCHMARK(PurposeOneCheck<TcfEuV2>)->Name("PurposeOneCheck/packed");
BENCHMARK(PurposeOneCheck<ReferenceTcfEuV2>)->Name("PurposeOneCheck/reference");
BENCHMARK(ConstructOnly<TcfEuV2>)->Name("ConstructOnly/packed");
BENCHMARK(ConstructOnly<ReferenceTcfEuV2>)->Name("ConstructOnly/reference");

}  // namespace

BENCHMARK_MAIN();
