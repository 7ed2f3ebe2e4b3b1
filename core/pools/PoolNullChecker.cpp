/*
 * Walks the entries of both poolers and asks the template registry whether each named template
 * exists, logging every entry that fails and combining the results into one answer. A pooler that
 * is not set is skipped, so with neither set the answer is true.
 */
#include "core/pools/PoolNullChecker.h"

#if QUIVER_DEVELOPER
#include <string>

#include "core/pools/ObjectPooler.h"
#include "core/pools/BulletPoolTiers.h"
#include "engine/log/Log.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace quiver {

namespace {
bool Missing(const std::string& name) { return name.empty() || !Templates::Has(name); }
}  // namespace

bool PoolNullChecker::CheckNulls() {
  bool allPresent = true;
  if (objectPooler) {
    const auto& pools = objectPooler->Pools;
    for (size_t i = 0; i < pools.size(); ++i) {
      const auto& entry = pools[i];
      // A single-queue entry is judged by Template alone, the others by randTemplates, where an
      // empty list counts as missing because it would yield no queue.
      bool missing = entry.IsSingleObject() ? Missing(entry.Template) : entry.randTemplates.empty();
      for (const auto& t : entry.randTemplates)
        if (!entry.IsSingleObject() && Missing(t)) missing = true;
      // One line per entry, however many of its templates are missing: two absent out of three
      // still log once.
      if (missing) {
        allPresent = false;
        Log::Error("PoolNullChecker: effect pool entry " + std::to_string(i) + " (" +
                   ObjectPooler::ObjectTypeName(entry.Type) + ") has no template object");
      }
    }
  }
  if (bulletPooler) {
    const auto& pools = bulletPooler->Pools;
    for (size_t i = 0; i < pools.size(); ++i) {
      if (!Missing(pools[i].Template)) continue;
      allPresent = false;
      Log::Error("PoolNullChecker: arrow-visual pool entry " + std::to_string(i) + " (" +
                 std::to_string(pools[i].Type) + ") has no template object");
    }
  }
  Log::Info(allPresent ? "PoolNullChecker: every pool entry has its template object"
                       : "PoolNullChecker: some pool entries lack their template object");
  return allPresent;
}

}  // namespace quiver
#endif
