/*
 * Checks 4x4 transforms against quaternion maths and hand-worked points. Points are column vectors
 * on the right of the matrix, so in a product the right-hand factor acts first. Storage runs down
 * the columns, and the camera builders are checked after the perspective divide.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using math_test::Near;

namespace {
::testing::AssertionResult NearIdentity(const Matrix4x4& m) {
  // Compares element by element with a tolerance, because a matrix times its computed inverse is
  // rarely exact.
  const Matrix4x4 id = Matrix4x4::identity();
  for (int i = 0; i < 16; ++i)
    if (std::fabs(m[i] - id[i]) > 1e-5f) return ::testing::AssertionFailure() << "element " << i << "\n" << m;
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslationAndInverts) {
  struct Case {
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
  } cases[] = {
      {{1, 2, 3}, Quaternion::Euler(30, 60, 90), {2, 3, 4}},
      {{-5, 0, 0.5f}, Quaternion::Euler(0, 180, 0), {1, 1, 1}},
      {{0, 0, 0}, Quaternion::identity(), {0.5f, -1, 2}},
  };
  const Vector3 p(0.3f, -1.2f, 2.5f);
  for (const Case& c : cases) {
    const Matrix4x4 m = Matrix4x4::TRS(c.pos, c.rot, c.scale);
    // The expected point is built without matrices: scale, then rotate, then translate.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.pos + c.rot * Vector3::Scale(c.scale, p), 1e-4f));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4f));
    // Directions ignore the translation.
    EXPECT_TRUE(Near(m.MultiplyVector(p), c.rot * Vector3::Scale(c.scale, p), 1e-4f));
    const Matrix4x4 inv = m.inverse();
    // Both orders are tried, as an inverse has to work from either side.
    EXPECT_TRUE(NearIdentity(inv * m));
    EXPECT_TRUE(NearIdentity(m * inv));
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
    EXPECT_TRUE(Near(m.GetPosition(), c.pos));
  }
  // Composition applies the right-hand matrix first.
  const Matrix4x4 t = Matrix4x4::Translate({10, 0, 0});
  const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  // Forward turns to (1, 0, 0) and then moves by 10 to x = 11. The reverse order moves to (10, 0,
  // 1) first, and the turn takes that to (1, 0, -10).
  EXPECT_TRUE(Near((t * r).MultiplyPoint3x4(Vector3::forward()), {11, 0, 0}));
  EXPECT_TRUE(Near((r * t).MultiplyPoint3x4(Vector3::forward()), {1, 0, -10}));
}

TEST(Matrix4x4, SingularInverseIsZeroAndRowsColumnsTranspose) {
  const Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
  // A zero scale on y cannot be undone, so the result is the zero matrix rather than infinities or
  // NaN.
  EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
  Matrix4x4 m;
  // Each element holds its own index, so a mix-up of rows and columns shows in the values.
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  EXPECT_EQ(m(1, 2), 9.0f);  // row 1, column 2 is index 1 + 4 * 2
  EXPECT_EQ(m.m12, 9.0f);
  EXPECT_TRUE(Vector4(8, 9, 10, 11) == m.GetColumn(2));
  EXPECT_TRUE(Vector4(1, 5, 9, 13) == m.GetRow(1));
  EXPECT_TRUE(m.transpose().GetRow(2) == m.GetColumn(2));
  m.SetRow(3, {0, 0, 0, 1});
  EXPECT_TRUE(Vector4(0, 0, 0, 1) == m.GetRow(3));
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  // Rotation leaves volume unchanged, so the determinant is the product of the scales, 2 * 3 * 4.
  EXPECT_FLOAT_EQ(Matrix4x4::TRS({}, Quaternion::Euler(10, 20, 30), {2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4, CameraBuilders) {
  // View space looks down -z; near plane maps to clip z -1, far plane to +1.
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
  // At distance 1 the half height is tan(45) = 1 and the half width is 2 * 1 = 2, so this corner
  // lands on (1, 1).
  EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));  // fov 90: top edge at y = z; aspect 2
  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
  // Right edge, bottom edge and near plane map to 1, -1 and -1.
  EXPECT_TRUE(Near(o.MultiplyPoint({2, -1, -0.1f}), {1, -1, -1}));
  const Matrix4x4 look = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 5}, Vector3::up());
  // LookAt places an object at the first point with its forward axis towards the second; it does
  // not return the inverse, a view matrix. Here forward is already +z, so only the offset of 1 in
  // x shows.
  EXPECT_TRUE(Near(look.MultiplyPoint3x4(Vector3::forward()), {1, 0, 1}));
  const Matrix4x4 lookRight = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
  EXPECT_TRUE(Near(lookRight.MultiplyVector(Vector3::forward()), Vector3::right()));
}
