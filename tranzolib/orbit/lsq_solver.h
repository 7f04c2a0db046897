#pragma once
// One Gauss-Newton step of the position fix: design rows, normal matrix,
// its inverse, the dilutions of precision and the correction of the estimate.
#include "fix_state.h"

class LsqSolver {
public:
    // unknowns: 4 (one satellite system) or 5 (GPS and GLONASS).
    LsqSolver(FixState& state, int unknowns);

    int Unknowns() const { return unknowns_; }

    // From the taken satellites' positions and residuals (FixState) at the
    // current estimate: fills the rows and the normal matrix; when there are
    // at least as many satellites as unknowns and the inverse exists, stores
    // inverse, GDOP, PDOP and correction and returns true with newEstimate =
    // estimate + correction. Otherwise newEstimate = estimate, false.
    bool Solve(double (&newEstimate)[kMaxUnknowns]);

    // The solution (velocity, clock drift, ...) of the rows of the last Solve
    // for the observations y (one per taken satellite): -N^-1 sum(row y).
    void SolveWithLastInverse(const double* y, double (&solution)[kMaxUnknowns]) const;

private:
    bool IsGlonassColumnUsed(int prn) const;

    FixState* state_;
    int unknowns_;
};
