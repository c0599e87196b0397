// The word-processor stand-in: documents kept as RTF, handed to the desktop's viewer when shown.
#include <cmath>
#include <filesystem>
#include <iterator>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/desktop.h"
#include "platform/office.h"
#include "platform/office/rtf_text.h"

namespace office {

namespace {

constexpr std::string_view kEmptyDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n}";

void write_file(std::string_view windows_path, const std::string& content) {
  base::write_file(base::resolve(windows_path), content);
}

std::string runs_rtf(const std::vector<Run>& runs) {
  std::string out;
  for (const auto& run : runs) {
    out += "{\\fs" + std::to_string(std::lround(run.size * 2)) + (run.bold ? "\\b " : " ");
    out += rtf::escape(run.text) + "}";
  }
  return out;
}

std::string paragraph_rtf(const std::vector<Run>& runs) {
  return "{\\pard\\plain " + runs_rtf(runs) + "\\par}\r\n";
}

std::string space_after_rtf(double points) {
  return "\\sa" + std::to_string(std::lround(points * 20));
}

// A typed paragraph: ended by its mark, or the open last one without it.
std::string typed_paragraph_rtf(const Paragraph& paragraph, bool ended) {
  return "{\\pard\\plain" + space_after_rtf(paragraph.space_after) + " " + runs_rtf(paragraph.runs) +
         (ended ? "\\par}\r\n" : "}\r\n");
}

// Adds a run at the end of a paragraph, joined to the last run when it has the same look.
void append_run(Paragraph& paragraph, const Run& run) {
  auto& runs = paragraph.runs;
  if (!runs.empty() && runs.back().size == run.size && runs.back().bold == run.bold)
    runs.back().text += run.text;
  else
    runs.push_back(run);
}

}  // namespace

Document::Document() : rtf_(kEmptyDocument) {}

Document Document::read(std::string_view windows_path) {
  if (!base::file_exists(windows_path)) base::raise_error(base::err::kFileNotFound);
  base::InputStream in(base::resolve(windows_path));
  Document doc;
  doc.rtf_.assign(std::istreambuf_iterator<char>(in), {});
  const std::size_t end = doc.rtf_.starts_with("{\\rtf") ? rtf::group_end(doc.rtf_, 0) : std::string::npos;
  if (end == std::string::npos)
    base::raise_error(base::err::kInvalidProcedureCall,
                      "The document " + std::string(windows_path) + " is not an RTF document");
  doc.rtf_.resize(end + 1);  // what may follow the document is not part of it
  doc.take_open_paragraph();
  doc.path_ = base::absolute_path(windows_path).text();
  return doc;
}

std::size_t Document::body_end() const {
  return rtf_.rfind('}');
}

// A document this model wrote while typing ends with its open last paragraph, a group without a
// paragraph mark: it becomes the open paragraph again, so that typing goes on in it.
void Document::take_open_paragraph() {
  const std::size_t end = body_end();
  std::size_t last_group = std::string::npos;
  for (std::size_t i = 1; i < end;) {
    if (rtf_[i] == '\\') {
      i += 2;
    } else if (rtf_[i] == '{') {
      last_group = i;
      const std::size_t close = rtf::group_end(rtf_, i);
      if (close == std::string::npos || close >= end) return;
      i = close + 1;
    } else {
      ++i;
    }
  }
  if (last_group == std::string::npos) return;
  const std::string_view group =
      std::string_view(rtf_).substr(last_group, rtf::group_end(rtf_, last_group) + 1 - last_group);
  if (!group.starts_with("{\\pard") || group.ends_with("\\par}")) return;
  for (char c : std::string_view(rtf_).substr(last_group + group.size(), end - last_group - group.size()))
    if (c != '\r' && c != '\n' && c != ' ') return;  // text after the group: not ours
  bool open = false;
  auto read = rtf::paragraphs(group, &open);
  if (!open || read.size() != 1) return;
  open_ = std::move(read.front());
  rtf_.erase(last_group, end - last_group);
}

void Document::add_paragraph(const std::vector<Run>& runs) {
  rtf_.insert(body_end(), paragraph_rtf(runs));
  changed_ = true;
}

void Document::type_text(const Run& run) {
  if (!open_) open_.emplace();
  append_run(*open_, run);
  changed_ = true;
}

void Document::type_paragraph() {
  if (!open_) open_.emplace();
  rtf_.insert(body_end(), typed_paragraph_rtf(*open_, true));
  open_ = Paragraph{{}, open_->space_after};
  changed_ = true;
}

void Document::set_space_after(double points) {
  if (!open_) open_.emplace();
  open_->space_after = points;
  changed_ = true;
}

Run Document::end_look() const {
  if (open_ && !open_->runs.empty()) return {"", open_->runs.back().size, open_->runs.back().bold};
  const auto all = paragraphs();
  for (auto p = all.rbegin(); p != all.rend(); ++p)
    if (!p->runs.empty()) return {"", p->runs.back().size, p->runs.back().bold};
  return {};
}

std::vector<Paragraph> Document::paragraphs() const {
  return rtf::paragraphs(rtf());
}

