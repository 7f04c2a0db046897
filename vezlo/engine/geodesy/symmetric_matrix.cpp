#include "symmetric_matrix.h"

#include <cstddef>
#include <vector>

namespace vezlo {

double InvertSymmetric(double* m, int n) {
    if (m == nullptr || n < 1) return 0.0;
    auto at = [m, n](int row, int column) -> double& { return m[row * n + column]; };

    // 1. Decomposition in place: the lower triangle holds L times D, the
    //    upper triangle L^T, the diagonal D.
    for (int a = 1; a < n; ++a) {
        if (at(0, 0) == 0.0) return 0.0;
        at(0, a) = at(a, 0) / at(0, 0);
        double pivot = at(a, a);
        for (int k = 0; k < a; ++k) pivot -= at(a, k) * at(k, a);
        at(a, a) = pivot;
        if (!(pivot > 0.0)) return 0.0;
        for (int i = a + 1; i < n; ++i) {
            double sum = at(i, a);
            for (int k = 0; k < a; ++k) sum -= at(i, k) * at(k, a);
            at(i, a) = sum;
            at(a, i) = sum / pivot;
        }
    }

    // 2. Determinant.
    double determinant = 1.0;
    for (int i = 0; i < n; ++i) determinant *= at(i, i);
    if (determinant == 0.0) return 0.0;

    // 3. Inverse of the unit upper triangle U = L^T, row by row from the top
    //    (rows below still hold U).
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            double sum = at(i, j);
            for (int k = i + 1; k < j; ++k) sum += at(i, k) * at(k, j);
            at(i, j) = -sum;
        }
    }

    // 4.-5. Q = U^-1 D^-1 U^-T into both triangles.
    std::vector<double> inverseU(static_cast<std::size_t>(n) * n, 0.0);
    std::vector<double> inversePivot(n);
    for (int i = 0; i < n; ++i) {
        inversePivot[i] = 1.0 / at(i, i);
        inverseU[i * n + i] = 1.0;
        for (int j = i + 1; j < n; ++j) inverseU[i * n + j] = at(i, j);
    }
    for (int i = 0; i < n; ++i) {
        for (int k = i; k < n; ++k) {
            double sum = 0.0;
            for (int j = k; j < n; ++j) sum += inverseU[i * n + j] * inverseU[k * n + j] * inversePivot[j];
            at(i, k) = sum;
            at(k, i) = sum;
        }
    }
    return determinant;
}

}  // namespace vezlo
