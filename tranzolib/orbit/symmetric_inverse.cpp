/*
 * Factorises a copy of the matrix, inverts the triangular factor and multiplies the parts
 * together. The caller's matrix is written only in the last loop, after the tests that can fail.
 * Only the diagonal and the lower triangle are read, and the result is mirrored into the upper
 * one.
 */
#include "symmetric_inverse.h"

#include <vector>

double InvertSymmetric(double* matrix, int n) {
    if (!matrix || n < 1) return 0;
    const auto at = [n](int row, int column) { return std::size_t(row) * std::size_t(n) + std::size_t(column); };

    // Factorise into a work copy: L below the diagonal (unit diagonal
    // implied), D on the diagonal.
    std::vector<double> ld(matrix, matrix + std::size_t(n) * std::size_t(n));
    double determinant = 1;
    for (int j = 0; j < n; ++j) {
        double pivot = ld[at(j, j)];
        for (int k = 0; k < j; ++k) pivot -= ld[at(j, k)] * ld[at(j, k)] * ld[at(k, k)];
        // The negation also catches NaN.
        if (!(pivot > 0)) return 0;
        ld[at(j, j)] = pivot;
        determinant *= pivot;
        for (int i = j + 1; i < n; ++i) {
            double sum = ld[at(i, j)];
            for (int k = 0; k < j; ++k) sum -= ld[at(i, k)] * ld[at(j, k)] * ld[at(k, k)];
            ld[at(i, j)] = sum / pivot;
        }
    }
    // Positive pivots can still underflow to a product of 0, which would look like a failure to
    // the caller.
    if (determinant == 0) return 0;

    // L^-1 (unit lower triangular), then A^-1 = L^-T D^-1 L^-1.
    std::vector<double> li(std::size_t(n) * std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        li[at(i, i)] = 1;
        for (int j = 0; j < i; ++j) {
            double sum = 0;
            // Rows are built from the top down, because row i needs the finished rows above it.
            for (int k = j; k < i; ++k) sum -= ld[at(i, k)] * li[at(k, j)];
            li[at(i, j)] = sum;
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = 0;
            // Terms before k = i vanish, as the factor is lower triangular. For rows (4, 2) and
            // (2, 3) the pivots are 4 and 2, the determinant is 8 and the inverse has rows (0.375,
            // -0.25) and (-0.25, 0.5).
            for (int k = i; k < n; ++k) sum += li[at(k, i)] * li[at(k, j)] / ld[at(k, k)];
            matrix[at(i, j)] = sum;
            matrix[at(j, i)] = sum;
        }
    }
    return determinant;
}
