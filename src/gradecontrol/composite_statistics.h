#pragma once
// The statistics form made ready for the composites the grade-control windows make: loaded and hidden
// (the statistics procedures read its boxes while they run), its composite box 8 "COMPALL1" ticked,
// by domain ("Domains/Geo-Zones") with the kriging top cuts ("Use krig top-cut"). The caller unloads
// it when its statistics are done.
#include "platform/forms.h"

forms::Form& statistics_form_for_composites();
