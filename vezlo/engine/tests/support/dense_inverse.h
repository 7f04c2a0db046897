#pragma once
// Independent truth for matrix tests: Gauss-Jordan inversion with partial
// pivoting of a row-major n-by-n matrix; returns the determinant from the
// same elimination (0 when a pivot is exactly 0).
#include <vector>

double GaussJordanInverse(std::vector<double> matrix, int n, std::vector<double>& inverse);
