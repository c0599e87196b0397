#pragma once
// The conversion of an old Ondrel borehole file into four CSV templates, for the Dastrel Geological
// Centre setting (site profile 3).
//
// The input is read item by item (items separated by commas or line breaks; a double-quoted item may
// hold commas): a sequence of hole blocks, each a hole record of 19 items followed by as many interval
// records of 24 items as the hole record's first item says. The templates are the collar file (one row
// per hole), the assay, lithology and stratigraphy files (one row per interval), each with a header
// line; their names are the boxes of frm_kwv. An interval starts at the depth where the one before it
// ended, the first at the hole's start depth.
//
// Two boxes naming one file are refused, and a file already under a template's name that the
// conversion did not write is replaced only after the question of replaced_models.h; No converts
// nothing.
//
// The run ends with a message naming the four files written, or, when it stops (the input missing or
// cut short, a count that is not a number, a template that cannot be written), with a message saying
// why; the templates then keep the rows written before the stop.
void m_frm_kwv_p();
