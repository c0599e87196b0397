#pragma once
// The results panel of the neighbourhood analysis, filled from the statistics extracts of one run:
// efficiency, lower confidence limit, slope and estimates (ordinary or simple kriging as the form
// chooses; the slope always that of ordinary kriging), samples used and their distance, the share of
// cells in each search volume and the negative weights of ordinary kriging.
#include <array>
#include <string>
#include <vector>

class kna;
class Procedure;

// One line of a statistics extract: NRECORDS, NSAMPLES, MINIMUM, MAXIMUM, MEAN, VARIANCE.
struct StatsLine {
  double records = 0, samples = 0, minimum = 0, maximum = 0, mean = 0, variance = 0;
};

// The first `count` lines of an extract; a line that does not hold six numbers counts as zeros.
std::vector<StatsLine> read_stats_lines(Procedure& p, const std::string& extract, std::size_t count);

// The lines of <par>EO, <par>ES, <par>LO, <par>LS, <par>RS, O<par>, S<par>, <par>OK, <par>SK.
void show_estimate_results(kna& form, const std::vector<StatsLine>& lines);
// The lines of NUMSAMP and MINDIS.
void show_sample_results(kna& form, const std::vector<StatsLine>& lines);
// The first lines of the three search-volume extracts: each volume's cells as a share of volume 1's.
void show_search_volumes(kna& form, const std::array<StatsLine, 3>& volumes);
// The WEIGHT line of the negative weights of ordinary kriging.
void show_negative_weights(kna& form, const StatsLine& weights);
// When the block variance or the mean grade allows no efficiency, limit or slope: the labels say why.
void show_not_computed(kna& form, const std::string& why);
