#pragma once
// Inversion of the symmetric normal matrix of the DOP computation.

namespace vezlo {

// Inverts a symmetric positive-definite n-by-n matrix (row-major, row length
// n, n >= 1) in place by a root-free Cholesky decomposition M = L D L^T and
// returns its determinant. Returns 0 when a pivot is zero or negative or the
// determinant is 0; the contents are then undefined and must not be used.
double InvertSymmetric(double* matrix, int n);

}  // namespace vezlo
