/*
 * Checks in-place inversion of small row-major matrices, where the return value is the determinant
 * and 0.0 reports failure. Hand-computed inverses come first, then inputs that must be refused,
 * and finally random normal matrices compared with GaussJordanInverse, which exchanges rows and so
 * reaches its answer by another route.
 */
#include "symmetric_matrix.h"

#include "dense_inverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using vezlo::InvertSymmetric;

TEST(InvertSymmetric, WorkedExamples) {
    double identity[4] = {1, 0, 0, 1};
    EXPECT_EQ(1.0, InvertSymmetric(identity, 2));
    EXPECT_EQ(1.0, identity[0]);
    EXPECT_EQ(0.0, identity[1]);
    EXPECT_EQ(0.0, identity[2]);
    EXPECT_EQ(1.0, identity[3]);

    // By hand the pivots are 4 and 3 - 2*2/4 = 2, so the determinant is 8 and the inverse is {3,
    // -2, -2, 4} / 8.
    double m[4] = {4, 2, 2, 3};
    EXPECT_DOUBLE_EQ(8.0, InvertSymmetric(m, 2));
    EXPECT_DOUBLE_EQ(0.375, m[0]);
    EXPECT_DOUBLE_EQ(-0.25, m[1]);
    EXPECT_DOUBLE_EQ(-0.25, m[2]);
    EXPECT_DOUBLE_EQ(0.5, m[3]);

    double one[1] = {4};
    EXPECT_EQ(4.0, InvertSymmetric(one, 1));
    EXPECT_EQ(0.25, one[0]);
}

TEST(InvertSymmetric, FailsOnNonPositivePivots) {
    // The second pivot is 1 - 2*2/1 = -3.
    double negativePivot[4] = {1, 2, 2, 1};
    EXPECT_EQ(0.0, InvertSymmetric(negativePivot, 2));
    double singular[9] = {1, 1, 0, 1, 1, 0, 0, 0, 1};
    EXPECT_EQ(0.0, InvertSymmetric(singular, 3));
    // Invertible, with determinant -1, yet it must fail because its first pivot is 0.
    double zeroFirst[4] = {0, 1, 1, 1};
    EXPECT_EQ(0.0, InvertSymmetric(zeroFirst, 2));
    double zero[1] = {0};
    EXPECT_EQ(0.0, InvertSymmetric(zero, 1));
    double nan[4] = {1, 0, 0, std::nan("")};
    EXPECT_EQ(0.0, InvertSymmetric(nan, 2));
    EXPECT_EQ(0.0, InvertSymmetric(nullptr, 2));
    EXPECT_EQ(0.0, InvertSymmetric(zero, 0));
}

TEST(InvertSymmetric, NormalMatricesAgainstGaussJordan) {
    // Normal matrices A^T A of random design rows like the DOP computation's.
    std::mt19937 random(13);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 2; n <= 5; ++n) {
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<double> m(n * n, 0.0);
            // With n + 4 rows for n columns, A^T A is in practice positive definite, so its pivots
            // are positive.
            for (int row = 0; row < n + 4; ++row) {
                std::vector<double> a(n);
                for (double& x : a) x = unit(random);
                for (int i = 0; i < n; ++i) {
                    for (int j = 0; j < n; ++j) m[i * n + j] += a[i] * a[j];
                }
            }
            std::vector<double> expected;
            // The reference works on its own copy and must run first, because InvertSymmetric then
            // overwrites m with the inverse.
            double expectedDet = GaussJordanInverse(m, n, expected);
            double det = InvertSymmetric(m.data(), n);
            ASSERT_NEAR(expectedDet, det, 1e-9 * std::fabs(expectedDet)) << n;
            for (int k = 0; k < n * n; ++k) {
                ASSERT_NEAR(expected[k], m[k], 1e-8 * (1.0 + std::fabs(expected[k]))) << "n " << n << " k " << k;
            }
        }
    }
}
