#pragma once
// A Surpac DTM (<name>.dtm, its triangles) and the string file beside it (<name>.str, its points)
// made into the Datamine wireframe _tmp_tr / _tmp_pt, through the package's fixed-column definition
// files _tmp_tr.out and _tmp_pt.out that inpddf reads.
//
// Both Surpac files are read as items separated by commas or line ends, after two header lines.
// In the DTM, "END" is passed over, "OBJECT, <n>, ..." makes n the WFVALUE of the triangles that
// follow, and any other line is a triangle: its own number (not used), then its three point numbers.
// In the string file every line is a point (string number, Y, X, Z), string ends included, so a
// point's PID is its line number less two.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A value whose written form does not fit the twelve columns of its field.
class ValueTooWide : public std::runtime_error {
 public:
  explicit ValueTooWide(const std::string& value)
      : std::runtime_error("the value " + value + " does not fit the 12 columns of its field"),
        value_(value) {}
  const std::string& value() const { return value_; }

 private:
  std::string value_;
};

// One record of a definition file: each value written as the shortest plain decimal, led by a
// blank (or its minus sign) and followed by one blank, in fields of twelve columns; an empty value
// leaves its field blank. The line ends after the last value. Throws ValueTooWide.
std::string fixed_column_record(const std::vector<std::string>& items);

// The whole _tmp_tr.out for a DTM's text, and _tmp_pt.out for a string file's text, with CR LF line
// ends. An item that is not a number raises the runtime error "Type mismatch" (13); a value too wide
// for its field throws ValueTooWide.
std::string triangle_definitions(std::string_view dtm);
std::string point_definitions(std::string_view strings);

// Imports the DTM of this full path and the string file of the same path ending ".str" in place of
// its last four characters. True when both were read and handed to the package; false when Datamine
// is not running, a file could not be read (logged, error 291) or a value does not fit its field
// (the user is told which).
bool m_import_surpac_dtm_p025(const std::string& path);
