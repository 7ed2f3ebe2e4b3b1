/*
 * Keeps a spline's points in the space they are stored in and answers curve queries from a
 * world-space copy with two tables: positions for projection and running distances for length and
 * travel. Edits set two dirty flags. The samples flag is cleared by the next query that needs the
 * tables, the other by Rebuild just before listeners are told. Update starts that rebuild when
 * something changed or the transform moved under local points. Listeners may edit, unsubscribe or
 * destroy things while being called, so the loops that call them run over copies or look entries
 * up again.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Node.h"
#include "engine/spline/SplineUser.h"

namespace engine {

namespace {
// The distance table is this many times finer than the sample positions: its chords follow arcs
// closely and interpolating between its entries stays accurate where the parameter speed
// changes, while projection scans only sampleRate positions per segment.
constexpr int kDistanceSubsteps = 4;
}  // namespace

SplineComputer::~SplineComputer() = default;

void SplineComputer::SetType(Spline::Type type) {
  if (spline_.type == type) return;
  spline_.type = type;
  MarkDirty();
}

void SplineComputer::SetSampleRate(int samplesPerSegment) {
  const int clamped = std::clamp(samplesPerSegment, 1, 1000);
  if (clamped != samplesPerSegment)
    Log::Warning("SplineComputer '" + name() + "': sample rate " + std::to_string(samplesPerSegment) +
                 " out of 1..1000, using " + std::to_string(clamped));
  if (clamped == sampleRate_) return;
  sampleRate_ = clamped;
  MarkDirty();
}

void SplineComputer::SetSpace(Space space) {
  if (space == space_) return;
  // The points are converted while space_ still names their old space, using the transform as it
  // is now. With space_ set first, both spaces would be equal and the numbers would stay
  // unconverted.
  for (SplinePoint& p : spline_.points) p = Convert(p, space_, space);
  space_ = space;
  MarkDirty();
}

void SplineComputer::Close() {
  if (spline_.closed) return;
  if (spline_.points.size() < 3) Log::Warning("SplineComputer '" + name() + "': closing needs three points");
  // The flag is kept even with too few points, so the curve closes by itself once a third one is
  // set.
  spline_.closed = true;
  MarkDirty();
}

void SplineComputer::Break() {
  if (!spline_.closed) return;
  spline_.closed = false;
  MarkDirty();
}

// ---------------------------------------------------------------- points

SplinePoint SplineComputer::ToWorld(const SplinePoint& p) const {
  const Transform* t = transform();
  SplinePoint w = p;
  // Bezier handles are stored as positions, so they go through the point transform like the point
  // itself; the normal is just a direction and must not be shifted by the object's position.
  w.position = t->TransformPoint(p.position);
  w.tangent = t->TransformPoint(p.tangent);
  w.tangent2 = t->TransformPoint(p.tangent2);
  w.normal = t->TransformDirection(p.normal);
  return w;
}

SplinePoint SplineComputer::ToLocal(const SplinePoint& p) const {
  const Transform* t = transform();
  SplinePoint l = p;
  l.position = t->InverseTransformPoint(p.position);
  l.tangent = t->InverseTransformPoint(p.tangent);
  l.tangent2 = t->InverseTransformPoint(p.tangent2);
  l.normal = t->InverseTransformDirection(p.normal);
  return l;
}

SplinePoint SplineComputer::Convert(const SplinePoint& p, Space from, Space to) const {
  if (from == to) return p;
  return to == Space::World ? ToWorld(p) : ToLocal(p);
}

bool SplineComputer::ValidIndex(int index, const char* what) const {
  if (index >= 0 && index < pointCount()) return true;
  Log::Error("SplineComputer '" + name() + "': " + what + " of point " + std::to_string(index) + " out of " +
             std::to_string(pointCount()) + " points");
  return false;
}

std::vector<SplinePoint> SplineComputer::GetPoints(Space space) const {
  std::vector<SplinePoint> out;
  out.reserve(spline_.points.size());
  for (const SplinePoint& p : spline_.points) out.push_back(Convert(p, space_, space));
  return out;
}

void SplineComputer::SetPoints(std::vector<SplinePoint> points, Space space) {
  for (SplinePoint& p : points) p = Convert(p, space, space_);
  spline_.points = std::move(points);
  DropLinksFrom(pointCount());
  MarkDirty();
}

SplinePoint SplineComputer::GetPoint(int index, Space space) const {
  if (!ValidIndex(index, "read")) return SplinePoint{};
  return Convert(spline_.points[static_cast<size_t>(index)], space_, space);
}

void SplineComputer::SetPoint(int index, const SplinePoint& point, Space space) {
  if (!ValidIndex(index, "write")) return;
  spline_.points[static_cast<size_t>(index)] = Convert(point, space, space_);
  MarkDirty();
}

void SplineComputer::SetPointPosition(int index, Vector3 position, Space space) {
  if (!ValidIndex(index, "move")) return;
  SplinePoint p = GetPoint(index, space);
  p.SetPosition(position);
  SetPoint(index, p, space);
}

void SplineComputer::SetPointNormal(int index, Vector3 normal, Space space) {
  if (!ValidIndex(index, "normal")) return;
  SplinePoint p = GetPoint(index, space);
  p.normal = normal;
  SetPoint(index, p, space);
}

void SplineComputer::SetPointSize(int index, float size) {
  if (!ValidIndex(index, "size")) return;
  spline_.points[static_cast<size_t>(index)].size = size;
  MarkDirty();
}

void SplineComputer::SetPointColor(int index, Color color) {
  if (!ValidIndex(index, "colour")) return;
  spline_.points[static_cast<size_t>(index)].color = color;
  MarkDirty();
}

double SplineComputer::GetPointPercent(int index) const {
  const int segments = spline_.segmentCount();
  if (segments == 0) return 0.0;
  // Point 1 of four lies at 1/3 when open and 1/4 when closed, as closing adds a segment. An index
  // out of range is clamped to an end and not logged.
  return std::clamp(static_cast<double>(index) / segments, 0.0, 1.0);
}

// ---------------------------------------------------------------- samples

void SplineComputer::EnsureSamples() const {
  if (!samplesDirty_) return;
  samplesDirty_ = false;
  // Remembers the pose the world copy is built from; Update and Rebuild compare against it to
  // notice a move.
  builtStamp_ = transform()->poseStamp();
  world_.type = spline_.type;
  world_.closed = spline_.closed;
  world_.points = GetPoints(Space::World);

  const int segments = world_.segmentCount();
  // Three segments at rate 10 give 31 positions and 121 distances. With no segments both tables
  // still hold one entry, so reading sampleDistances_.back() after this call is valid.
  const int count = segments == 0 ? 1 : segments * sampleRate_ + 1;
  const int fineCount = segments == 0 ? 1 : (count - 1) * kDistanceSubsteps + 1;
  samplePositions_.resize(static_cast<size_t>(count));
  sampleDistances_.resize(static_cast<size_t>(fineCount));
  samplePositions_[0] = world_.EvaluatePosition(0.0);
  sampleDistances_[0] = 0.f;
  Vector3 previous = samplePositions_[0];
  double total = 0.0;  // summed in double: long joined tracks add many small chords
  for (int k = 1; k < fineCount; ++k) {
    // Dividing the index each time, rather than adding up a step, makes the last percent exactly
    // 1, so the table ends on the curve's end.
    const Vector3 next = world_.EvaluatePosition(static_cast<double>(k) / (fineCount - 1));
    total += Vector3::Distance(previous, next);
    sampleDistances_[static_cast<size_t>(k)] = static_cast<float>(total);
    if (k % kDistanceSubsteps == 0) samplePositions_[static_cast<size_t>(k / kDistanceSubsteps)] = next;
    previous = next;
  }
}

int SplineComputer::sampleCount() const {
  EnsureSamples();
  return static_cast<int>(samplePositions_.size());
}

// Reads the table as it stands, so callers run EnsureSamples first. With 121 entries, 0.5 gives x
// = 60 and entry 60; 1.0 gives x = 120, held to i = 119 with f = 1, so i + 1 stays inside the
// table. NaN is sent to 0 because turning it into an int is undefined.
float SplineComputer::DistanceAt(double percent) const {
  const int count = static_cast<int>(sampleDistances_.size());
  if (count < 2) return 0.f;
  const double x = (std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0)) * (count - 1);
  const int i = std::clamp(static_cast<int>(std::floor(x)), 0, count - 2);
  const float f = static_cast<float>(x - i);
  return Mathf::LerpUnclamped(sampleDistances_[static_cast<size_t>(i)], sampleDistances_[static_cast<size_t>(i + 1)], f);
}

// Inverse of DistanceAt, and also needs a current table. With distances 0, 1, 3, 6 a distance of 2
// finds entry 2, so lo is 1, f is 0.5 and the result is 1.5 / 3 = 0.5.
double SplineComputer::PercentAtDistance(float distance) const {
  const int count = static_cast<int>(sampleDistances_.size());
  if (count < 2) return 0.0;
  const float length = sampleDistances_.back();
  // A non-finite point makes non-finite distances, which are not sorted: no search on them.
  if (!std::isfinite(length) || std::isnan(distance) || distance <= 0.f) return 0.0;
  if (distance >= length) return 1.0;
  // The first entry past `distance`; the one before it is at or below.
  const auto it = std::upper_bound(sampleDistances_.begin(), sampleDistances_.end(), distance);
  const int hi = std::clamp(static_cast<int>(it - sampleDistances_.begin()), 1, count - 1);
  const int lo = hi - 1;
  const float d0 = sampleDistances_[static_cast<size_t>(lo)], d1 = sampleDistances_[static_cast<size_t>(hi)];
  const double f = d1 > d0 ? static_cast<double>(distance - d0) / (d1 - d0) : 0.0;
  return (lo + f) / (count - 1);
}

SplineSample SplineComputer::Evaluate(double percent) const {
  SplineSample s;
  Evaluate(percent, s);
  return s;
}

void SplineComputer::Evaluate(double percent, SplineSample& out) const {
  EnsureSamples();
  // An empty spline reports the object's own position rather than the world origin that Spline
  // would give.
  if (world_.points.empty()) {
    out = SplineSample{};
    out.position = transform()->position();
    out.percent = std::clamp(percent, 0.0, 1.0);
    return;
  }
  world_.Evaluate(percent, out);
}

Vector3 SplineComputer::EvaluatePosition(double percent) const {
  EnsureSamples();
  if (world_.points.empty()) return transform()->position();
  return world_.EvaluatePosition(percent);
}

float SplineComputer::CalculateLength(double from, double to) const {
  EnsureSamples();
  // Both ends are measured from percent 0, so on a closed spline 0.9 to 0.1 is the stretch between
  // those two percents, not the short hop across the seam.
  return std::fabs(DistanceAt(to) - DistanceAt(from));
}

double SplineComputer::Travel(double start, float distance, Spline::Direction direction, float* moved) const {
  EnsureSamples();
  start = std::clamp(start, 0.0, 1.0);
  if (distance < 0.f) {
    distance = -distance;
    direction = Spline::Opposite(direction);
  }
  const float length = sampleDistances_.back();
  const float from = DistanceAt(start);
  // On a curve 10 units long, going 5 forward from distance 8 gives a target of 10 and a moved of
  // 2. A closed spline stops here too; wrapping is left to the caller.
  const float target = std::clamp(from + Spline::Sign(direction) * distance, 0.f, length);
  if (moved) *moved = std::fabs(target - from);
  // Returning start itself avoids a trip through the table that could come back slightly off, so a
  // blocked or zero move does not drift.
  if (target == from) return start;
  return PercentAtDistance(target);
}

SplineSample SplineComputer::Project(Vector3 point, double from, double to) const {
  EnsureSamples();
  if (from > to) std::swap(from, to);
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  const int count = static_cast<int>(samplePositions_.size());
  if (count < 2) return Evaluate(from);
  const double last = count - 1;
  // Rounding inwards scans just the samples inside the range: with 31 samples, 0.11 to 0.58
  // becomes 4 to 17. A range that falls between two samples still scans one, and the final clamp
  // pulls the result back inside.
  const int first = std::clamp(static_cast<int>(std::ceil(from * last)), 0, count - 1);
  const int end = std::clamp(static_cast<int>(std::floor(to * last)), first, count - 1);

  int nearest = first;
  float best = Mathf::Infinity;
  for (int k = first; k <= end; ++k) {
    const float d = (samplePositions_[static_cast<size_t>(k)] - point).sqrMagnitude();
    if (d < best) {
      best = d;
      nearest = k;
    }
  }
  // Refine on the chords either side of the nearest sample.
  double bestPercent = nearest / last;
  // The closest spot may lie between samples, so the point is projected on both neighbouring
  // chords. The first and last samples have one chord each, and best carries over, so a chord wins
  // only by being closer.
  for (int k : {nearest - 1, nearest}) {
    if (k < 0 || k + 1 >= count) continue;
    const Vector3 a = samplePositions_[static_cast<size_t>(k)];
    const Vector3 ab = samplePositions_[static_cast<size_t>(k + 1)] - a;
    const float len2 = ab.sqrMagnitude();
    const float s = len2 > 1e-12f ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / len2) : 0.f;
    const float d = (a + ab * s - point).sqrMagnitude();
    if (d < best) {
      best = d;
      bestPercent = (k + s) / last;
    }
  }
  // A neighbouring chord can reach outside the asked range, hence the clamp; the sample is then
  // taken from the curve itself, not the chord.
  return Evaluate(std::clamp(bestPercent, from, to));
}

// ---------------------------------------------------------------- rebuilding

void SplineComputer::Update() {
  if (space_ == Space::Local && transform()->poseStamp() != builtStamp_) MarkDirty();
  if (dirty_) Rebuild();
}

void SplineComputer::Rebuild() {
  if (rebuilding_) {
    MarkDirty();  // a handler changed the spline while it was being announced: next Update
    return;
  }
  rebuilding_ = true;
  // A direct call skips the check in Update, so a moved transform has to be caught here before the
  // samples are built.
  if (space_ == Space::Local && transform()->poseStamp() != builtStamp_) samplesDirty_ = true;
  EnsureSamples();
  // Cleared before anything is announced, so an edit made by a handler sets it again and the next
  // Update rebuilds once more.
  dirty_ = false;
  onRebuild.Invoke();
  // Users can subscribe or unsubscribe while being rebuilt, which would upset a loop over the live
  // list. The test in the loop skips those destroyed or moved to another spline since the copy.
  const std::vector<Ref<SplineUser>> users = subscribers_;
  for (const Ref<SplineUser>& user : users)
    if (user && user->spline() == this) user->Rebuild();
  std::erase_if(subscribers_, [](const Ref<SplineUser>& u) { return !u; });
  rebuilding_ = false;
}

// ---------------------------------------------------------------- triggers

SplineTrigger& SplineComputer::AddTrigger(int group, double position, SplineTrigger::Type type, std::string name) {
  group = std::max(group, 0);
  if (static_cast<int>(triggerGroups.size()) <= group) triggerGroups.resize(static_cast<size_t>(group) + 1);
  return triggerGroups[static_cast<size_t>(group)].AddTrigger(position, type, std::move(name));
}

void SplineComputer::CheckTriggers(double previous, double current, SplineUser* user) {
  if (previous == current) return;
  struct Hit {
    size_t group, index;
    double position;
  };
  // Hits are gathered first and fired later, because they must be sorted across groups and because
  // a handler may alter the lists being walked.
  std::vector<Hit> hits;
  for (size_t g = 0; g < triggerGroups.size(); ++g) {
    if (!triggerGroups[g].enabled) continue;
    const auto& triggers = triggerGroups[g].triggers;
    for (size_t i = 0; i < triggers.size(); ++i)
      if (triggers[i].enabled && triggers[i].Check(previous, current)) hits.push_back({g, i, triggers[i].position});
  }
  if (hits.empty()) return;
  const bool rising = current > previous;
  // A move from 0.7 to 0.1 fires the trigger at 0.6 before the one at 0.2. The stable sort keeps
  // group and list order for equal positions.
  std::stable_sort(hits.begin(), hits.end(),
                   [rising](const Hit& a, const Hit& b) { return rising ? a.position < b.position : a.position > b.position; });
  Ref<SplineComputer> self(this);
  for (const Hit& hit : hits) {
    // A handler may have changed the groups or destroyed this computer: look each one up again.
    if (!self || hit.group >= triggerGroups.size()) return;
    TriggerGroup& group = triggerGroups[hit.group];
    if (!group.enabled || hit.index >= group.triggers.size()) continue;
    SplineTrigger& trigger = group.triggers[hit.index];
    if (trigger.Check(previous, current)) trigger.Invoke(user);
  }
}

void SplineComputer::ResetTriggers() {
  for (TriggerGroup& g : triggerGroups) g.ResetTriggers();
}

// ---------------------------------------------------------------- users

void SplineComputer::Subscribe(SplineUser* user) {
  // A second entry would rebuild the user twice each time.
  if (!user || IsSubscribed(user)) return;
  subscribers_.emplace_back(user);
}

void SplineComputer::Unsubscribe(SplineUser* user) {
  std::erase_if(subscribers_, [user](const Ref<SplineUser>& u) { return !u || u.get() == user; });
}

bool SplineComputer::IsSubscribed(const SplineUser* user) const {
  return std::any_of(subscribers_.begin(), subscribers_.end(),
                     [user](const Ref<SplineUser>& u) { return u && u.get() == user; });
}

std::vector<SplineUser*> SplineComputer::GetSubscribers() const {
  std::vector<SplineUser*> out;
  for (const Ref<SplineUser>& u : subscribers_)
    if (u) out.push_back(u.get());
  return out;
}

// ---------------------------------------------------------------- nodes

std::vector<SplineComputer::NodeLink> SplineComputer::GetNodes() const {
  std::vector<NodeLink> out;
  for (const NodeLink& link : nodeLinks_)
    if (link.node) out.push_back(link);
  return out;
}

Node* SplineComputer::GetNode(int pointIndex) const {
  for (const NodeLink& link : nodeLinks_)
    if (link.pointIndex == pointIndex && link.node) return link.node.get();
  return nullptr;
}

void SplineComputer::ConnectNode(Node* node, int pointIndex) {
  if (!node) return;
  node->AddConnection(this, pointIndex);
}

void SplineComputer::DisconnectNode(int pointIndex) {
  // The node is told first, while the link can still be looked up; the erase then clears whatever
  // is left for this point, along with links whose node is gone.
  if (Node* node = GetNode(pointIndex)) node->RemoveConnection(this, pointIndex);
  std::erase_if(nodeLinks_, [pointIndex](const NodeLink& l) { return l.pointIndex == pointIndex || !l.node; });
}

void SplineComputer::DropLinksFrom(int count) {
  // DisconnectNode erases from nodeLinks_, so the loop needs its own copy. With count 3, links to
  // points 0 to 2 stay and higher ones go.
  const std::vector<NodeLink> links = nodeLinks_;
  for (const NodeLink& link : links) {
    if (link.pointIndex < count) continue;
    Log::Warning("SplineComputer '" + name() + "': point " + std::to_string(link.pointIndex) +
                 " is gone, its node is disconnected");
    DisconnectNode(link.pointIndex);
  }
}

void SplineComputer::OnDestroy() {
  // Node is a friend with access to nodeLinks_, so a copy is walked while the nodes drop their
  // connections.
  const std::vector<NodeLink> links = nodeLinks_;
  for (const NodeLink& link : links)
    if (link.node) link.node->RemoveConnection(this, link.pointIndex);
  nodeLinks_.clear();
}

}  // namespace engine
