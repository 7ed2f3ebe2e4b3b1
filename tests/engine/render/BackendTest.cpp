/*
 * Counts the draws a backend receives from stepped frames, and checks that the engine counts a
 * frame as recorded before it asks the backend to draw it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRecorder.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

struct CountingBackend : RenderBackend {
  int draws = 0;
  int recordedWhenDrawn = -1;
  void DrawFrame(RenderWorld& world) override {
    ++draws;
    recordedWhenDrawn = world.framesRecorded;
  }
};

TEST(RenderBackendTest, AttachedBackendDrawsEachFrameAfterTheRecordingAndStopsWhenDetached) {
  Engine engine;
  auto backend = std::make_shared<CountingBackend>();
  engine.StepFrames(2);
  RenderWorld::Current().SetBackend(backend);
  engine.StepFrames(3);
  EXPECT_EQ(backend->draws, 3);
  EXPECT_EQ(backend->recordedWhenDrawn, RenderRecorder::framesRecorded());  // the frame is recorded first
  RenderWorld::Current().SetBackend(nullptr);
  // With no backend attached, frames are still recorded: 2 before, 3 during and 2 after make the 7
  // expected below.
  engine.StepFrames(2);
  EXPECT_EQ(backend->draws, 3);
  EXPECT_EQ(RenderRecorder::framesRecorded(), 7);
}

}  // namespace
