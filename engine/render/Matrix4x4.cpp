/*
 * Builds transforms for column vectors and applies or inverts them. Translation sits in column 3,
 * and in A * B it is B that acts first. The builders start from the identity a default matrix
 * holds and write only the entries that differ, so a new builder must clear the ones it does not
 * want. The three Multiply methods differ in whether they use the translation and the projective
 * row.
 */
#include "engine/render/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Expects a unit quaternion: nothing here normalises, and another length would distort the result.
// For a quarter turn about z, q = (0, 0, 0.7071, 0.7071), r(0, 0) is 1 - 2 * 0.5 = 0 and r(1, 0)
// is 2 * 0.5 = 1, so the x axis turns to +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    // Translate(t) * Rotate(q) * Scale(s) written out: every renderer that
    // moved builds one each frame, and the two full products are mostly
    // multiplications by 0 and 1. Adding 0 keeps the products' exact values,
    // down to the sign of a zero, for finite input.
    Matrix4x4 m = Rotate(q);
    const float scale[3] = {s.x, s.y, s.z}, move[3] = {t.x, t.y, t.z};
    for (int row = 0; row < 3; ++row) {
        // Scale is the rightmost factor, so it multiplies whole columns, the rotated axes. An
        // entry of 0 scaled by -1 is -0, and adding 0.0f makes it +0, as the sums of the full
        // product would.
        for (int col = 0; col < 3; ++col) m(row, col) = 0.0f + m(row, col) * scale[col];
        m(row, 3) = 0.0f + move[row];
    }
    return m;
}

// Maps the box to -1..1 on each axis, with the view along -z: z = -n goes to -1 and z = -f to 1.
// With l = 0 and r = 800 the x scale is 0.0025 and the offset -1, so x = 800 gives 1. Opposite
// sides must differ, as their differences are divisors.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    o(0, 0) = 2 / (r - l);
    o(1, 1) = 2 / (t - b);
    o(2, 2) = -2 / (f - n);
    o(0, 3) = -(r + l) / (r - l);
    o(1, 3) = -(t + b) / (t - b);
    o(2, 3) = -(f + n) / (f - n);
    return o;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    const float c = 1.0f / std::tan(fov * kDeg2Rad * 0.5f);
    Matrix4x4 p;
    p(0, 0) = c / aspect;
    p(1, 1) = c;
    p(2, 2) = -(f + n) / (f - n);
    p(2, 3) = -2 * f * n / (f - n);
    // Puts -z into w, so that the later division shrinks distant points; the identity's 1 in the
    // corner has to go for that. With n = 1 and f = 3, row 2 holds -2 and -3: z = -1 gives -1 / 1
    // = -1, and z = -3 gives 3 / 3 = 1.
    p(3, 2) = -1;
    p(3, 3) = 0;
    return p;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
    // Avoids dividing by zero for a point in the camera's own plane. A clearly negative w is used
    // as it is, so under Perspective a point behind the camera comes out mirrored in x and y;
    // callers that care must test the depth themselves.
    const float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

// Takes w as 1 and skips the division, so it agrees with MultiplyPoint only when the bottom row is
// 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, so a direction is turned and scaled but not moved. The result is not
// normalised.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion; small and exact enough for camera and model matrices.
    const float* a = m;
    // Holds the adjugate, the transposed cofactors, in the same column-major layout as m; dividing
    // it by the determinant gives the inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Column 0 of the matrix times row 0 of the adjugate, which reuses cofactors already computed.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute while the determinant grows with the cube of a uniform scale: a scale
    // of 0.001 gives 1e-9 and is inverted, but 1e-7 gives 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) return Identity();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
