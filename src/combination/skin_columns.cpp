#include "combination/skin_columns.h"

#include <cmath>
#include <exception>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::is_absent;

// A height in metres to the centimetre: "1.6", "0.31".
std::string metres(double height) {
  return base::plain_number_text(std::round(height * 100) / 100, base::Precision::Single) + " m";
}

}  // namespace

std::optional<std::string> skin_columns_note(const std::string& reef, const std::string& model,
                                             double skins) {
  std::size_t columns = 0, short_columns = 0;
  double reef_height = 0, short_room = 0;
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + kSkinColumns + ".dm"));
    const int reef_field = in.find("COLREEF"), room_field = in.find("COLROOM");
    if (reef_field < 0 || room_field < 0) return std::nullopt;
    const auto table =
        in.read_all({static_cast<std::size_t>(reef_field), static_cast<std::size_t>(room_field)});
    for (std::size_t r = 0; r < table.rows(); ++r) {
      const double height = table.number(0, r), room = table.number(1, r);
      if (is_absent(height) || height <= 0) continue;
      ++columns;
      reef_height += height;
      if (skins > 0 && !is_absent(room) && room < skins - 1e-9) {
        ++short_columns;
        short_room += room;
      }
    }
  } catch (const std::exception&) {
    // The note only tells: a table that cannot be read leaves it out. (A chain that stopped before
    // writing the table raised its own error and never gets here.)
    return std::nullopt;
  }
  if (columns == 0) return std::nullopt;
  const auto count = [](std::size_t n) { return base::grouped_count(n) + (n == 1 ? " column" : " columns"); };
  std::string note = reef + ": the skins, " + metres(skins) +
                     ", were added once to each column of cells of " + model + " (" + count(columns) +
                     "), to the reef height its cells hold there (TOT x ZINC; " +
                     metres(reef_height / static_cast<double>(columns)) + " on average), not to CW.";
  if (short_columns > 0)
    note += " In " + count(short_columns) + " the reef's cells leave less room than " + metres(skins) + " (" +
            metres(short_room / static_cast<double>(short_columns)) +
            " on average): " + (short_columns == 1 ? "it" : "they") + " took only the room there is.";
  return note;
}
