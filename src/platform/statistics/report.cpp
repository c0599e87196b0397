#include <filesystem>
#include <fstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "platform/office/rtf_blocks.h"
#include "platform/statistics.h"
#include "platform/statistics/record.h"

namespace statistics {

namespace {

std::string block_rtf(const Report::Block& block) {
  if (const auto* text = std::get_if<Report::Text>(&block)) return office::rtf::paragraph(text->text);
  if (const auto* table = std::get_if<Report::Table>(&block)) {
    std::vector<std::vector<office::rtf::TableCell>> rows;
    for (std::size_t r = 0; r < table->rows.size(); ++r) {
      auto& row = rows.emplace_back();
      for (std::size_t c = 0; c < table->rows[r].size(); ++c) {
        const bool marked = r < table->marked.size() && c < table->marked[r].size() && table->marked[r][c];
        row.push_back({table->rows[r][c], marked, marked});
      }
    }
    return office::rtf::table(rows) + office::rtf::paragraph("");
  }
  const auto& picture = std::get<Report::Picture>(block);
  if (picture.png.empty()) return office::rtf::paragraph("[" + picture.title + ": no picture drawn]");
  return office::rtf::png_picture(picture.png, picture.width, picture.height);
}

}  // namespace

void Report::record(std::string member, std::string value) const {
  record_call("Report", std::move(member), std::move(value));
}

void Report::Activate() {
  record("Activate", "");
}

void Report::set_SelectionText(std::string_view text) {
  record("SelectionText", std::string(text));
  sections_.push_back({"", {Text{std::string(text)}}});
}

std::string Report::rtf() const {
  std::string body;
  for (const auto& section : sections_) {
    if (!section.heading.empty()) body += office::rtf::paragraph(section.heading, 12, true);
    for (const auto& block : section.blocks) body += block_rtf(block);
  }
  return office::rtf::document(body);
}

void Report::SaveAs(std::string_view windows_path) {
  record("SaveAs", std::string(windows_path));
  base::write_file(base::resolve(windows_path), rtf());
}

void Report::Close() {
  record("Close", "");
}

}  // namespace statistics
