#pragma once
// The document container: a box on a form linked to a document file, which it opens with the
// desktop's viewer. A linked text or CSV file is also shown in the box itself, read-only.
#include <cstddef>
#include <string>

#include "platform/forms/control.h"

namespace forms {

struct DocumentState {
  std::string source_doc;  // the linked file (Windows path)
};

class DocumentContainer : public StatefulControl<DocumentState> {
 public:
  DocumentContainer(Form& owner, std::string name);
  std::string source_doc() const { return read(s_.source_doc); }
  void set_source_doc(std::string path) { assign(s_.source_doc, std::move(path)); }
  // Opens the linked document; false when there is none or the desktop could not open it.
  bool open();
  // The text the box shows of a linked text or CSV file (.txt, .csv, .log), up to `limit` bytes, or of
  // an RTF document (.doc, .rtf: its plain text, its tables laid out in columns of blanks for the box's
  // fixed-pitch font); empty for other documents, a missing file or nothing linked.
  std::string preview(std::size_t limit = 4u << 20) const;
};

}  // namespace forms
