/*
 * Builds and solves the normal equations of one linearised step on a FixState that it only points
 * to and that must outlive it. Solve leaves the estimate itself to the caller and stores the rows
 * and, on success, the inverse. SolveWithLastInverse reuses both, so it needs an earlier
 * successful Solve and the same satellites in the same order.
 */
#include "lsq_solver.h"

#include "symmetric_inverse.h"

#include <cmath>

LsqSolver::LsqSolver(FixState& state, int unknowns)
    : state_(&state), unknowns_(unknowns < 4 ? 4 : (unknowns > kMaxUnknowns ? kMaxUnknowns : unknowns)) {}

// A GLONASS row then has -1 in both clock columns, which makes the fifth unknown the GLONASS
// offset from the GPS clock.
bool LsqSolver::IsGlonassColumnUsed(int prn) const { return unknowns_ == 5 && IsGlonassPrn(prn); }

bool LsqSolver::Solve(double (&newEstimate)[kMaxUnknowns]) {
    FixState& s = *state_;
    const int n = unknowns_;
    for (int k = 0; k < kMaxUnknowns; ++k) newEstimate[k] = s.estimate[k];

    const Vector3 receiver(s.estimate[kSolX], s.estimate[kSolY], s.estimate[kSolZ]);
    double b[kMaxUnknowns] = {};
    double normal[kMaxUnknowns * kMaxUnknowns] = {};
    for (int i = 0; i < s.satelliteCount; ++i) {
        const FixSatellite& sat = s.satellites[i];
        const Vector3 toSatellite = s.satellitePosition[sat.prn] - receiver;
        const double length = norm(toSatellite);
        const Vector3 unit = length > 0 ? toSatellite / length : Vector3();
        double* row = s.rows[i];
        for (int k = 0; k < kMaxUnknowns; ++k) row[k] = 0;
        // The row is the derivative of the residual: moving towards the satellite shortens the
        // range and raises the residual, while a larger clock term lowers it.
        row[0] = unit.x;
        row[1] = unit.y;
        row[2] = unit.z;
        row[3] = -1;
        if (IsGlonassColumnUsed(sat.prn)) row[4] = -1;
        for (int r = 0; r < n; ++r) {
            b[r] += row[r] * sat.residual;
            for (int c = 0; c < n; ++c) normal[r * n + c] += row[r] * row[c];
        }
    }
    for (int k = 0; k < n * n; ++k) s.normal[k] = normal[k];
    if (s.satelliteCount < n) return false;

    double inverse[kMaxUnknowns * kMaxUnknowns];
    for (int k = 0; k < n * n; ++k) inverse[k] = normal[k];
    // Inverting a local copy keeps the inverse and dilutions of the last good step in the state
    // when this one fails.
    if (InvertSymmetric(inverse, n) == 0) return false;

    for (int k = 0; k < n * n; ++k) s.inverse[k] = inverse[k];
    double trace = 0;
    for (int k = 0; k < n; ++k) trace += inverse[k * n + k];
    const double positionTrace = inverse[0] + inverse[n + 1] + inverse[2 * n + 2];
    s.gdop = std::sqrt(std::fabs(trace));
    s.pdop = std::sqrt(std::fabs(positionTrace));
    for (int r = 0; r < n; ++r) {
        double sum = 0;
        for (int c = 0; c < n; ++c) sum += inverse[r * n + c] * b[c];
        // The minus sign follows from the rows being derivatives of the residual, which the step
        // has to bring to zero.
        s.correction[r] = -sum;
        newEstimate[r] = s.estimate[r] + s.correction[r];
    }
    return true;
}

void LsqSolver::SolveWithLastInverse(const double* y, double (&solution)[kMaxUnknowns]) const {
    const FixState& s = *state_;
    const int n = unknowns_;
    double b[kMaxUnknowns] = {};
    for (int i = 0; i < s.satelliteCount; ++i)
        for (int r = 0; r < n; ++r) b[r] += s.rows[i][r] * y[i];
    for (int r = 0; r < kMaxUnknowns; ++r) {
        double sum = 0;
        if (r < n)
            for (int c = 0; c < n; ++c) sum += s.inverse[r * n + c] * b[c];
        solution[r] = -sum;
    }
}