std::string Document::rtf() const {
  if (!open_) return rtf_;
  std::string out = rtf_;
  out.insert(body_end(), typed_paragraph_rtf(*open_, false));
  return out;
}

int Document::field_count() const {
  return static_cast<int>(rtf::field_results(rtf_).size());
}

std::string Document::field_result(int field) const {
  const auto spans = rtf::field_results(rtf_);
  if (field < 1 || field > static_cast<int>(spans.size()))
    base::raise_error(base::err::kInvalidProcedureCall);
  const auto& span = spans[static_cast<std::size_t>(field - 1)];
  std::string_view result = std::string_view(rtf_).substr(span.begin, span.end - span.begin);
  if (result.starts_with(' ')) result.remove_prefix(1);  // the blank that ends \fldrslt
  return rtf::plain_text(result);
}

void Document::set_field_result(int field, std::string_view text) {
  const auto spans = rtf::field_results(rtf_);
  if (field < 1 || field > static_cast<int>(spans.size()))
    base::raise_error(base::err::kInvalidProcedureCall, "The document has no field " + std::to_string(field));
  const auto& span = spans[static_cast<std::size_t>(field - 1)];
  rtf_.replace(span.begin, span.end - span.begin, " " + rtf::escape(text));
  changed_ = true;
}

std::string Document::text() const {
  return rtf::plain_text(rtf());
}

void Document::save_as(std::string_view windows_path) {
  write_file(windows_path, rtf());
  path_ = base::absolute_path(windows_path).text();
  changed_ = false;
}

void Document::save() {
  if (path_.empty())
    base::raise_error(base::err::kInvalidProcedureCall, "The document has not been saved before");
  save_as(path_);
}

Document& WordApplication::open(std::string_view windows_path) {
  documents_.push_back(std::make_unique<Document>(Document::read(windows_path)));
  activate(*documents_.back());
  return *documents_.back();
}

Document& WordApplication::add(std::string_view template_name) {
  Document document;
  if (!base::iequals(template_name, "Normal")) {
    // A document made on a template starts as the template's content, as a new, unsaved document.
    const Document model = Document::read(template_name);
    document = model;
    document.path_.clear();
  }
  documents_.push_back(std::make_unique<Document>(std::move(document)));
  activate(*documents_.back());
  return *documents_.back();
}

void WordApplication::activate(Document& document) {
  selection_.document_ = &document;
  selection_.look_ = document.end_look();
}

Document& WordApplication::active_document() {
  if (documents_.empty())
    base::raise_error(4248, "This command is not available because no document is open.");
  return *documents_.back();
}

Selection& WordApplication::selection() {
  active_document();  // raises when no document is open
  return selection_;
}

void WordApplication::save_active_as(std::string_view windows_path) {
  active_document().save_as(windows_path);
}

void WordApplication::close_active() {
  active_document();
  documents_.pop_back();
  if (documents_.empty())
    selection_.document_ = nullptr;
  else
    activate(*documents_.back());
}

void WordApplication::quit() {
  documents_.clear();
  selection_.document_ = nullptr;
  visible_ = false;
}

Document& Selection::document() {
  if (!document_) base::raise_error(4248, "This command is not available because no document is open.");
  return *document_;
}

void Selection::EndKey(int unit) {
  if (unit != kWordStory) base::raise_error(base::err::kInvalidProcedureCall, "EndKey: unit not offered");
  look_ = document().end_look();
}

void Selection::set_font_bold(long value) {
  look_.bold = value == kWordToggle ? !look_.bold : value != 0;
}

void Selection::set_space_after(double points) {
  document().set_space_after(points);
}

void Selection::TypeText(std::string_view text) {
  Document& doc = document();
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    if (i > start) doc.type_text({std::string(text.substr(start, i - start)), look_.size, look_.bold});
    if (i < text.size()) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF: one mark
      doc.type_paragraph();
    }
    start = i + 1;
  }
}

void Selection::TypeParagraph() {
  document().type_paragraph();
}

void WordApplication::set_visible(bool visible, HandOver hand_over) {
  visible_ = visible;
  if (!visible || hand_over == HandOver::nothing) return;
  for (std::size_t n = 0; n < documents_.size(); ++n) {
    const Document& doc = *documents_[n];
    std::string shown = doc.path();
    if (shown.empty()) {
      shown = base::cur_dir() + "\\Document" + std::to_string(n + 1) + ".rtf";
      write_file(shown, doc.rtf());
    } else if (doc.changed()) {
      shown = edited_copy_name(shown);
      write_file(shown, doc.rtf());
    }
    if (!desktop::open_document(shown))
      base::raise_error(base::err::kInvalidProcedureCall, "The document " + shown + " could not be opened");
  }
}

std::unique_ptr<WordApplication> create_word(std::string_view progid) {
  if (!base::iequals(progid, kWordApplication))
    base::raise_error(429, "ActiveX component can't create object");
  return std::make_unique<WordApplication>();
}

std::string edited_copy_name(std::string_view windows_path) {
  std::string path(windows_path);
  const auto slash = path.find_last_of('\\');
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  return path + " (edited).rtf";
}

}  // namespace office
