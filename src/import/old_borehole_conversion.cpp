#include "import/old_borehole_conversion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/channels.h"
#include "base/text_rules.h"
#include "import/comma_rows.h"
#include "import/frm_kwv.h"
#include "platform/dialogs.h"
#include "shared/procedure_failure.h"
#include "shared/replaced_models.h"

namespace {

// The conversion as the person knows it, in the question before a file of theirs is replaced.
constexpr const char* kStep = "Old Borehole Conversion";

constexpr int kHoleItems = 19;
constexpr int kIntervalItems = 24;

constexpr const char* kCollarHeader =
    "BHID,XCOLLAR,YCOLLAR,  ZCOLLAR,Start Depth,Corr Factor,Reef,Project,Start Date,End "
    "Date,Locality,Position,"
    "Core Size,Dip,Bearing,Code,Observer,Remarks";
constexpr const char* kAssayHeader = "BHID,Samp ID,Depth From,Depth To,Thickness,True Thick,Gold,Uranium";
constexpr const char* kLithologyHeader =
    "BHID,Depth From,Depth To,Thickness,True Thick,CBA,Lithology,Bedding,Grading,Bottom Contact,Colour,Grain "
    "Size,"
    "Sorting,Packing,Maturity,Max peb,Roundness,Peb Ass,Mineralisation,Carbon,Remarks";
constexpr const char* kStratigraphyHeader = "BHID,Depth From,Depth To,Thickness,True Thick,Stratigraphy";

// Which items of each record are values (numbers when they read as numbers), counted from 1; the others
// are texts, kept as they are.
constexpr int kHoleValueItems[] = {1, 3, 4, 5, 6, 7, 15, 16, 17};
constexpr int kIntervalValueItems[] = {1, 2, 3, 4, 6, 7, 8, 15, 19, 20};

// One record's items, numbered from 1 as the file's layout counts them.
class Record {
 public:
  Record(std::vector<base::PrintItem> items) : items_(std::move(items)) {}
  const base::PrintItem& operator[](int item) const { return items_.at(static_cast<std::size_t>(item - 1)); }
  std::vector<base::PrintItem> items(int first, int last) const {
    return {items_.begin() + (first - 1), items_.begin() + last};
  }

