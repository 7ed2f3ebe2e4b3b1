#pragma once
namespace engine {

struct Collision;

// A contact of one muscle's collider: valid during the handler only.
struct MuscleCollision {
  int muscleIndex = -1;
  const Collision* collision = nullptr;
  bool isStay = false;
};

}  // namespace engine
