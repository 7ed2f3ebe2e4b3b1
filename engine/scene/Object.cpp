/*
 * Gives each object a rising id and a handle cell, emptied on destruction before the object drops
 * its own hold.
 */
#include "engine/scene/Object.h"

namespace engine {
namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : cell_(new ObjectCell), instanceId_(nextInstanceId++) { cell_->object = this; }

Object::~Object() {
  cell_->object = nullptr;
  cell_->Drop();
}

}  // namespace engine
