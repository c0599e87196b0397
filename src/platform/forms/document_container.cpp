#include "platform/forms/document_container.h"

#include <iterator>

#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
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
  std::string text;
  try {
    base::InputStream in(base::resolve(path));
    text.resize(limit);
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
  } catch (const base::RuntimeError& e) {
    // A name with no place on the drives shows nothing; what stands at the name and may not be read
    // (base/input_file.h) is told in the container, where its text would have been.
    return e.number() == base::err::kPathFileAccessError ? e.description() : std::string();
  }
  if (text_kind) return text;
  return text.starts_with("{\\rtf") ? office::rtf::laid_out_text(text) : std::string();
}

}  // namespace forms
