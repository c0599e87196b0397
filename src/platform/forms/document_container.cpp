#include "platform/forms/document_container.h"

#include <fstream>
#include <iterator>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/desktop.h"
#include "platform/office/rtf_text.h"

namespace forms {

DocumentContainer::DocumentContainer(Form& owner, std::string name)
    : StatefulControl(owner, std::move(name)) {}

bool DocumentContainer::open() {
  const std::string path = source_doc();
  return !path.empty() && desktop::open_document(path);
}

std::string DocumentContainer::preview(std::size_t limit) const {
  const std::string path = source_doc();
  const auto dot = path.find_last_of('.');
  const std::string kind = dot == std::string::npos ? "" : base::to_lower(path.substr(dot));
  const bool text_kind = kind == ".txt" || kind == ".csv" || kind == ".log";
  // The system's own documents (.doc, .rtf) are RTF: their text is shown. A document of another
  // writer shows nothing here; it opens in its own application.
  if (!text_kind && kind != ".doc" && kind != ".rtf") return {};
  std::ifstream in;
  try {
    in.open(base::resolve(path), std::ios::binary);
  } catch (const base::RuntimeError&) {
    return {};
  }
  std::string text;
  text.resize(limit);
  in.read(text.data(), static_cast<std::streamsize>(limit));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text_kind) return text;
  return text.starts_with("{\\rtf") ? office::rtf::laid_out_text(text) : std::string();
}

}  // namespace forms
