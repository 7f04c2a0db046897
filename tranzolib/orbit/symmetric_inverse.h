#pragma once
// Inverse of a symmetric positive-definite matrix (the normal matrix of the
// position fix) by an L D L-transposed factorisation.

// matrix: n x n, row-major, symmetric; replaced by its inverse on success and
// left unchanged on failure. Returns the determinant, 0 on failure (n < 1, a
// pivot zero, negative or not a number, or a determinant of 0).
double InvertSymmetric(double* matrix, int n);
