// Compute for a SiteInfo: the bridge between the site module and the
// computation, which itself only knows the ComputeSite it reads.
#include "calculator.h"

#include "site_info.h"

namespace vezlo {

namespace {

int SiteBlocks(const void* owner, const point<double>& direction) {
    return static_cast<const SiteInfo*>(owner)->IsBlocked(direction);
}

}  // namespace

int Calculator::Compute(const SiteInfo* siteToCompute, int level) {
    if (siteToCompute == nullptr) return 0;
    // IsVisible tests against the stored site from now on, also when the
    // computation below refuses to run: the site it used before may be
    // gone by now.
    site = siteToCompute;
    computeSite_.isBlocked = SiteBlocks;
    computeSite_.owner = siteToCompute;
    if (loadStatus != kAlmanacLoaded) return 0;
    ComputeSite computeSite;
    computeSite.latitude = siteToCompute->latitude;
    computeSite.longitude = siteToCompute->longitude;
    computeSite.altitude = siteToCompute->altitude;
    computeSite.timeOffset = siteToCompute->timeOffset;
    computeSite.isBlocked = SiteBlocks;
    computeSite.owner = siteToCompute;
    return ComputeForSite(computeSite, level);
}

}  // namespace vezlo
