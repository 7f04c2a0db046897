#pragma once
// What a conversion run reads from its job and marks in it besides the
// library's job interface: the RINEX header data, the naming rule of
// observation-only groups and the files produced per group. The job
// (rinex_data_conver.h) fills them; the run (conversion_run.h) reads them.
#include <atomic>
#include <optional>
#include <vector>

#include "group_names.h"
#include "header_records.h"
#include "rinex_base.h"

class ConversionJob : public RinexBaseA {
public:
    // For the run: sets GroupResultFlags bits in the group's result word.
    // Ignored before Start and for a group outside the results.
    void MarkProduced(int group, int bits);
    // The RINEX header data, read by the run's writers.
    const NavAdditionalData& NavData() const { return navData; }
    const MetAdditionalData& MetData() const { return metData; }
    const ObsAdditionalData& ObsData() const { return obsData; }
    // Name generation's rule for ".obs" observation-only groups.
    ObsOnlyNaming Naming() const { return naming_; }

protected:
    explicit ConversionJob(ObsOnlyNaming naming) : naming_(naming) {}

    // One GroupResultFlags word per group; absent until Start. Atomic: the
    // worker sets bits while the caller may read.
    std::optional<std::vector<std::atomic<int>>> results;
    NavAdditionalData navData;
    MetAdditionalData metData;
    ObsAdditionalData obsData;

private:
    ObsOnlyNaming naming_;
};
