/*
 * Reduces its own copy of the matrix to the identity and applies the same row steps to inverse,
 * which starts as the identity. The determinant is the product of the pivots, negated at each row
 * exchange.
 */
#include "dense_inverse.h"

#include <cmath>
#include <utility>

double GaussJordanInverse(std::vector<double> a, int n, std::vector<double>& inverse) {
    inverse.assign(static_cast<size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) inverse[i * n + i] = 1.0;
    double det = 1.0;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c])) p = r;
        }
        if (p != c) {
            for (int k = 0; k < n; ++k) {
                std::swap(a[p * n + k], a[c * n + k]);
                std::swap(inverse[p * n + k], inverse[c * n + k]);
            }
            det = -det;
        }
        double pivot = a[c * n + c];
        // Leaves inverse partly reduced, so it is meaningful only when the result is nonzero.
        if (pivot == 0.0) return 0.0;
        det *= pivot;
        for (int k = 0; k < n; ++k) {
            a[c * n + k] /= pivot;
            inverse[c * n + k] /= pivot;
        }
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            // Saved first, because the loop sets this very element to zero at k = c.
            double f = a[r * n + c];
            for (int k = 0; k < n; ++k) {
                a[r * n + k] -= f * a[c * n + k];
                inverse[r * n + k] -= f * inverse[c * n + k];
            }
        }
    }
    return det;
}