 private:
  std::vector<base::PrintItem> items_;
};

// Reads `count` items; a value item that reads as a number becomes one, an empty item stays empty.
template <std::size_t N>
Record read_record(int channel, int count, const int (&value_items)[N]) {
  std::vector<base::PrintItem> items;
  for (int i = 1; i <= count; ++i) {
    std::string item = base::input_item(channel);
    const bool value_kind =
        std::find(std::begin(value_items), std::end(value_items), i) != std::end(value_items);
    const std::optional<double> number = value_kind ? base::parse_number(item) : std::nullopt;
    if (number) {
      items.emplace_back(*number);
    } else {
      items.emplace_back(std::move(item));
    }
  }
  return Record(std::move(items));
}

// The number of intervals a hole record announces: 0 for an empty item, a type mismatch for a text.
std::int32_t interval_count(const base::PrintItem& item) {
  if (const auto* number = std::get_if<base::PrintNumber>(&item.value()))
    return base::to_int32(number->value);
  const std::string& text = std::get<std::string>(item.value());
  return text.empty() ? 0 : base::text_to_int32(text);
}

std::vector<base::PrintItem> joined(std::vector<base::PrintItem> a, const std::vector<base::PrintItem>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Templates {
  int collar, lithology, stratigraphy, assay;
};

struct TemplateBox {
  const char* caption;
  std::string file;
};

// Two boxes that name one file, without regard to case as the project's files are found: the
// template written last would take the file and the other's rows would be lost.
std::optional<std::string> one_file_twice(const std::vector<TemplateBox>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (base::iequals(boxes[i].file, boxes[j].file))
        return "The boxes \"" + std::string(boxes[i].caption) + "\" and \"" + boxes[j].caption +
               "\" both name " + boxes[i].file +
               ": each template needs a file of its own. Nothing was converted.";
  return std::nullopt;
}

}  // namespace

void m_frm_kwv_p() {
  auto& form = forms::instance<frm_kwv>();
  if (form.Text1.text().empty()) {
    dialogs::msg_box("No File Selected", dialogs::vbCritical);
    return;
  }
  const std::string collar_file = form.Text3.text();
  const std::string assay_file = form.Text4.text();
  const std::string lithology_file = form.Text5.text();
  const std::string stratigraphy_file = form.Text6.text();
  if (const auto twice = one_file_twice({{"Collar File", collar_file},
                                         {"Assay File", assay_file},
                                         {"Lithological File", lithology_file},
                                         {"Stratigraphical File", stratigraphy_file}})) {
    dialogs::msg_box(*twice, dialogs::vbExclamation);
    return;
  }
  // A file under a template's name that the conversion did not write (the person's own, another
  // step's result) is written over only after a Yes; No leaves it and the form, for another name.
  for (const std::string& file : {collar_file, lithology_file, stratigraphy_file, assay_file})
    if (!may_replace_file(kStep, file)) return;
  std::int32_t holes = 0;
  std::optional<std::string> failure;

  run_procedure({346, " ", "m_frm_kwv_p.bas"}, [&](Procedure& p) {
    try {
      const int input = p.open_channel(form.Text1.text(), base::OpenMode::Input);
      const Templates out{p.open_channel(collar_file, base::OpenMode::Output),
                          p.open_channel(lithology_file, base::OpenMode::Output),
                          p.open_channel(stratigraphy_file, base::OpenMode::Output),
                          p.open_channel(assay_file, base::OpenMode::Output)};
      base::print(out.collar, {kCollarHeader});
      base::print(out.lithology, {kLithologyHeader});
      base::print(out.stratigraphy, {kStratigraphyHeader});
      base::print(out.assay, {kAssayHeader});

      while (!base::eof(input)) {
        ++holes;
        form.Label7.set_caption(base::label_text(holes));
        form.refresh();
        const Record hole = read_record(input, kHoleItems, kHoleValueItems);
        base::PrintItem depth_from = hole[6];
        print_comma_row(out.collar, hole.items(2, 19), RowEnd::Plain);
        const std::int32_t intervals = interval_count(hole[1]);
        for (std::int32_t i = 1; i <= intervals; ++i) {
          const Record interval = read_record(input, kIntervalItems, kIntervalValueItems);
          print_comma_row(out.lithology,
                          joined({hole[2], depth_from, interval[3], interval[2], interval[4], interval[6]},
                                 interval.items(10, 24)),
                          RowEnd::Plain);
          print_comma_row(out.stratigraphy,
                          {hole[2], depth_from, interval[3], interval[2], interval[4], interval[5]},
                          RowEnd::Plain);
          print_comma_row(out.assay,
                          {hole[2], interval[9], depth_from, interval[3], interval[2], interval[4],
                           interval[7], interval[8]},
                          RowEnd::Plain);
          depth_from = interval[3];
        }
      }
      for (int channel : {input, out.collar, out.lithology, out.stratigraphy, out.assay})
        p.close_channel(channel);
    } catch (const base::RuntimeError& error) {
      failure = "The conversion of " + form.Text1.text() + " stopped" +
                (holes > 0 ? " in hole record " + base::number_text(holes) : std::string()) + ": " +
                error.description() + "\rThe templates keep the rows written before the stop.";
      throw;
    }
  });

  // No step's end told by an outcome: the conversion is a tool run before any project, into the current
  // folder, and a stopped one keeps the rows it wrote, where a step's outcome would drop them.
  if (failure) {
    dialogs::msg_box(*failure, dialogs::vbCritical);
    return;
  }
  dialogs::msg_box("Export of ondrel files to standard templates completed.\rFiles created " +
                       lithology_file + " " + collar_file + " " + stratigraphy_file + " " + assay_file,
                   dialogs::vbOKOnly);
}
